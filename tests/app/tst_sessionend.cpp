// The desktop session ending, a log-out, while the declaration holds input that was not saved. The program
// hears of it through Qt's session manager, which speaks the X session management protocol (XSMP); here
// the test is the session manager. It starts the window in a child on a private X server, announces the
// end of the session once the child has typed, and reads what the program answers: whether it asked for
// the user's attention first, so that the log-out waited, and whether it cancelled the log-out.

#include "app/application.h"
#include "app/tform1.h"
#include "tests/app/exitanswers.h"
#include "tests/support/privatexserver.h"

#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

using namespace exitanswers;

namespace {

// What the child prints once it has typed, for the session to end.
const QByteArray readyLine = "krv-typed";

// A session manager for one client, run by the parent's event loop.
class SessionManager : public QObject
{
public:
    SessionManager()
    {
        // ICE writes to the client's socket, which the client may have closed as it ended.
        std::signal(SIGPIPE, SIG_IGN);
        IceSetIOErrorHandler([](IceConn) {});
        SmsSetErrorHandler([](SmsConn, Bool, int, unsigned long, int, int, SmPointer) {});
        char error[256] = {};
        if (!SmsInitialize("krv-test", "1", newClient, this, [](char *) -> Bool { return True; }, sizeof error,
                           error)) {
            m_failure = QString::fromLocal8Bit(error);
            return;
        }
        int count = 0;
        IceListenObj *listeners = nullptr;
        if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
            m_failure = QString::fromLocal8Bit(error);
            return;
        }
        // Only the local socket: nothing of the test listens on the network.
        for (int index = 0; index < count; ++index) {
            char *address = IceGetListenConnectionString(listeners[index]);
            const QString id = QString::fromLocal8Bit(address);
            std::free(address);
            if (!id.startsWith(QLatin1String("local/")))
                continue;
            IceSetHostBasedAuthProc(listeners[index], [](char *) -> Bool { return True; });
            m_networkIds << id;
            auto *incoming = new QSocketNotifier(IceGetListenConnectionNumber(listeners[index]),
                                                 QSocketNotifier::Read, this);
            const IceListenObj listener = listeners[index];
            connect(incoming, &QSocketNotifier::activated, this, [this, listener] { accept(listener); });
        }
        m_listeners = listeners;
        m_listenerCount = count;
        if (m_networkIds.isEmpty())
            m_failure = QStringLiteral("no local socket to listen on");
    }

    ~SessionManager() override
    {
        if (m_connection)
            IceCloseConnection(m_connection);
        if (m_listeners)
            IceFreeListenObjs(m_listenerCount, m_listeners);
    }

    // Why it does not listen; empty when it does.
    QString failure() const { return m_failure; }
    QString networkIds() const { return m_networkIds.join(u','); }
    bool clientRegistered() const { return m_registered; }

    // A log-out: the client is to save its data, may interact with the user, and is told to end afterwards
    // unless it cancels.
    void endSession() { SmsSaveYourself(m_client, SmSaveBoth, True, SmInteractStyleAny, False); }

    bool interactionRequested = false;
    std::optional<bool> shutdownCancelled; // as the client reported when its interaction was done
    std::optional<bool> saveSucceeded;     // as the client reported when it had saved
    bool toldToDie = false;

private:
    void accept(IceListenObj listener)
    {
        IceAcceptStatus status;
        const IceConn connection = IceAcceptConnection(listener, &status);
        if (!connection)
            return;
        m_connection = connection;
        auto *messages = new QSocketNotifier(IceConnectionNumber(connection), QSocketNotifier::Read, this);
        connect(messages, &QSocketNotifier::activated, this, [this, messages] {
            if (IceProcessMessages(m_connection, nullptr, nullptr) == IceProcessMessagesIOError) {
                messages->setEnabled(false);
                IceCloseConnection(m_connection);
                m_connection = nullptr;
            }
        });
    }

    static SessionManager *of(SmPointer data) { return static_cast<SessionManager *>(data); }

    static Status newClient(SmsConn client, SmPointer data, unsigned long *mask, SmsCallbacks *callbacks, char **)
    {
        of(data)->m_client = client;
        *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
              | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
              | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
              | SmsGetPropertiesProcMask;
        callbacks->register_client = {[](SmsConn client, SmPointer data, char *previousId) -> Status {
                                          std::free(previousId);
                                          of(data)->m_registered = true;
                                          // The reply copies the identifier, which stays ours to free.
                                          char *id = SmsGenerateClientID(client);
                                          const Status replied = SmsRegisterClientReply(client, id);
                                          std::free(id);
                                          return replied;
                                      },
                                      data};
        callbacks->interact_request = {[](SmsConn client, SmPointer data, int) {
                                           of(data)->interactionRequested = true;
                                           SmsInteract(client);
                                       },
                                       data};
        callbacks->interact_done = {
            [](SmsConn, SmPointer data, Bool cancel) { of(data)->shutdownCancelled = cancel; }, data};
        callbacks->save_yourself_request = {[](SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}, data};
        callbacks->save_yourself_phase2_request = {[](SmsConn client, SmPointer) { SmsSaveYourselfPhase2(client); },
                                                   data};
        callbacks->save_yourself_done = {[](SmsConn client, SmPointer data, Bool success) {
                                             SessionManager *manager = of(data);
                                             manager->saveSucceeded = success;
                                             if (manager->shutdownCancelled.value_or(false)) {
                                                 SmsShutdownCancelled(client);
                                             } else {
                                                 manager->toldToDie = true;
                                                 SmsDie(client);
                                             }
                                         },
                                         data};
        callbacks->close_connection = {[](SmsConn client, SmPointer data, int count, char **reasons) {
                                           SmFreeReasons(count, reasons);
                                           SmsCleanUp(client);
                                           of(data)->m_client = nullptr;
                                       },
                                       data};
        callbacks->set_properties = {[](SmsConn, SmPointer, int count, SmProp **properties) {
                                         for (int index = 0; index < count; ++index)
                                             SmFreeProperty(properties[index]);
                                         std::free(properties);
                                     },
                                     data};
        callbacks->delete_properties = {[](SmsConn, SmPointer, int count, char **names) {
                                            for (int index = 0; index < count; ++index)
                                                std::free(names[index]);
                                            std::free(names);
                                        },
                                        data};
        callbacks->get_properties = {[](SmsConn client, SmPointer) { SmsReturnProperties(client, 0, nullptr); },
                                     data};
        return 1;
    }

