/*
 * Works out the print identifier and page variables once per command, then fills the report's
 * barcode and answers its bracketed names while PreparePages runs; the preview opens only after a
 * successful preparation.
 */
#include "print/printcommand.h"

#include "print/pagetemplate.h"
#include "print/report.h"

namespace {

QString identifierFor(const QString &taxpayerName, const QString &previousIdentifier,
                      const ProcessorIdentification &identifyProcessor)
{
    // With an empty name the processor is never asked.
    if (taxpayerName.isEmpty())
        return previousIdentifier;
    return makePrintIdentifier(identifyProcessor(), taxpayerName);
}

} // namespace

// m_variables is built from m_printIdentifier, so it must stay declared after it.
PrintCommand::PrintCommand(const Declaration &declaration, const QString &previousIdentifier,
                           const ProcessorIdentification &identifyProcessor)
    : m_renewed(!declaration.text(Field::TaxpayerName).isEmpty()),
      m_printIdentifier(identifierFor(declaration.text(Field::TaxpayerName), previousIdentifier, identifyProcessor)),
      m_variables(declaration, m_printIdentifier, QDate::currentDate())
{
}

bool PrintCommand::prepare(TfrxReport &report) const
{
    if (m_renewed) {
        if (TfrxView *barcode = report.FindObject(barcodeObjectName()))
            barcode->text = m_printIdentifier;
    }
    // A name this command cannot answer leaves Value invalid, which the report reads as "not
    // mine".
    report.OnGetValue = [this](const QString &VarName, QVariant &Value) {
        if (const std::optional<QString> answer = m_variables.answer(VarName))
            Value = *answer;
    };
    const bool prepared = report.PreparePages(true);
    // The handler captures this, so it is cleared before returning and the report keeps no handler
    // tied to this command.
    report.OnGetValue = nullptr;
    return prepared;
}

void PrintCommand::run(TfrxReport &report, QWidget *previewParent) const
{
    if (prepare(report))
        report.ShowPreview(previewParent);
}
