#pragma once

#include "print/preview/cups/cupsprintsystem.h"
#include "print/preview/previewprinter.h"
#include "print/preview/printerlist.h"
#include "print/preview/printeroptions.h"

// Printing as the preview offers it on this platform, the one place that puts the parts together: the
// CUPS print system, which asks for a printer's login in the program's own dialog, its printers and the
// options chosen for them.
class PlatformPrinting
{
public:
    PlatformPrinting();

    PrinterList &printers() { return m_printers; }
    PrintServices services();

private:
    CupsPrintSystem m_system;
    PrinterList m_printers;
    PrinterOptionStore m_options;
};