    QString m_failure;
    QStringList m_networkIds;
    IceListenObj *m_listeners = nullptr;
    int m_listenerCount = 0;
    IceConn m_connection = nullptr;
    SmsConn m_client = nullptr;
    bool m_registered = false;
};

} // namespace

class TestSessionEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void logOutWaitsForTheAnswer_data();
    void logOutWaitsForTheAnswer();

private:
    void runInChild();
};

void TestSessionEnd::logOutWaitsForTheAnswer_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QStringList>("answers"); // to the question, then to the password box
    QTest::addColumn<bool>("cancelled");      // the log-out
    QTest::addColumn<bool>("saved");

    QTest::newRow("Mégsem") << true << QStringList{"Stay"} << true << false;
    QTest::newRow("Escape") << true << QStringList{"Escape"} << true << false;
    QTest::newRow("Kilépés mentés nélkül") << true << QStringList{"EndWithoutSaving"} << false << false;
    QTest::newRow("Mentés") << true << QStringList{"Save", "password"} << false << true;
    QTest::newRow("Mentés, password cancelled") << true << QStringList{"Save", "Escape"} << true << false;
    QTest::newRow("nothing typed") << false << QStringList{} << false << false;
}

// The child: the window, typed into or not, while the session ends. A log-out that goes on ends the
// program without a second question; one cancelled leaves it running, with the typing.
void TestSessionEnd::runInChild()
{
    QFETCH(bool, typed);
    QFETCH(QStringList, answers);
    QFETCH(bool, cancelled);
    QFETCH(bool, saved);
    QTemporaryDir folder;
    TForm1 form;
    form.setFillingFolder(folder.path());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *name = form.field<QLineEdit>(Field::TaxpayerName);
    if (typed) {
        QTest::mouseClick(name, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), name);
        QTest::keyClicks(name, QStringLiteral("Minta Kft."));
    }

    BoxAnswers boxes(answers);
    QTimer::singleShot(0, [] {
        std::printf("%s\n", readyLine.constData());
        std::fflush(stdout);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(hung); });
    watchdog.start(30000);
    const int exitCode = QCoreApplication::exec();

    QCOMPARE(exitCode, cancelled ? stillRunning : 0);
    QCOMPARE(boxes.texts.value(0), typed ? question : QString());
    QVERIFY2(boxes.unexpected.isEmpty(), qPrintable(boxes.unexpected.join(u'\n')));
    QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("KRVR11007.txt"))).isFile(), saved);
    QCOMPARE(form.isVisible(), cancelled);
    QCOMPARE(name->text(), typed ? QStringLiteral("Minta Kft.") : QString());
}

void TestSessionEnd::logOutWaitsForTheAnswer()
{
    if (PrivateXServer::isHosting()) {
        runInChild();
        return;
    }
    QFETCH(bool, typed);
    QFETCH(bool, cancelled);
    SessionManager manager;
    if (!manager.failure().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no session manager: ") + manager.failure()));
    PrivateXServer server;
    if (!server.started())
        QSKIP(server.failure().constData());

    QProcessEnvironment environment = server.environment();
    environment.insert(QStringLiteral("SESSION_MANAGER"), manager.networkIds());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromUtf8(QTest::currentTestFunction() + QByteArray(":") + QTest::currentDataTag())});
    QByteArray output;
    connect(&child, &QProcess::readyRead, [&child, &output] { output += child.readAll(); });
    QVERIFY2(QTest::qWaitFor([&] { return output.contains(readyLine) || child.state() == QProcess::NotRunning; },
                             childtestrun::functionTimeout),
             output.constData());
    QVERIFY2(child.state() == QProcess::Running && manager.clientRegistered(), output.constData());

    manager.endSession();
    QVERIFY(QTest::qWaitFor([&child] { return child.state() == QProcess::NotRunning; }, childtestrun::functionTimeout));
    output += child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : TestSessionEnd::logOutWaitsForTheAnswer("), output.constData());

    // Input at stake: the program held the log-out while the user answered.
    QCOMPARE(manager.interactionRequested, typed);
    QCOMPARE(manager.shutdownCancelled.value_or(false), cancelled);
    QCOMPARE(manager.saveSucceeded, std::optional<bool>(!cancelled));
    QCOMPARE(manager.toldToDie, !cancelled);
}

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    TestSessionEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sessionend.moc"
