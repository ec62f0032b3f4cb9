#pragma once

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPair>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// One installed printer as the print dialog shows it.
struct PrinterEntry
{
    QString name;
    QString port; // empty when the print system gives none

    bool operator==(const PrinterEntry &) const = default;
};

// The installed printers and the name of the system's default among them, from one query.
struct InstalledPrinters
{
    QList<PrinterEntry> printers;
    QString defaultName;
};

// One choice of a printer option: the keyword the job carries and the caption the printer gives it.
struct PrinterChoice
{
    QString keyword;
    QString caption;

    bool operator==(const PrinterChoice &) const = default;
};

// One setting of a printer as its driver describes it (a PPD option, such as Resolution or InputSlot).
struct PrinterOption
{
    QString keyword;
    QString caption;
    QString groupKeyword;
    QString groupCaption;
    QList<PrinterChoice> choices;
    QString defaultChoice; // the keyword the printer takes when the job names none

    bool operator==(const PrinterOption &) const = default;
};

// Whether a printer option or job option sets what every print fixes itself: the paper and its
// orientation, one-sided printing, the copies and their collation, and which pages print.
bool isFixedByEveryPrint(QStringView keyword);

// The settings every printed page carries.
struct PageSetup
{
    QPageSize::PageSizeId paperSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int copies = 1;
    bool duplex = false;
    bool automaticPaperSource = true;

    bool operator==(const PageSetup &) const = default;
};

// One finished document for a printer. Every page has the same setup.
struct PrintJob
{
    QString printerName;
    QString title;
    PageSetup pageSetup;
    QList<QPair<QString, QString>> printerOptions; // keyword and choice, as the properties dialog keeps them
    QByteArray document;                           // PDF
};

// What the print system says when a printer or its print server wants a login before it takes a job.
struct PrinterLoginRequest
{
    QString printerName; // empty when the print server asks for itself
    QString server;      // the print server's host name, or empty for this computer's own
    QString userName;    // the name the print system would use
};

struct PrinterLogin
{
    QString userName;
    QString password;
};

// Asks the user for a login; nullopt when the user declines.
using AskForPrinterLogin = std::function<std::optional<PrinterLogin>(const PrinterLoginRequest &request)>;

// The platform's print system as the preview uses it: its printers, their options and the jobs. The
// program's own is CupsPrintSystem; tests put fakes in its place.
class PrintSystem
{
public:
    virtual ~PrintSystem() = default;

    // The installed printers and the system's default. A print system that cannot be reached has no
    // printers; one that stops answering fails with an Exception.
    virtual InstalledPrinters printers() = 0;

    // The options the printer's driver describes, in its order; where the printer keeps a saved choice
    // of its own, that choice is the option's default. nullopt when they cannot be read.
    virtual std::optional<QList<PrinterOption>> options(const QString &printerName) = 0;

    // Hands the whole job over. The reason when the print system did not take it.
    virtual std::optional<QString> submit(const PrintJob &job) = 0;
};
