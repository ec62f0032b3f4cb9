/*
 * Tests the modal message box, the box with the caller's own buttons and the text input box, along
 * with the settings and replaceable functions around them. Tests that need a running dialog queue
 * their checks and keystrokes with whenModalOpens, then make the blocking ShowMessageBox,
 * ShowInformationBox or AskForText call; that call returns only once the queued action has closed
 * the dialog. Layout tests build the form with createMessageForm or createInputForm without
 * showing it, then measure its children, which they find by object name. initTestCase installs the
 * fonts, the display name and a beep counter. init resets the shared settings() before every test,
 * and each test restores any help, message box or input box function it replaces.
 */
#include "common/beep.h"
#include "common/fonts.h"
#include "dialogs/dialogbuilders.h"
#include "dialogs/dialoggeometry.h"
#include "dialogs/dialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace MessDlgs;

// Registered so TMsgDlgButtons can be a QTest data column, as in messageBoxKeys_data.
Q_DECLARE_METATYPE(TMsgDlgButtons)

namespace {

// Runs the checks and actions on the modal dialog once its event loop runs. Should a check fail before
// the dialog is closed, the dialog closes itself a little later instead of leaving the test waiting.
template<typename Action>
void whenModalOpens(Action action)
{
    // A zero timer fires only when an event loop runs, which here is the modal loop of the Show or
    // Ask call made after this; it must therefore be queued before that call.
    QTimer::singleShot(0, qApp, [action] {
        // qobject_cast gives null if no modal widget is open or it is not a QDialog; QVERIFY then
        // returns from the lambda before the action runs.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // With the dialog as context object, this timer is dropped if the dialog is destroyed
        // before it fires.
        QTimer::singleShot(3000, dialog, &QDialog::reject);
        action(*dialog);
    });
}

// Sends the key to the focused widget, as a real keystroke would go, so the default and cancel
// buttons are reached the way a user reaches them. Falls back to the dialog when nothing has
// focus.
void pressKey(QDialog &dialog, Qt::Key key)
{
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, key);
}

// Sends the characters as typed text, also those outside Latin-1.
void typeText(QWidget *widget, const QString &text)
{
    // With Key_unknown and the character as the event text, the receiver inserts the text instead
    // of acting on a key code. Each QChar goes in its own event, so a base letter and its
    // combining mark arrive apart.
    for (QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Orders the buttons by their x position, as they appear on screen, whatever order they were
// created in.
QList<QPushButton *> buttonsLeftToRight(const QWidget &dialog)
{
    QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    std::sort(buttons.begin(), buttons.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    return buttons;
}

// Widths and positions are checked against the primary screen's full geometry.
QRect screenGeometry()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// A list whose last line is wider than the standard box's text may be, and the caller's own buttons:
// the second is the default, the first the cancel button.
MessageBoxWithButtons listWithTwoButtons()
{
    // Keep gives mrNo and ReplaceAll gives mrYesToAll; messageBoxWithButtonsAnswers expects these
    // results. defaultButton and cancelButton are indices into buttons.
    return {.text = QStringLiteral("A mappában ezek a fájlok már megvannak:\n\n"
                                   "KRVR11007.txt\nKRVR11007 - a tavalyi bevallás másolata, kinyomtatva.txt"),
            .type = mtWarning,
            .language = Hungarian,
            .buttons = {{QStringLiteral("Keep"), QStringLiteral("Hagyom"), mrNo},
                        {QStringLiteral("ReplaceAll"), QStringLiteral("Mindet lecserélem a mappában"), mrYesToAll}},
            .defaultButton = 1,
            .cancelButton = 0};
}

} // namespace

// Each private slot is a test case, and each _data slot supplies the rows for the test of the same
// name. The two fields hold the beep counter and the beep handler it replaces.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void hungarianInformationBox_data();
    void hungarianInformationBox();
    void messageBoxKeys_data();
    void messageBoxKeys();
    void closeBoxCancels();
    void buttonsInTableOrderWithLanguageCaptions();
    void helpButtonOpensHelpWithoutClosing();
    void messageLabelInMessageFontAboveTheButtons();
    void centredUnlessPlaced();
    void customTypeHasNoIconAndTheApplicationTitle();
    void messageBoxWithButtonsLayout();
    void messageBoxWithButtonsAnswers_data();
    void messageBoxWithButtonsAnswers();
    void inputBoxLayout();
    void askForText_data();
    void askForText();
    void editLineRefusesWhatWindows1250CannotHold();
    void styleSettings();
    void seamReplacesTheRealDialogs();

private:
    // Raised by the beep handler that initTestCase installs. init sets it to zero, and
    // editLineRefusesWhatWindows1250CannotHold also zeroes it between steps so each check counts
    // only its own beeps.
    int m_beeps = 0;
    // The handler that was in place before the tests; cleanupTestCase puts it back.
    std::function<void()> m_previousBeep;
};

void TestDialogs::initTestCase()
{
    // Runs before any form is built; messageLabelInMessageFontAboveTheButtons expects the message
    // label to be in Verdana.
    fonts::install();
    // customTypeHasNoIconAndTheApplicationTitle expects exactly this title.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("KRV11007"));
    // setHandler returns the handler it replaces, which is kept for cleanupTestCase.
    m_previousBeep = beep::setHandler([this] { ++m_beeps; });
}

void TestDialogs::init()
{
    // Replacing the whole object also clears roundedCorners and styledPanel, which styleSettings
    // turns on, so later tests start from the defaults.
    settings() = Settings{};
    settings().language = Hungarian;
    m_beeps = 0;
}

void TestDialogs::cleanupTestCase()
{
    beep::setHandler(m_previousBeep);
}

void TestDialogs::hungarianInformationBox_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
    QTest::newRow("Escape") << Qt::Key_Escape;
}

