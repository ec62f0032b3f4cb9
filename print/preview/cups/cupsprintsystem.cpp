#include "print/preview/cups/cupsprintsystem.h"

#include "common/exception.h"
#include "print/preview/cups/libcups.h"
#include "print/preview/cups/ppdoptions.h"
#include "print/preview/cups/printsystemthread.h"

#include <QLatin1StringView>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace {

constexpr char printSystemUnreachable[] = "a nyomtatási rendszer nem érhető el";
constexpr char printSystemStoppedAnswering[] = "a nyomtatási rendszer nem válaszol";

// How long a request waits for an answer, and whether one of the current task's requests gave up.
// The connection it is given to outlives the task, so it lives as long as the print system.
struct Patience
{
    const Libcups *cups = nullptr;
    double seconds = 0;
    bool gaveUp = false;
};

int giveUpWaiting(http_t *connection, void *patience)
{
    auto *watched = static_cast<Patience *>(patience);
    watched->gaveUp = true;
    watched->cups->httpSetTimeout(connection, 0.001, giveUpWaiting, patience);
    return 0;
}

// Watches the requests of one task: listing the printers, reading a printer's options or sending a
// job. While a watch is the latest, a request that hears nothing for the patience gives up, and the
// task's later requests give up at once. A task's requests go through CUPS's default connection
// (CUPS_HTTP_DEFAULT), which CUPS also uses by itself where it looks a printer up.
class Watch
{
public:
    // Connects first, as the task's first request would.
    explicit Watch(Patience &patience)
        : m_patience(patience)
    {
        m_patience.gaveUp = false;
        const Libcups &cups = *m_patience.cups;
        if (!cups.connectDefault)
            return;
        // The limit stays with the connection, which CUPS keeps for the thread's later requests; the
        // next task sets it afresh.
        http_t *connection = cups.connectDefault();
        m_unreachable = !connection;
        if (connection)
            cups.httpSetTimeout(connection, m_patience.seconds, giveUpWaiting, &m_patience);
    }

    // The print system could not be reached: each request would try, and wait, again.
    bool unreachable() const { return m_unreachable; }
    // A request gave up for want of an answer.
    bool stoppedAnswering() const { return m_patience.gaveUp; }

private:
    Patience &m_patience;
    bool m_unreachable = false;
};

// A printer is a queue or, named "queue/instance", an instance of it: the user's saved set of options
// for the queue, which the scheduler does not know.
struct DestinationName
{
    QByteArray queue;
    QByteArray instance;

    explicit DestinationName(const QString &printerName)
        : queue(printerName.section(u'/', 0, 0).toUtf8())
        , instance(printerName.section(u'/', 1).toUtf8())
    {
    }
};

QString printerNameOf(const cups_dest_t &destination)
{
    QByteArray name(destination.name);
    if (destination.instance)
        name += '/' + QByteArray(destination.instance);
    return QString::fromUtf8(name);
}

