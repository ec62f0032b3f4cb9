/*
 * Builds the CUPS print system around the login dialog, then its printer list and option store.
 */
#include "print/preview/platformprinting.h"

#include "print/preview/printerlogindialog.h"

PlatformPrinting::PlatformPrinting()
    : m_system(askForPrinterLogin)
    , m_printers(m_system)
    , m_options(m_system)
{
}

PrintServices PlatformPrinting::services()
{
    return PrintServices::platform(m_system, m_options);
}
