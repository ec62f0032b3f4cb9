/*
 * Shows a Hungarian confirmation box with three buttons and turns the button pressed into an
 * ExitChoice.
 */
#include "app/exitquestion.h"

#include "dialogs/dialogs.h"

ExitChoice askToSaveBeforeExit()
{
    const MessDlgs::MessageBoxWithButtons box{
        .text = QStringLiteral("A bevallás nem mentett változásokat tartalmaz. Menti kilépés előtt?"),
        .type = mtConfirmation,
        .language = MessDlgs::Hungarian,
        .buttons = {{QStringLiteral("Save"), QStringLiteral("Mentés"), mrYes},
                    {QStringLiteral("EndWithoutSaving"), QStringLiteral("Kilépés mentés nélkül"), mrNo},
                    {QStringLiteral("Stay"), QStringLiteral("Mégsem"), mrCancel}},
        .defaultButton = 0,
        .cancelButton = 2,
    };
    // Each button carries its own result code, so this switch maps the box's answer back to a
    // choice.
    switch (ShowMessageBox(box)) {
    case mrYes: return ExitChoice::Save;
    case mrNo: return ExitChoice::EndWithoutSaving;
    // Any other result, including a cancelled box, keeps the program open.
    default: return ExitChoice::Stay;
    }
}