struct DestinationFreer
{
    void operator()(cups_dest_t *destination) const { libcups()->cupsFreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationFreer>;

// The destination with its saved options, those of the user's lpoptions over the system's; nullptr when
// the scheduler does not know it.
Destination destinationNamed(const Libcups &cups, const DestinationName &name)
{
    return Destination(cups.cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.queue.constData(),
                                             name.instance.isEmpty() ? nullptr : name.instance.constData()));
}

using JobOptions = QList<QPair<QByteArray, QByteArray>>;

// The job options Qt's CUPS printing gave a document. An automatic paper source is the tray the
// printer's options or its defaults choose, so it adds none.
JobOptions pageSetupOptions(const PageSetup &setup)
{
    JobOptions options;
    options.emplaceBack("media", QPageSize::key(setup.paperSize).toUtf8());
    if (setup.copies > 1)
        options.emplaceBack("copies", QByteArray::number(setup.copies));
    if (!setup.duplex)
        options.emplaceBack("sides", "one-sided");
    else if (setup.orientation == QPageLayout::Portrait)
        options.emplaceBack("sides", "two-sided-long-edge");
    else
        options.emplaceBack("sides", "two-sided-short-edge");
    if (setup.orientation == QPageLayout::Landscape)
        options.emplaceBack("landscape", QByteArray());
    return options;
}

// Besides its saved options a destination carries what describes its queue (its state, location,
// device and supplies), which is no job's.
bool describesTheQueue(const QByteArray &keyword)
{
    return keyword.startsWith("printer-") || keyword.startsWith("marker-") || keyword == "device-uri"
        || keyword == "auth-info-required";
}

// The page setup's options, the printer options the job names, then the destination's saved options
// but those every print fixes, as the lp command adds them: a keyword counts once, first as named.
JobOptions jobOptions(const PrintJob &job, const cups_dest_t *destination)
{
    JobOptions options = pageSetupOptions(job.pageSetup);
    for (const auto &[keyword, choice] : job.printerOptions)
        options.emplaceBack(keyword.toUtf8(), choice.toUtf8());
    if (!destination)
        return options;
    const auto named = [&options](const QByteArray &keyword) {
        return std::any_of(options.cbegin(), options.cend(), [&keyword](const auto &option) {
            return option.first == keyword;
        });
    };
    for (int i = 0; i < destination->num_options; ++i) {
        const QByteArray keyword(destination->options[i].name);
        if (!describesTheQueue(keyword) && !isFixedByEveryPrint(QString::fromUtf8(keyword)) && !named(keyword))
            options.emplaceBack(keyword, QByteArray(destination->options[i].value));
    }
    return options;
}

std::vector<cups_option_t> optionList(const JobOptions &options)
{
    std::vector<cups_option_t> list;
    list.reserve(options.size());
    for (const auto &[keyword, value] : options)
        list.push_back({const_cast<char *>(keyword.constData()), const_cast<char *>(value.constData())});
    return list;
}

// Why the last request failed: the print system stopped answering, or the scheduler's own reason. A
// login that was refused or not given is told in the words of the login dialog, where the scheduler's
// reason would read "Unauthorized".
QString lastRefusal(const Libcups &cups, const Watch &watch)
{
    if (watch.stoppedAnswering())
        return QString::fromUtf8(printSystemStoppedAnswering);
    switch (cups.cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return QStringLiteral("bejelentkezés nélkül");
    default:
        return QString::fromUtf8(cups.cupsLastErrorString());
    }
}

std::optional<QString> sendJob(const Libcups &cups, const Watch &watch, const PrintJob &job)
{
    if (watch.unreachable())
        return QString::fromUtf8(printSystemUnreachable);
    const DestinationName name(job.printerName);
    const Destination destination = destinationNamed(cups, name);
    if (watch.stoppedAnswering())
        return QString::fromUtf8(printSystemStoppedAnswering);
    const JobOptions options = jobOptions(job, destination.get());
    std::vector<cups_option_t> list = optionList(options);
    const QByteArray &queue = name.queue;
    const QByteArray title = job.title.toUtf8();

    const int jobId =
        cups.cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(), int(list.size()), list.data());
    if (jobId == 0)
        return lastRefusal(cups, watch);
    // The scheduler types the document itself, as it does for a file handed over by name.
    const bool sent =
        cups.cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), jobId, title.constData(), CUPS_FORMAT_AUTO, 1)
            == HTTP_STATUS_CONTINUE
        && cups.cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.document.constData(), size_t(job.document.size()))
               == HTTP_STATUS_CONTINUE;
    if (sent && cups.cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) < IPP_STATUS_REDIRECTION_OTHER_SITE)
        return std::nullopt;
    const QString reason = lastRefusal(cups, watch);
    cups.cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), jobId, 0);
    return reason;
}

// "/printers/name" or "/classes/name" for a queue; the scheduler's own resources name no printer.
QString queueOf(const char *resource)
{
    const QString path = QString::fromUtf8(resource ? resource : "");
    for (const QLatin1StringView prefix : {QLatin1StringView("/printers/"), QLatin1StringView("/classes/")}) {
        if (path.startsWith(prefix))
            return path.mid(prefix.size()).section(u'?', 0, 0);
    }
    return {};
}

// A scheduler reached through its local socket is this computer's own.
QString serverOf(const Libcups &cups, http_t *http)
{
    char host[256] = {};
    if (!http || !cups.httpGetHostname(http, host, int(sizeof host)))
        return {};
    const QString name = QString::fromUtf8(host);
    return name.startsWith(u'/') || name == QLatin1String("localhost") ? QString() : name;
}

} // namespace

