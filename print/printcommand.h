#pragma once

#include "print/pagevariables.h"
#include "print/processor.h"

#include <QString>

class TfrxReport;
class QWidget;

// One run of the "Nyomtatás" command for a declaration. With a non-empty taxpayer's name it renews the
// print identifier from the processor (asked once) and the name; with an empty name the previous one
// stays. The page's variables are worked out once, here, for the checks before printing and for the
// page alike.
class PrintCommand
{
public:
    PrintCommand(const Declaration &declaration, const QString &previousIdentifier,
                 const ProcessorIdentification &identifyProcessor);

    const QString &printIdentifier() const { return m_printIdentifier; }
    const PageVariables &variables() const { return m_variables; }

    // Puts a renewed identifier into the template's BarCode1 and prepares the page from the variables;
    // false when the preparation failed and showed its errors.
    bool prepare(TfrxReport &report) const;

    // Prepares the page and, only when that succeeded, shows the preview.
    void run(TfrxReport &report, QWidget *previewParent = nullptr) const;

private:
    bool m_renewed;
    QString m_printIdentifier;
    PageVariables m_variables;
};
