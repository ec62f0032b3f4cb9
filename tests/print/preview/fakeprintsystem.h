#pragma once

#include "print/preview/printsystem.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// A print system with the printers it is given. It counts how often they are listed, reads options
// through readOptions (none without it) and takes every job.
class FakePrintSystem : public PrintSystem
{
public:
    FakePrintSystem(QList<PrinterEntry> printers = {}, QString defaultName = {})
        : m_printers(std::move(printers)), m_default(std::move(defaultName))
    {
    }

    InstalledPrinters printers() override
    {
        ++enumerations;
        return {m_printers, m_default};
    }
    std::optional<QList<PrinterOption>> options(const QString &printerName) override
    {
        return readOptions ? readOptions(printerName) : QList<PrinterOption>();
    }
    std::optional<QString> submit(const PrintJob &) override { return std::nullopt; }

    void setPrinters(QList<PrinterEntry> printers) { m_printers = std::move(printers); }

    int enumerations = 0;
    std::function<std::optional<QList<PrinterOption>>(const QString &printerName)> readOptions;

private:
    QList<PrinterEntry> m_printers;
    QString m_default;
};