// Each row must close the one-button box: Enter, keypad Enter and Escape.
void TestDialogs::hungarianInformationBox()
{
    QFETCH(Qt::Key, key);
    const QString text = QStringLiteral("Nincs mentés!           .");
    // Set only after every check has passed; it proves the queued lambda ran to the end, because a
    // failed check inside it only returns from the lambda.
    bool inspected = false;
    whenModalOpens([&](QDialog &dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Információ"));
        const auto *image = dialog.findChild<QLabel *>(QStringLiteral("Image"));
        QVERIFY(image);
        // Compared in device-independent pixels, so a high-DPI pixmap still counts as 32 by 32.
        QCOMPARE(image->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Message"))->text(), text);
        const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), QStringLiteral("OK"));
        inspected = true;
        pressKey(dialog, key);
    });
    ShowInformationBox(text);
    QVERIFY(inspected);
    QVERIFY(!QApplication::activeModalWidget());
}

// The result column is compared as a plain int with what ShowMessageBox returns.
void TestDialogs::messageBoxKeys_data()
{
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("result");

    QTest::newRow("Yes No Cancel, Enter takes Yes") << TMsgDlgButtons{mbYes, mbNo, mbCancel} << Qt::Key_Return << 6;
    QTest::newRow("Yes No Cancel, Escape takes Cancel")
        << TMsgDlgButtons{mbYes, mbNo, mbCancel} << Qt::Key_Escape << 2;
    QTest::newRow("Yes No, Escape takes No") << TMsgDlgButtons{mbYes, mbNo} << Qt::Key_Escape << 7;
    QTest::newRow("OK Cancel, Enter takes OK") << TMsgDlgButtons{mbOK, mbCancel} << Qt::Key_Return << 1;
    // Enter goes to the OK button here even though No comes first in the set, so the default does
    // not come from the set's order.
    QTest::newRow("No OK, Enter takes OK though No comes first") << TMsgDlgButtons{mbNo, mbOK} << Qt::Key_Return << 1;
    QTest::newRow("Retry Cancel, Enter takes Retry") << TMsgDlgButtons{mbRetry, mbCancel} << Qt::Key_Return << 4;
    // Gives the same result as the row where Escape takes Cancel: with no Cancel button, Escape
    // answers as the close box does.
    QTest::newRow("no cancel button, Escape closes as the close box")
        << TMsgDlgButtons{mbAbort, mbRetry, mbIgnore} << Qt::Key_Escape << 2;
}

