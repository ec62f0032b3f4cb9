/*
 * Asks the user, in Hungarian, whether to print although problems were found, showing each problem
 * on its own line under a fixed introduction.
 */
#include "app/problembox.h"

#include "dialogs/dialogs.h"

namespace {

const QString introduction = QStringLiteral("Ezek az adatok hibásnak vagy hiányosnak látszanak:");

} // namespace

bool askToPrintDespite(const QStringList &problems)
{
    const MessDlgs::MessageBoxWithButtons box{
        .text = introduction + QStringLiteral("\n\n") + problems.join(u'\n'),
        .type = mtWarning,
        .language = MessDlgs::Hungarian,
        .buttons = {{QStringLiteral("Fix"), QStringLiteral("Javítom"), mrCancel},
                    {QStringLiteral("PrintAnyway"), QStringLiteral("Nyomtatás így is"), mrIgnore}},
        .defaultButton = 0,
        .cancelButton = 0,
    };
    // Fix is both the default and the cancel button, so every answer except Print Anyway returns
    // false.
    return ShowMessageBox(box) == mrIgnore;
}
