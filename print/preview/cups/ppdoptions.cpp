#include "print/preview/cups/ppdoptions.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <thread>
#include <utility>

// CUPS marks its PPD interface deprecated, yet only a PPD gives a driver's own options with the
// captions and translations the driver writes.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

struct PpdCloser
{
    void operator()(ppd_file_t *ppd) const { libcups()->ppdClose(ppd); }
};
using PpdFile = std::unique_ptr<ppd_file_t, PpdCloser>;

QString captionOr(const char *text, const char *keyword)
{
    return QString::fromUtf8(*text ? text : keyword);
}

void appendOptions(QList<PrinterOption> &options, ppd_file_t &ppd, const ppd_group_t &group,
                   const ppd_group_t &shownGroup)
{
    for (int i = 0; i < group.num_options; ++i) {
        const ppd_option_t &described = group.options[i];
        PrinterOption option;
        option.keyword = QString::fromUtf8(described.keyword);
        option.caption = captionOr(described.text, described.keyword);
        option.groupKeyword = QString::fromUtf8(shownGroup.name);
        option.groupCaption = captionOr(shownGroup.text, shownGroup.name);
        const ppd_choice_t *marked = libcups()->ppdFindMarkedChoice(&ppd, described.keyword);
        option.defaultChoice = QString::fromUtf8(marked ? marked->choice : described.defchoice);
        for (int c = 0; c < described.num_choices; ++c) {
            const ppd_choice_t &choice = described.choices[c];
            option.choices.append({QString::fromUtf8(choice.choice), captionOr(choice.text, choice.choice)});
        }
        options.append(option);
    }
    // Subgroups are shown within their group.
    for (int i = 0; i < group.num_subgroups; ++i)
        appendOptions(options, ppd, group.subgroups[i], shownGroup);
}

// The options of an opened PPD, in the user's language where the file has captions for it. The default
// of each is the destination's saved choice where it has one, as the scheduler takes it for a job that
// carries the saved options, else the driver's.
std::optional<QList<PrinterOption>> optionsOf(PpdFile ppd, const cups_dest_t *destination = nullptr)
{
    if (!ppd)
        return std::nullopt;
    const Libcups &cups = *libcups();
    cups.ppdLocalize(ppd.get());
    cups.ppdMarkDefaults(ppd.get());
    if (destination)
        cups.cupsMarkOptions(ppd.get(), destination->num_options, destination->options);
    QList<PrinterOption> options;
    for (int i = 0; i < ppd->num_groups; ++i)
        appendOptions(options, *ppd, ppd->groups[i], ppd->groups[i]);
    return options;
}

// Reads what is left on a pipe, so that its writer never writes into a closed one.
void drain(int reading)
{
    char buffer[16384];
    for (;;) {
        const ssize_t count = read(reading, buffer, sizeof buffer);
        if (count == 0 || (count < 0 && errno != EINTR))
            return;
    }
}

struct FetchedPpd
{
    http_status_t status;
    PpdFile ppd; // none unless the status is OK and the file reads as a PPD
};

// The scheduler's PPD at resource, read while it arrives. Fetched into a file, as cupsGetPPD3 does, it
// would be cut short on a full disk without a word from CUPS, which does not check its writes; so CUPS
// writes into a pipe and a second thread reads the PPD from the other end.
FetchedPpd fetchPpd(const Libcups &cups, const QByteArray &resource)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return {HTTP_STATUS_ERROR, nullptr};
    PpdFile parsed;
    std::thread parser([&cups, reading = ends[0], &parsed] {
        // The reader closes what it is given; the pipe's own end stays open to be drained.
        parsed.reset(cups.ppdOpenFd(fcntl(reading, F_DUPFD_CLOEXEC, 0)));
        drain(reading);
        close(reading);
    });
    const http_status_t status = cups.cupsGetFd(CUPS_HTTP_DEFAULT, resource.constData(), ends[1]);
    close(ends[1]);
    parser.join();
    if (status != HTTP_STATUS_OK)
        return {status, nullptr};
    return {status, std::move(parsed)};
}

// A printer found on the network that has no queue yet.
bool isDiscovered(const Libcups &cups, const cups_dest_t &destination)
{
    const char *type = cups.cupsGetOption("printer-type", destination.num_options, destination.options);
    return type && (QByteArray(type).toUInt() & CUPS_PRINTER_DISCOVERED);
}

// A printer found on the network gets a queue, and with it a PPD, only once it is first used: the
// scheduler sets one up when asked about the printer's capabilities, as it does for its first job.
// Whether it did.
bool setUpQueue(const Libcups &cups, const cups_dest_t &discovered)
{
    cups_dinfo_t *capabilities = cups.cupsCopyDestInfo(CUPS_HTTP_DEFAULT, const_cast<cups_dest_t *>(&discovered));
    if (!capabilities)
        return false;
    cups.cupsFreeDestInfo(capabilities);
    return true;
}

} // namespace

std::optional<QList<PrinterOption>> readPpdOptions(const QString &ppdPath)
{
    const Libcups *cups = libcups();
    if (!cups)
        return std::nullopt;
    return optionsOf(PpdFile(cups->ppdOpenFile(QFile::encodeName(ppdPath).constData())));
}

std::optional<QList<PrinterOption>> readQueueOptions(const Libcups &cups, const QByteArray &queue,
                                                     const cups_dest_t *destination)
{
    // An instance shares its queue's PPD; the scheduler gives a class its first member's.
    const QByteArray resource = "/printers/" + queue + ".ppd";
    FetchedPpd fetched = fetchPpd(cups, resource);
    if (fetched.status == HTTP_STATUS_NOT_FOUND && destination && isDiscovered(cups, *destination)) {
        if (!setUpQueue(cups, *destination))
            return std::nullopt;
        fetched = fetchPpd(cups, resource);
    }
    // A queue without a driver (a raw queue) has nothing to set.
    if (fetched.status == HTTP_STATUS_NOT_FOUND)
        return QList<PrinterOption>();
    return optionsOf(std::move(fetched.ppd), destination);
}