void TestDialogs::messageBoxKeys()
{
    QFETCH(TMsgDlgButtons, buttons);
    QFETCH(Qt::Key, key);
    whenModalOpens([key](QDialog &dialog) { pressKey(dialog, key); });
    // QTEST compares the return value with the current row's result column.
    QTEST(ShowMessageBox(QStringLiteral("Folytatja?"), mtConfirmation, buttons, English), "result");
}

// Closing the box with no Cancel button still gives mrCancel. For the input box, closing after
// typing returns false.
void TestDialogs::closeBoxCancels()
{
    whenModalOpens([](QDialog &dialog) { dialog.close(); });
    QCOMPARE(ShowMessageBox(QStringLiteral("Mentsük?"), mtConfirmation, {mbYes, mbNo}, Hungarian), int(mrCancel));

    QString value;
    whenModalOpens([](QDialog &dialog) {
        typeText(dialog.focusWidget(), QStringLiteral("titok"));
        dialog.close();
    });
    QVERIFY(!AskForText(QStringLiteral("Jelszó"), QStringLiteral("Jelszó:"), QStringLiteral("alap"), value));
    // value was empty before the call, yet it comes back as the default and not the typed text, so
    // a cancelled AskForText writes the default into value.
    QCOMPARE(value, QStringLiteral("alap"));
}

