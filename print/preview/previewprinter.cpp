/*
 * Wires the preview's print button to the platform. platform() bundles the file dialogs, the
 * properties dialog and the choice of device into PrintServices. print() checks for printers, runs
 * TfrxPrintDialog, asks for a file when printing to one, then opens the device and drives a
 * PrintLoop, whose address is kept while it runs so that cancel() can reach it.
 */
#include "print/preview/previewprinter.h"

#include "dialogs/dialogs.h"
#include "print/pagedrawer.h"
#include "print/preview/printdevice.h"
#include "print/preview/printerlist.h"
#include "print/preview/printeroptions.h"
#include "print/preview/printeroptionsdialog.h"
#include "print/preview/printloop.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>

PrintServices PrintServices::platform(PrintSystem &system, PrinterOptionStore &options)
{
    // The lambdas keep references to system and options, so the returned services must not outlive
    // either.
    PrintServices services;
    services.showPrinterProperties = [&options](QWidget *parent, const QString &printerName) {
        showPrinterOptions(parent, printerName, options);
    };
    services.askPrintFile = [](QWidget *parent) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Print To File"), QString(),
                                            QStringLiteral("Printer files (*.prn)"));
    };
    // The file dialog's own question, in Qt's words, with "Nem" for the Enter key, as the dialog asks it.
    services.confirmReplacing = [](QWidget *parent, const QString &fileName) {
        const QString question =
            QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
        return QMessageBox::warning(parent, QStringLiteral("Print To File"), question.arg(fileName),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    // An empty file name stands for the printer: print() leaves outputFile empty unless the job
    // goes to a file.
    services.openDevice = [&system, &options](const QString &printerName, const QString &outputFileName) {
        if (outputFileName.isEmpty())
            return makePrinterDevice(system, printerName, options.jobOptions(printerName));
        return makePrintFileDevice(outputFileName);
    };
    services.handlePendingEvents = [] { QCoreApplication::processEvents(); };
    return services;
}

PreviewPrinter::PreviewPrinter(const PageDrawer &pages, PrinterList &printers, PrintServices services)
    : m_pages(pages)
    , m_printers(printers)
    , m_services(std::move(services))
{
}

PreviewPrinter::~PreviewPrinter() = default;

void PreviewPrinter::print(QWidget *parent, int currentPageNumber)
{
    if (!m_printers.hasPrinters()) {
        // The error box of the Hungarian table is captioned "Hiba".
        ShowMessageBox(QStringLiteral("Nincs nyomtató telepítve"), mtError, {mbOK}, MessDlgs::Hungarian);
        return;
    }
    // The print loop is handed handlePendingEvents, which runs queued events, so this button can
    // fire again while a job runs; such a second press is dropped here.
    if (isPrinting())
        return;

    m_printers.selectNamed(printerOption.toString());
    // A pick in the dialog's printer box changes the shared current printer at once; a cancelled
    // dialog puts this index back.
    const int previousPrinter = m_printers.currentIndex();
    TfrxPrintDialog dialog(m_printers, m_services.showPrinterProperties, parent);
    if (dialog.exec() != QDialog::Accepted) {
        m_printers.setCurrentIndex(previousPrinter);
        return;
    }
    const PrintDialogChoice choice = dialog.choice();
    const PrintOptions options = printOptionsFrom(choice, currentPageNumber);

    QString outputFile;
    if (choice.toFile) {
        const QString chosen = m_services.askPrintFile(parent);
        if (chosen.isEmpty())
            return;
        outputFile = printFileName(chosen);
        // The file dialog asked before replacing the file it was given; the print writes the name with
        // ".prn" in place of its extension, which may be another file.
        if (outputFile != chosen && QFileInfo::exists(outputFile)
            && !m_services.confirmReplacing(parent, QFileInfo(outputFile).fileName()))
            return;
    }

    // The device is opened for the printer chosen in the dialog; the unique_ptr frees it after the
    // loop, also when the loop throws.
    const std::unique_ptr<PrintDevice> device = m_services.openDevice(m_printers.current().name, outputFile);
    PrintLoop loop(m_pages, *device, m_services.handlePendingEvents);
    // m_loop points at a local; the scope guard clears it on every exit, a thrown error included,
    // so cancel() and isPrinting() never see a finished loop.
    m_loop = &loop;
    const auto notPrinting = qScopeGuard([this] { m_loop = nullptr; });
    loop.run(planPrint(options, m_pages.pageCount()), jobTitle.toString());
}

void PreviewPrinter::cancel()
{
    // Outside a job m_loop is null and a cancel is ignored.
    if (m_loop)
        m_loop->cancel();
}
