#pragma once

#include "print/preview/printsystem.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <optional>

// The settings a printer offers in the properties dialog and the choice made in each. The page is
// always A4, portrait and one-sided, the copies and the pages to print belong to the print dialog, and
// installable options describe the printer's hardware rather than a job, so none of those is offered.
class PrinterOptions
{
public:
    PrinterOptions() = default;
    explicit PrinterOptions(const QList<PrinterOption> &described);

    const QList<PrinterOption> &options() const { return m_options; }
    bool isEmpty() const { return m_options.isEmpty(); }
    int chosenIndex(int option) const;
    // Out-of-range indexes are ignored.
    void choose(int option, int choice);

    // What the job names: every option whose choice is not the printer's default, as keyword and
    // choice keyword.
    QList<QPair<QString, QString>> jobOptions() const;

private:
    QList<PrinterOption> m_options;
    QList<int> m_chosen;
    QList<int> m_default; // -1 when the printer's default is not among the offered choices
};

// The options of every printer for the rest of the run: read from the print system when the printer's
// properties are first shown, then kept with the choices made, so later print jobs carry them.
class PrinterOptionStore
{
public:
    explicit PrinterOptionStore(PrintSystem &system);

    // The kept options with their choices, else the options as read (on first use). A printer whose
    // options cannot be read is asked again next time.
    std::optional<PrinterOptions> options(const QString &printerName);
    void keep(const QString &printerName, const PrinterOptions &options);
    // Empty for a printer whose properties were never confirmed: the printer's defaults apply.
    QList<QPair<QString, QString>> jobOptions(const QString &printerName) const;

private:
    PrintSystem &m_system;
    QMap<QString, PrinterOptions> m_read;
    // Apart from what was read, so that a dialog that was only looked at or cancelled changes no job,
    // even where the dialog shows a choice in place of a default the printer does not list.
    QMap<QString, PrinterOptions> m_kept;
};
