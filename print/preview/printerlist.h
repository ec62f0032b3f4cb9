#pragma once

#include "print/preview/printsystem.h"

#include <QList>
#include <QString>

// The installed printers and the current one. Built on first use and kept for the rest of the run,
// so a printer chosen in the print dialog stays chosen for later prints. With no printer installed
// it holds one placeholder entry, "Virtuális", and hasPrinters() is false; hasPrinters(), which every
// print asks first, then looks again.
class PrinterList
{
public:
    explicit PrinterList(PrintSystem &system);

    bool hasPrinters();
    const QList<PrinterEntry> &printers();
    int currentIndex();
    const PrinterEntry &current();

    // Out-of-range indexes are ignored.
    void setCurrentIndex(int index);
    // Makes the printer of that name current, letter case not counting; returns whether one matched.
    bool selectNamed(const QString &name);

private:
    void loadOnFirstUse();

    PrintSystem &m_system;
    bool m_loaded = false;
    bool m_hasPrinters = false;
    QList<PrinterEntry> m_printers;
    int m_current = 0;
};