void TestDialogs::buttonsInTableOrderWithLanguageCaptions()
{
    // The buttons are given as Help, No, Yes but must lie left to right as Yes, No, Help, with Yes
    // as the default. The order comes from a fixed table, not from the order given.
    const auto form = createMessageForm({QStringLiteral("Biztos?"), mtConfirmation, {mbHelp, mbNo, mbYes}, Hungarian});
    QCOMPARE(form->windowTitle(), QStringLiteral("Megerősítés"));

    const QList<QPushButton *> buttons = buttonsLeftToRight(*form);
    QCOMPARE(buttons.size(), 3);
    const QStringList names = {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Help")};
    const QStringList captions = {QStringLiteral("Igen"), QStringLiteral("Nem"), QStringLiteral("Súgó")};
    for (qsizetype index = 0; index < buttons.size(); ++index) {
        QCOMPARE(buttons.at(index)->objectName(), names.at(index));
        QCOMPARE(buttons.at(index)->text(), captions.at(index));
        QCOMPARE(buttons.at(index)->isDefault(), index == 0);
    }
    // A strict comparison means the buttons neither touch nor overlap.
    QVERIFY(buttons.at(0)->geometry().right() < buttons.at(1)->x());
    QVERIFY(buttons.at(1)->geometry().right() < buttons.at(2)->x());
}

void TestDialogs::helpButtonOpensHelpWithoutClosing()
{
    QList<int> helpContexts;
    // Records every help call. The previous function is put back after ShowMessageBox returns.
    const HelpFunction previous = setHelpFunction([&](int context) { helpContexts.append(context); });
    whenModalOpens([&](QDialog &dialog) {
        dialog.findChild<QPushButton *>(QStringLiteral("Help"))->click();
        // Help must leave the dialog open; OK is then clicked to end the modal loop.
        QVERIFY(dialog.isVisible());
        QCOMPARE(helpContexts, QList<int>{42});
        dialog.findChild<QPushButton *>(QStringLiteral("OK"))->click();
    });
    // The two -1 arguments are left and top, as the recorded request in seamReplacesTheRealDialogs
    // shows; 42 is the help context passed on to the help function.
    const int result = ShowMessageBox(QStringLiteral("Segítség kell?"), mtInformation, {mbOK, mbHelp}, English, -1,
                                      -1, 42);
    setHelpFunction(previous);
    QCOMPARE(result, int(mrOk));
    QCOMPARE(helpContexts.size(), 1);
}

void TestDialogs::messageLabelInMessageFontAboveTheButtons()
{
    QString text;
    // Sixty words make the message long enough to need wrapping at the half-screen width limit.
    for (int word = 0; word < 60; ++word)
        text += QStringLiteral("szöveg ");
    const auto form = createMessageForm({text, mtError, {mbOK}, Hungarian});

    const auto *label = form->findChild<QLabel *>(QStringLiteral("Message"));
    QCOMPARE(label->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(label->font().pointSize(), 10);
    QVERIFY(label->font().bold());
    QVERIFY(label->wordWrap());
    QVERIFY(label->width() <= screenGeometry().width() / 2);

    // Every line of the message, in the font it is shown in, ends above the buttons.
    const int shownHeight = label->heightForWidth(label->width());
    // heightForWidth gives the height of the wrapped text at the label's width, so no line is cut
    // off at the bottom.
    QVERIFY(shownHeight <= label->height());
    QVERIFY(label->y() + shownHeight <= form->findChild<QPushButton *>(QStringLiteral("OK"))->y());
    QVERIFY(!form->findChild<QLabel *>(QStringLiteral("Image"))->geometry().intersects(label->geometry()));
}

void TestDialogs::centredUnlessPlaced()
{
    const auto centred = createMessageForm({QStringLiteral("Középen"), mtWarning, {mbOK}, English});
    // The centre is computed from the frame size, which includes the window frame, and compared
    // with pos, the frame's top-left corner.
    const QPoint centre = MessDlgs::centredPosition(centred->frameGeometry().size(), screenGeometry());
    QCOMPARE(centred->pos(), centre);

    // A given left of 10 is used as is, while a top of -1 keeps the vertical centre.
    const auto placed = createMessageForm({QStringLiteral("Középen"), mtWarning, {mbOK}, English, 10, -1});
    QCOMPARE(placed->pos(), QPoint(10, centre.y()));
}

void TestDialogs::customTypeHasNoIconAndTheApplicationTitle()
{
    const auto form = createMessageForm({QStringLiteral("Saját"), mtCustom, {mbOK}, Hungarian});
    // With mtCustom, the title is the application display name set in initTestCase.
    QCOMPARE(form->windowTitle(), QStringLiteral("KRV11007"));
    QVERIFY(!form->findChild<QLabel *>(QStringLiteral("Image")));
}

void TestDialogs::messageBoxWithButtonsLayout()
{
    const MessageBoxWithButtons box = listWithTwoButtons();
    const QStringList lines = box.text.split(u'\n');
    const QFontMetrics messageMetrics(settings().messageFont);
    // Guards the premise: if the last line fitted in half the screen, the no-wrap checks below
    // would prove nothing.
    QVERIFY2(messageMetrics.horizontalAdvance(lines.last()) > screenGeometry().width() / 2,
             "the list's last line would fit the standard box unwrapped");

    const auto form = createMessageForm(box);
    QCOMPARE(form->windowTitle(), QStringLiteral("Figyelmeztetés"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Image"))->pixmap().deviceIndependentSize().toSize(),
             QSize(32, 32));

    // Every line of the list is one line of the label.
    const auto *label = form->findChild<QLabel *>(QStringLiteral("Message"));
    QCOMPARE(label->text(), box.text);
    QCOMPARE(label->font(), settings().messageFont);
    // With no word wrap and every line fitting the label's width, the box must grow wider than the
    // standard box.
    QVERIFY(!label->wordWrap());
    for (const QString &line : lines)
        QVERIFY2(messageMetrics.horizontalAdvance(line) <= label->width(), qPrintable(line));
    QVERIFY(label->y() + label->height() <= form->findChild<QPushButton *>(QStringLiteral("Keep"))->y());

    const QList<QPushButton *> buttons = buttonsLeftToRight(*form);
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0)->objectName(), QStringLiteral("Keep"));
    QCOMPARE(buttons.at(0)->text(), QStringLiteral("Hagyom"));
    QCOMPARE(buttons.at(1)->objectName(), QStringLiteral("ReplaceAll"));
    QCOMPARE(buttons.at(1)->text(), QStringLiteral("Mindet lecserélem a mappában"));
    QVERIFY(!buttons.at(0)->isDefault());
    QVERIFY(buttons.at(1)->isDefault());
    // Focus starts on the default button, so Enter presses it.
    QCOMPARE(form->focusWidget(), buttons.at(1));

    // A short caption keeps the standard width, a long one widens its button; the row stays centred.
    const auto standard = createMessageForm({QStringLiteral("Rövid"), mtWarning, {mbOK}, Hungarian});
    // Keep's short caption keeps the standard OK button's width.
    QCOMPARE(buttons.at(0)->width(), standard->findChild<QPushButton *>(QStringLiteral("OK"))->width());
    QVERIFY(buttons.at(1)->width() > buttons.at(1)->fontMetrics().horizontalAdvance(buttons.at(1)->text()));
    QVERIFY(buttons.at(0)->geometry().right() < buttons.at(1)->x());
    // QRect::right is x + width - 1, so the right margin is form width - 1 - right. For example, a
    // 400-pixel form with a button ending at 369 has a right margin of 30, which must be within
    // one pixel of the left button's x.
    QVERIFY(qAbs(buttons.at(0)->x() - (form->width() - 1 - buttons.at(1)->geometry().right())) <= 1);

    const QPoint centre = MessDlgs::centredPosition(form->frameGeometry().size(), screenGeometry());
    // The wider box is still centred on the screen.
    QCOMPARE(form->pos(), centre);
}

// The ways messageBoxWithButtonsAnswers answers the box.
enum class BoxAnswer { Enter, Escape, CloseBox, ClickFirst };

void TestDialogs::messageBoxWithButtonsAnswers_data()
{
    QTest::addColumn<BoxAnswer>("answer");
    QTest::addColumn<int>("result");

    QTest::newRow("Enter presses the default button") << BoxAnswer::Enter << int(mrYesToAll);
    QTest::newRow("Escape presses the cancel button") << BoxAnswer::Escape << int(mrNo);
    QTest::newRow("the close box cancels") << BoxAnswer::CloseBox << int(mrCancel);
    // Keep is also the cancel button, so clicking it gives mrNo, the same result as Escape.
    QTest::newRow("a click gives the button's result") << BoxAnswer::ClickFirst << int(mrNo);
}

void TestDialogs::messageBoxWithButtonsAnswers()
{
    QFETCH(BoxAnswer, answer);
    whenModalOpens([answer](QDialog &dialog) {
        switch (answer) {
        case BoxAnswer::Enter:
            pressKey(dialog, Qt::Key_Return);
            break;
        case BoxAnswer::Escape:
            pressKey(dialog, Qt::Key_Escape);
            break;
        case BoxAnswer::CloseBox:
            dialog.close();
            break;
        case BoxAnswer::ClickFirst:
            dialog.findChild<QPushButton *>(QStringLiteral("Keep"))->click();
            break;
        }
    });
    QTEST(ShowMessageBox(listWithTwoButtons()), "result");
    // No modal widget is left after the call returns.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestDialogs::inputBoxLayout()
{
    const auto form = createInputForm(QStringLiteral("Jelszó"), QStringLiteral("Kérem a jelszót:"),
                                      QStringLiteral("alap"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Jelszó"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Prompt"))->text(), QStringLiteral("Kérem a jelszót:"));

    const auto *edit = form->findChild<QLineEdit *>();
    // The default comes preselected, so typing replaces it, which the Enter row of askForText
    // relies on.
    QCOMPARE(edit->selectedText(), QStringLiteral("alap"));
    // 255 is also the limit editLineRefusesWhatWindows1250CannotHold reaches by typing 256
    // characters.
    QCOMPARE(edit->maxLength(), 255);
    QCOMPARE(edit->echoMode(), QLineEdit::Normal); // the password stays visible as typed
    // Screen readers name the edit line after its prompt.
    QCOMPARE(QAccessible::queryAccessibleInterface(form->findChild<QLineEdit *>())->text(QAccessible::Name),
             QStringLiteral("Kérem a jelszót:"));

    const QList<QPushButton *> buttons = buttonsLeftToRight(*form);
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0)->text(), QStringLiteral("OK"));
    QVERIFY(buttons.at(0)->isDefault());
    QCOMPARE(buttons.at(1)->text(), QStringLiteral("Mégsem"));
    // The form's size must equal the client size that inputBoxGeometry computes from the dialog
    // font's dialog units and the edit line's actual height.
    QCOMPARE(form->size(), inputBoxGeometry(DialogUnits::of(dialogFont(settings())), edit->height()).clientSize);

    // A prompt of several lines reaches down over the edit line, which stays in front and takes the clicks.
    const auto tallPrompt = createInputForm(QStringLiteral("Jelszó"), QStringLiteral("Első\nMásodik\nHarmadik"),
                                            QString());
    const auto *tallEdit = tallPrompt->findChild<QLineEdit *>();
    const QRect promptRect = tallPrompt->findChild<QLabel *>(QStringLiteral("Prompt"))->geometry();
    QVERIFY(promptRect.intersects(tallEdit->geometry()));
    // A point two pixels inside the edit line's top-left corner must hit the edit line and not the
    // overlapping prompt.
    QCOMPARE(tallPrompt->childAt(tallEdit->geometry().topLeft() + QPoint(2, 2)), tallEdit);
}

