/*
 * Turns a printer's described options into those the properties dialog offers. For each offered
 * option it tracks the chosen index next to the printer's default, and names only the choices that
 * differ from that default. PrinterOptionStore keeps two maps per printer: the options as read,
 * and the options confirmed through keep(). options() checks kept first, then read, and asks the
 * print system only when neither holds the printer.
 */
#include "print/preview/printeroptions.h"

namespace {

// A custom choice needs values typed by the user, which the dialog does not ask for.
bool isCustomChoice(const PrinterChoice &choice)
{
    // The keyword comparison is exact and case-sensitive.
    return choice.keyword == QStringLiteral("Custom");
}

bool isFixed(const PrinterOption &option)
{
    return isFixedByEveryPrint(option.keyword) || option.groupKeyword == QStringLiteral("InstallableOptions");
}

int indexOfChoice(const PrinterOption &option, const QString &keyword)
{
    for (int i = 0; i < option.choices.size(); ++i) {
        if (option.choices.at(i).keyword == keyword)
            return i;
    }
    return -1;
}

} // namespace

PrinterOptions::PrinterOptions(const QList<PrinterOption> &described)
{
    for (PrinterOption option : described) {
        if (isFixed(option))
            continue;
        // Custom choices are removed before the emptiness check, so an option whose only choice
        // was custom is dropped.
        option.choices.removeIf(isCustomChoice);
        if (option.choices.isEmpty())
            continue;
        // The default is looked up after custom choices are removed, so a custom default gives -1.
        const int defaultIndex = indexOfChoice(option, option.defaultChoice);
        m_options.append(option);
        m_default.append(defaultIndex);
        // With a default of -1, the first choice is shown, and jobOptions then names it, because 0
        // differs from -1.
        m_chosen.append(qMax(defaultIndex, 0));
    }
}

int PrinterOptions::chosenIndex(int option) const
{
    // An out-of-range option index gives -1 instead of failing.
    return m_chosen.value(option, -1);
}

void PrinterOptions::choose(int option, int choice)
{
    if (option < 0 || option >= m_options.size())
        return;
    if (choice < 0 || choice >= m_options.at(option).choices.size())
        return;
    m_chosen[option] = choice;
}

QList<QPair<QString, QString>> PrinterOptions::jobOptions() const
{
    QList<QPair<QString, QString>> named;
    for (int i = 0; i < m_options.size(); ++i) {
        // Only changed choices are listed. An option with default index 2 and chosen 2 is omitted;
        // chosen 0 adds its keyword pair.
        if (m_chosen.at(i) != m_default.at(i))
            named.append({m_options.at(i).keyword, m_options.at(i).choices.at(m_chosen.at(i)).keyword});
    }
    return named;
}

PrinterOptionStore::PrinterOptionStore(PrintSystem &system)
    : m_system(system)
{
}

std::optional<PrinterOptions> PrinterOptionStore::options(const QString &printerName)
{
    // Kept options come first, so the choices a user confirmed win over the options as first read.
    for (const QMap<QString, PrinterOptions> *known : {&m_kept, &m_read}) {
        const auto found = known->constFind(printerName);
        if (found != known->constEnd())
            return *found;
    }
    const std::optional<QList<PrinterOption>> described = m_system.options(printerName);
    // A failed read is not stored, so the next call asks the print system again.
    if (!described)
        return std::nullopt;
    // The result is returned by value, so the caller's edits never reach m_read.
    return *m_read.insert(printerName, PrinterOptions(*described));
}

void PrinterOptionStore::keep(const QString &printerName, const PrinterOptions &options)
{
    m_kept.insert(printerName, options);
}

QList<QPair<QString, QString>> PrinterOptionStore::jobOptions(const QString &printerName) const
{
    // An unknown printer yields a default-constructed PrinterOptions, whose job option list is
    // empty.
    return m_kept.value(printerName).jobOptions();
}
