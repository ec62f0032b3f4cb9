#include "dialogs/dialogbuilders.h"

#include "common/failure.h"
#include "dialogs/dialoggeometry.h"
#include "dialogs/dialogtables.h"
#include "dialogs/languagetable.h"
#include "common/windows1250validator.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace MessDlgs {

namespace {

constexpr int inputMaxLength = 255;
const QString inputEditName = QStringLiteral("Edit");

// A message box as it is built, whichever way its buttons were chosen.
struct MessageBoxContent
{
    QString title;
    std::optional<QStyle::StandardPixmap> icon;
    QString text;
    QList<MessageBoxButton> buttons = {}; // left to right
    std::optional<qsizetype> defaultButton = {};
    std::optional<qsizetype> cancelButton = {};
    std::optional<qsizetype> helpButton = {}; // opens the help topic of the help context instead of closing
    int helpContext = 0;
    int left = -1;
    int top = -1;
};

// Where the parts of a message box go, and whether its label wraps the text.
struct MessageBoxLayout
{
    MessageBoxGeometry geometry;
    QRect labelRect;
    bool wraps = true;
};

using LayoutRule = MessageBoxLayout (*)(const MessageBoxContent &content, const QFont &dialogFont,
                                        const QFont &messageFont, const QRect &screen);

// The screen the user is looking at: that of the active window, else the primary one.
QRect currentScreen()
{
    const QWidget *active = QApplication::activeWindow();
    const QScreen *screen = active ? active->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QString messageTitle(TMsgDlgType type, int language)
{
    if (type == mtCustom)
        return QGuiApplication::applicationDisplayName();
    return languageText(language, dialogKind(type).titleEntry);
}

MessageBoxContent contentOf(const MessageBoxRequest &request)
{
    MessageBoxContent content{.title = messageTitle(request.type, request.language),
                              .icon = dialogKind(request.type).icon,
                              .text = request.text,
                              .helpContext = request.helpContext,
                              .left = request.left,
                              .top = request.top};
    const std::optional<TMsgDlgBtn> defaultButton = defaultButtonOf(request.buttons);
    const std::optional<TMsgDlgBtn> cancelButton = cancelButtonOf(request.buttons);
    for (int index = 0; index < msgDlgButtonCount; ++index) {
        const auto button = TMsgDlgBtn(index);
        if (!request.buttons.contains(button))
            continue;
        const qsizetype place = content.buttons.size();
        if (button == defaultButton)
            content.defaultButton = place;
        if (button == cancelButton)
            content.cancelButton = place;
        if (button == mbHelp)
            content.helpButton = place;
        const ButtonKind &kind = buttonKind(button);
        content.buttons.append({QString::fromLatin1(kind.controlName),
                                languageText(request.language, kind.captionEntry), kind.result});
    }
    return content;
}

MessageBoxContent contentOf(const MessageBoxWithButtons &box)
{
    return {.title = messageTitle(box.type, box.language),
            .icon = dialogKind(box.type).icon,
            .text = box.text,
            .buttons = box.buttons,
            .defaultButton = box.defaultButton,
            .cancelButton = box.cancelButton};
}

// The standard box: the text wrapped into half the screen width as the dialog's font sets it, every
// button of the standard width.
MessageBoxLayout wrappedTextLayout(const MessageBoxContent &content, const QFont &dialogFont,
                                   const QFont &messageFont, const QRect &screen)
{
    const DialogUnits units = DialogUnits::of(dialogFont);
    const QSize textSize = messageTextSize(dialogFont, content.text, screen.width());
    const int labelHeight = messageLabelHeight(messageFont, content.text, textSize.width());
    const MessageBoxGeometry geometry =
        messageBoxGeometry(units, textSize, labelHeight, content.icon.has_value(),
                           QList<int>(content.buttons.size(), standardButtonWidth(units)));
    return {geometry, geometry.messageRect, true};
}

// The box with the caller's buttons: the lines of the text kept whole, every button as wide as its
// caption. The text is measured in the label's own font, so the label needs no more room than that.
MessageBoxLayout keptLinesLayout(const MessageBoxContent &content, const QFont &dialogFont,
                                 const QFont &messageFont, const QRect &screen)
{
    const DialogUnits units = DialogUnits::of(dialogFont);
    const bool hasIcon = content.icon.has_value();
    const KeptLinesText text = keptLinesText(messageFont, content.text, units, screen.width(), hasIcon);
    const QFontMetrics captionMetrics(dialogFont);
    QList<int> buttonWidths;
    for (const MessageBoxButton &button : content.buttons)
        buttonWidths.append(captionButtonWidth(units, captionMetrics.horizontalAdvance(button.caption)));
    const MessageBoxGeometry geometry = messageBoxGeometry(units, text.size, text.size.height(), hasIcon, buttonWidths);
    return {geometry, QRect(geometry.messageRect.topLeft(), text.size), text.wraps};
}

void addIcon(TMessageForm &form, QStyle::StandardPixmap icon, const QRect &geometry)
{
    auto *image = new QLabel(form.clientArea());
    image->setObjectName(QStringLiteral("Image"));
    image->setPixmap(form.style()->standardIcon(icon, nullptr, &form).pixmap(geometry.size()));
    image->setGeometry(geometry);
}

// Transparent, and transparent to the mouse: the label may be taller than its text and reach over the
// buttons, which must still take every click.
void addMessageLabel(TMessageForm &form, const QString &text, const QFont &messageFont, const QRect &geometry,
                     bool wraps)
{
    auto *message = new QLabel(form.clientArea());
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    message->setText(text);
    message->setFont(messageFont);
    message->setWordWrap(wraps);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setAttribute(Qt::WA_TransparentForMouseEvents);
    message->setGeometry(geometry);
    message->raise();
}

void addButtons(TMessageForm &form, const MessageBoxContent &content, const QList<QRect> &geometries)
{
    for (qsizetype index = 0; index < content.buttons.size(); ++index) {
        const MessageBoxButton &button = content.buttons.at(index);
        const QRect &geometry = geometries.at(index);
        QPushButton *control = index == content.helpButton
                                   ? form.addHelpButton(button.objectName, button.caption, geometry)
                                   : form.addButton(button.objectName, button.caption, button.result, geometry);
        if (index == content.defaultButton) {
            control->setDefault(true);
            control->setFocus();
        }
        if (index == content.cancelButton)
            form.setCancelButton(control);
    }
}

std::unique_ptr<TMessageForm> buildMessageForm(const MessageBoxContent &content, LayoutRule layOut)
{
    const Settings &current = settings();
    const QFont font = dialogFont(current);
    auto form = std::make_unique<TMessageForm>(current, font, content.title);

    const QRect screen = currentScreen();
    const MessageBoxLayout layout = layOut(content, font, current.messageFont, screen);
    form->setClientSize(layout.geometry.clientSize);
    if (content.icon)
        addIcon(*form, *content.icon, layout.geometry.iconRect);
    addMessageLabel(*form, content.text, current.messageFont, layout.labelRect, layout.wraps);
    addButtons(*form, content, layout.geometry.buttonRects);
    form->setHelpContext(content.helpContext);
    QObject::connect(form.get(), &TMessageForm::helpRequested, form.get(),
                     [](int helpContext) { failure::guard([helpContext] { openHelpTopic(helpContext); }); });
    form->placeOnScreen(screen, content.left, content.top);
    return form;
}

} // namespace

QFont dialogFont(const Settings &settings)
{
    return settings.dialogFontOverride ? settings.messageFont : QApplication::font("QMessageBox");
}

std::unique_ptr<TMessageForm> createMessageForm(const MessageBoxRequest &request)
{
    return buildMessageForm(contentOf(request), wrappedTextLayout);
}

std::unique_ptr<TMessageForm> createMessageForm(const MessageBoxWithButtons &box)
{
    return buildMessageForm(contentOf(box), keptLinesLayout);
}

std::unique_ptr<TMessageForm> createInputForm(const QString &caption, const QString &prompt, const QString &value)
{
    const Settings &current = settings();
    const QFont font = dialogFont(current);
    auto form = std::make_unique<TMessageForm>(current, font, caption);

    // The edit line comes after the prompt, so that it stays in front of a prompt long enough to reach it.
    auto *promptLabel = new QLabel(prompt, form->clientArea());
    auto *edit = new QLineEdit(form->clientArea());
    const InputBoxGeometry geometry = inputBoxGeometry(DialogUnits::of(font), edit->sizeHint().height());
    form->setClientSize(geometry.clientSize);

    promptLabel->setObjectName(QStringLiteral("Prompt"));
    promptLabel->setTextFormat(Qt::PlainText);
    promptLabel->move(geometry.promptPosition);
    promptLabel->adjustSize();

    edit->setObjectName(inputEditName);
    // Screen readers name the edit line after its prompt. Not as the prompt's buddy: that would make an
    // ampersand in the prompt an access key and hide it.
    edit->setAccessibleName(prompt);
    edit->setGeometry(geometry.editRect);
    edit->setMaxLength(inputMaxLength);
    windows1250::refuseOutside(edit);
    edit->setText(value);
    edit->selectAll();
    edit->setFocus();

    QPushButton *ok = form->addButton(QStringLiteral("OK"), QStringLiteral("OK"), mrOk, geometry.okRect);
    ok->setDefault(true);
    QPushButton *cancel = form->addButton(QStringLiteral("Cancel"), languageText(current.language, entryInputCancel),
                                          mrCancel, geometry.cancelRect);
    form->setCancelButton(cancel);
    form->placeOnScreen(currentScreen(), -1, -1);
    return form;
}

int runMessageBox(const MessageBoxRequest &request)
{
    const std::unique_ptr<TMessageForm> form = createMessageForm(request);
    return form->exec();
}

int runMessageBox(const MessageBoxWithButtons &box)
{
    const std::unique_ptr<TMessageForm> form = createMessageForm(box);
    return form->exec();
}

std::optional<QString> runInputBox(const QString &caption, const QString &prompt, const QString &value)
{
    const std::unique_ptr<TMessageForm> form = createInputForm(caption, prompt, value);
    if (form->exec() != mrOk)
        return std::nullopt;
    return form->findChild<QLineEdit *>(inputEditName)->text();
}

} // namespace MessDlgs