// The ways askForText answers the input box; every action except ClickOk first types over the
// default.
enum class InputAction { TypeAndEnter, TypeAndEscape, ClickOk, TypeAndClickCancel };

void TestDialogs::askForText_data()
{
    QTest::addColumn<InputAction>("action");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("value");

    QTest::newRow("Enter takes what was typed over the selection")
        << InputAction::TypeAndEnter << QStringLiteral("alap") << true << QStringLiteral("titok");
    QTest::newRow("Escape keeps the default") << InputAction::TypeAndEscape << QStringLiteral("alap") << false
                                              << QStringLiteral("alap");
    QTest::newRow("OK on the untouched line gives the default")
        << InputAction::ClickOk << QStringLiteral("alap") << true << QStringLiteral("alap");
    // The Cancel click follows typing, and value still comes back as the empty default, not as
    // what was typed or its earlier content.
    QTest::newRow("Cancel with an empty default gives the empty text")
        << InputAction::TypeAndClickCancel << QString() << false << QString();
}

void TestDialogs::askForText()
{
    QFETCH(InputAction, action);
    QFETCH(QString, defaultValue);

    whenModalOpens([action](QDialog &dialog) {
        auto *edit = dialog.findChild<QLineEdit *>();
        // Focus starts on the edit line, so typed text goes into it.
        QCOMPARE(dialog.focusWidget(), edit);
        if (action != InputAction::ClickOk) {
            typeText(edit, QStringLiteral("titok"));
            QCOMPARE(edit->text(), QStringLiteral("titok"));
        }
        switch (action) {
        case InputAction::TypeAndEnter:
            pressKey(dialog, Qt::Key_Return);
            break;
        case InputAction::TypeAndEscape:
            pressKey(dialog, Qt::Key_Escape);
            break;
        case InputAction::ClickOk:
            dialog.findChild<QPushButton *>(QStringLiteral("OK"))->click();
            break;
        case InputAction::TypeAndClickCancel:
            dialog.findChild<QPushButton *>(QStringLiteral("Cancel"))->click();
            break;
        }
    });
    // value starts non-empty, so every row shows AskForText overwrites it, whether accepted or
    // not.
    QString value = QStringLiteral("előző");
    QTEST(AskForText(QStringLiteral("Jelszó"), QStringLiteral("Jelszó:"), defaultValue, value), "accepted");
    QTEST(value, "value");
}

