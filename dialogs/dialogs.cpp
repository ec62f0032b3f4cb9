/*
 * Holds the module's shared settings and the three replaceable functions, each in a function-local
 * static that is created on first use. It routes the public dialog calls through them: a call uses
 * the replacement when one is set and the real dialog builder otherwise. The setters swap in a new
 * function and hand back the old one, so a caller can restore it.
 */
#include "dialogs/dialogs.h"

#include "common/beep.h"
#include "dialogs/dialogbuilders.h"

namespace MessDlgs {

namespace {

// A function-local static does not depend on the order in which statics in other files are
// initialised.
MessageBoxFunction &messageBoxFunction()
{
    static MessageBoxFunction current;
    return current;
}

InputBoxFunction &inputBoxFunction()
{
    static InputBoxFunction current;
    return current;
}

HelpFunction &helpFunction()
{
    static HelpFunction current;
    return current;
}

} // namespace

void openHelpTopic(int helpContext)
{
    // With no help function set, the Help button only beeps.
    if (helpFunction())
        helpFunction()(helpContext);
    else
        beep::sound();
}

Settings &settings()
{
    static Settings current;
    return current;
}

MessageBoxFunction setMessageBoxFunction(MessageBoxFunction function)
{
    // std::exchange stores the new function and returns the old one, so a test can put it back
    // when it is done.
    return std::exchange(messageBoxFunction(), std::move(function));
}

InputBoxFunction setInputBoxFunction(InputBoxFunction function)
{
    return std::exchange(inputBoxFunction(), std::move(function));
}

HelpFunction setHelpFunction(HelpFunction function)
{
    return std::exchange(helpFunction(), std::move(function));
}

} // namespace MessDlgs

int ShowMessageBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, int language, int left, int top,
                   int helpContext)
{
    const MessDlgs::MessageBoxRequest request{text, type, buttons, language, left, top, helpContext};
    if (MessDlgs::messageBoxFunction())
        return MessDlgs::messageBoxFunction()(request);
    return MessDlgs::runMessageBox(request);
}

// This overload consults no replacement function and always runs the real dialog.
int ShowMessageBox(const MessDlgs::MessageBoxWithButtons &box)
{
    return MessDlgs::runMessageBox(box);
}

void ShowInformationBox(const QString &text)
{
    ShowMessageBox(text, mtInformation, {mbOK}, MessDlgs::settings().language);
}

bool AskForText(const QString &caption, const QString &prompt, const QString &defaultValue, QString &value)
{
    // The value is set before the dialog, so the box starts from the default, and on cancel the
    // value still holds it.
    value = defaultValue;
    const std::optional<QString> edited = MessDlgs::inputBoxFunction()
                                              ? MessDlgs::inputBoxFunction()(caption, prompt, value)
                                              : MessDlgs::runInputBox(caption, prompt, value);
    if (!edited)
        return false;
    value = *edited;
    return true;
}

bool AskBeforeReplacing(const QString &question)
{
    // Index 1 is "Nem", so Enter and Escape both answer no; only the "Igen" button yields mrYes.
    const MessDlgs::MessageBoxWithButtons box{
        .text = question,
        .type = mtConfirmation,
        .language = MessDlgs::Hungarian,
        .buttons = {{QStringLiteral("Yes"), QStringLiteral("Igen"), mrYes},
                    {QStringLiteral("No"), QStringLiteral("Nem"), mrNo}},
        .defaultButton = 1,
        .cancelButton = 1,
    };
    return ShowMessageBox(box) == mrYes;
}
