#pragma once

#include "print/preview/printsystem.h"

#include <chrono>
#include <memory>

// The platform's print system, CUPS. It opens the CUPS library when first needed, not with the program:
// the library brings some twenty others (TLS, Kerberos, service discovery), and mapping and relocating
// them would slow every start. Every request runs on a thread of its own while the windows wait (see
// PrintSystemThread), and gives up after patience without an answer, where CUPS alone waits a minute or
// two for each: a hung scheduler or print server would hold the user that long. A printer or print
// server that wants a login gets it through askForLogin, on the windows' thread; CUPS's own question
// goes to the terminal the program was started from, where nobody looks, and the windows hang
// meanwhile.
class CupsPrintSystem : public PrintSystem
{
public:
    explicit CupsPrintSystem(AskForPrinterLogin askForLogin,
                             std::chrono::milliseconds patience = std::chrono::seconds(30));
    ~CupsPrintSystem() override;
    CupsPrintSystem(const CupsPrintSystem &) = delete;
    CupsPrintSystem &operator=(const CupsPrintSystem &) = delete;

    // The queues, their instances (named "queue/instance") and the printers found on the network that
    // CUPS offers this user, with the user's default among them (lpoptions and LPDEST or PRINTER count).
    // CUPS has no port; a printer's location is what it gives for "where".
    InstalledPrinters printers() override;

    // From the PPD the scheduler holds for the queue; none for a queue without one.
    std::optional<QList<PrinterOption>> options(const QString &printerName) override;

    // Hands the job to the scheduler straight from memory: no temporary file, so a full disk cannot
    // cut the document short behind a job that counted as sent. A job the scheduler had already opened
    // is cancelled when it does not take the rest, so that nothing half-sent prints. The job carries
    // the printer's saved options (an instance's, or the user's for the queue, as lpoptions keeps them)
    // but those of every print and the job's own printer options, which replace them.
    std::optional<QString> submit(const PrintJob &job) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};