class CupsPrintSystem::Private
{
public:
    Private(AskForPrinterLogin askForLogin, std::chrono::milliseconds patience)
        : m_askForLogin(std::move(askForLogin))
    {
        m_patience.seconds = std::chrono::duration<double>(patience).count();
    }

    // Runs task(watch) on the print system's thread and returns its result.
    template<typename Task>
    auto ask(const Libcups &cups, Task &&task)
    {
        return m_thread.ask([&] {
            // CUPS asks for a password on the thread that sends the request.
            cups.cupsSetPasswordCB2(answerPasswordQuestion, this);
            m_patience.cups = &cups;
            const Watch watch(m_patience);
            return task(watch);
        });
    }

private:
    // The print system's question for a password, asked on its thread and answered by the windows'.
    // nullptr refuses.
    static const char *answerPasswordQuestion(const char * /*prompt*/, http_t *http, const char * /*method*/,
                                              const char *resource, void *system)
    {
        return static_cast<Private *>(system)->askForLogin(http, resource);
    }

    const char *askForLogin(http_t *http, const char *resource)
    {
        // CUPS keeps the password only until it has sent it; the next question overwrites it.
        m_password.fill('\0');
        m_password.clear();
        const Libcups &cups = *libcups();
        const PrinterLoginRequest request{queueOf(resource), serverOf(cups, http), QString::fromUtf8(cups.cupsUser())};
        std::optional<PrinterLogin> login;
        m_thread.askTheWindows([&] { login = m_askForLogin(request); });
        if (!login)
            return nullptr;
        cups.cupsSetUser(login->userName.toUtf8().constData());
        m_password = login->password.toUtf8();
        return m_password.constData();
    }

    AskForPrinterLogin m_askForLogin;
    QByteArray m_password;
    Patience m_patience;
    // Last, so that it stops before what its requests use goes.
    PrintSystemThread m_thread;
};

CupsPrintSystem::CupsPrintSystem(AskForPrinterLogin askForLogin, std::chrono::milliseconds patience)
    : d(std::make_unique<Private>(std::move(askForLogin), patience))
{
}

CupsPrintSystem::~CupsPrintSystem() = default;

InstalledPrinters CupsPrintSystem::printers()
{
    const Libcups *cups = libcups();
    if (!cups)
        return {};
    return d->ask(*cups, [cups](const Watch &watch) {
        InstalledPrinters installed;
        // A print system that cannot be reached has no printers to offer; one that stops answering is
        // a failure of its own.
        if (watch.unreachable())
            return installed;
        cups_dest_t *destinations = nullptr;
        const int count = cups->cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
        for (const cups_dest_t &destination : std::span(destinations, size_t(count))) {
            const QString name = printerNameOf(destination);
            const char *location =
                cups->cupsGetOption("printer-location", destination.num_options, destination.options);
            installed.printers.append({name, QString::fromUtf8(location)});
            if (destination.is_default)
                installed.defaultName = name;
        }
        cups->cupsFreeDests(count, destinations);
        if (watch.stoppedAnswering())
            throw Exception(QStringLiteral("A nyomtatók nem kérdezhetők le: %1.")
                                .arg(QString::fromUtf8(printSystemStoppedAnswering)));
        return installed;
    });
}

std::optional<QList<PrinterOption>> CupsPrintSystem::options(const QString &printerName)
{
    const Libcups *cups = libcups();
    if (!cups)
        return std::nullopt;
    return d->ask(*cups, [cups, &printerName](const Watch &watch) -> std::optional<QList<PrinterOption>> {
        if (watch.unreachable())
            return std::nullopt;
        const DestinationName name(printerName);
        const Destination destination = destinationNamed(*cups, name);
        if (watch.stoppedAnswering())
            return std::nullopt;
        return readQueueOptions(*cups, name.queue, destination.get());
    });
}

std::optional<QString> CupsPrintSystem::submit(const PrintJob &job)
{
    const Libcups *cups = libcups();
    if (!cups)
        return QStringLiteral("%1 nem tölthető be").arg(QLatin1StringView(LibcupsFileName));
    return d->ask(*cups, [cups, &job](const Watch &watch) { return sendJob(*cups, watch, job); });
}