void TestDialogs::editLineRefusesWhatWindows1250CannotHold()
{
    const auto form = createInputForm(QStringLiteral("Jelszó"), QStringLiteral("Jelszó:"), QString());
    auto *edit = form->findChild<QLineEdit *>();

    // Windows-1250 has no Cyrillic letter but holds ő and €, so only the second character is
    // dropped, with one beep.
    typeText(edit, QStringLiteral("aЖő€"));
    QCOMPARE(edit->text(), QStringLiteral("aő€"));
    QCOMPARE(m_beeps, 1);

    edit->clear();
    m_beeps = 0;
    // Only the 256th character is refused, with one beep.
    typeText(edit, QString(256, QLatin1Char('x')));
    QCOMPARE(edit->text().size(), 255);
    QCOMPARE(m_beeps, 1);

    // A password typed or pasted with its accents apart is the same password.
    edit->clear();
    m_beeps = 0;
    // The O and its combining double acute arrive in separate events but end up as one character,
    // so the cursor sits after two characters with no beep.
    typeText(edit, QStringLiteral("O\u030Bz"));
    QCOMPARE(edit->text(), QStringLiteral("Őz"));
    QCOMPARE(edit->cursorPosition(), 2);
    QCOMPARE(m_beeps, 0);
}

void TestDialogs::styleSettings()
{
    settings().roundedCorners = true;
    const auto rounded = createMessageForm({QStringLiteral("Kerek"), mtInformation, {mbOK}, Hungarian});
    // The setting is changed between the two builds, so each form takes the setting in force when
    // it is created.
    const auto plain = [] {
        settings().roundedCorners = false;
        return createMessageForm({QStringLiteral("Kerek"), mtInformation, {mbOK}, Hungarian});
    }();
    // The rounded form must be exactly 35 pixels taller than the plain one.
    QCOMPARE(rounded->height(), plain->height() + 35);
    QVERIFY(rounded->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The window mask leaves out the top-left corner pixel but covers the centre.
    QVERIFY(!rounded->mask().contains(QPoint(0, 0)));
    QVERIFY(rounded->mask().contains(rounded->rect().center()));

    settings().styledPanel = true;
    settings().roundedCorners = true;
    const auto panelled = createInputForm(QStringLiteral("Panel"), QStringLiteral("Jelszó:"), QString());
    // With styledPanel on, the edit line sits in a child panel that fills the whole form.
    QWidget *panel = panelled->findChild<QLineEdit *>()->parentWidget();
    QVERIFY(panel != panelled.get());
    QCOMPARE(panel->geometry(), panelled->rect());
    QVERIFY(panelled->mask().isEmpty()); // the styled panel keeps the frame and the square corners
}

void TestDialogs::seamReplacesTheRealDialogs()
{
    QList<MessageBoxRequest> requests;
    // The replacement records each request and returns mrOk without showing a dialog.
    const MessageBoxFunction previousMessageBox = setMessageBoxFunction([&](const MessageBoxRequest &request) {
        requests.append(request);
        return int(mrOk);
    });
    ShowInformationBox(QStringLiteral("Hibás jelszó!           ."));
    // Restored before the checks, because a failing QCOMPARE returns at once and would leave the
    // stub in place.
    setMessageBoxFunction(previousMessageBox);

    QCOMPARE(requests.size(), 1);
    const MessageBoxRequest &request = requests.first();
    QCOMPARE(request.text, QStringLiteral("Hibás jelszó!           ."));
    QCOMPARE(request.type, mtInformation);
    QVERIFY(request.buttons == TMsgDlgButtons{mbOK});
    QCOMPARE(request.language, int(Hungarian));
    // With no position given, left and top are -1, and the help context is 0.
    QCOMPARE(QPoint(request.left, request.top), QPoint(-1, -1));
    QCOMPARE(request.helpContext, 0);

    QString offered;
    // An empty optional plays the cancelled box; the stub returns whatever answer holds when it is
    // called.
    std::optional<QString> answer;
    const InputBoxFunction previousInputBox =
        setInputBoxFunction([&](const QString &, const QString &, const QString &value) {
            offered = value;
            return answer;
        });
    QString value = QStringLiteral("előző");
    const bool cancelled = AskForText(QStringLiteral("Jelszó"), QStringLiteral("Jelszó:"), QStringLiteral("alap"), value);
    QCOMPARE(offered, QStringLiteral("alap"));
    // Copied before the second call overwrites value.
    const QString valueAfterCancel = value;
    answer = QStringLiteral("titok");
    const bool accepted = AskForText(QStringLiteral("Jelszó"), QStringLiteral("Jelszó:"), QString(), value);
    // Restored before the checks for the same reason as the message box function above.
    setInputBoxFunction(previousInputBox);

    QVERIFY(!cancelled);
    QCOMPARE(valueAfterCancel, QStringLiteral("alap"));
    QVERIFY(accepted);
    QCOMPARE(value, QStringLiteral("titok"));
}

// QTEST_MAIN creates the QApplication that the widgets need; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
