// Ending the program with input that was not saved: "Kilépés" and the window manager's Alt+F4 ask first,
// and only an answer that keeps or gives up the input ends the program. Alt+F4 is pressed through the X
// server, where openbox takes it and closes the active window, so the whole test runs again on a private
// X server under openbox.

#include "app/application.h"
#include "app/tform1.h"
#include "common/failure.h"
#include "tests/app/exitanswers.h"
#include "tests/support/privatexserver.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

using namespace exitanswers;

class TestExitQuestion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void unsavedInputIsAskedAbout_data();
    void unsavedInputIsAskedAbout();
    void nothingUnsavedEndsAtOnce_data();
    void nothingUnsavedEndsAtOnce();

private:
    int requestEnd(const QString &how, const QStringList &answers);
    void typeName();
    bool saved() const { return QFileInfo(m_folder->filePath(QStringLiteral("KRVR11007.txt"))).isFile(); }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<BoxAnswers> m_boxes;
    QStringList m_reported;
    failure::Reporter m_previousReporter;
};

void TestExitQuestion::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server with a window manager (Xvfb and openbox)");
}

void TestExitQuestion::init()
{
    m_reported.clear();
    m_previousReporter = failure::setReporter([this](const QString &message) { m_reported << message; });
    m_folder = std::make_unique<QTemporaryDir>();
    m_form = std::make_unique<TForm1>();
    m_form->setFillingFolder(m_folder->path());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestExitQuestion::cleanup()
{
    m_boxes.reset();
    m_form.reset();
    m_folder.reset();
    failure::setReporter(m_previousReporter);
}

void TestExitQuestion::typeName()
{
    auto *name = m_form->field<QLineEdit>(Field::TaxpayerName);
    QTest::mouseClick(name, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QTest::keyClicks(name, QStringLiteral("Minta Kft."));
}

// Asks the program to end, "Kilépés" from the keyboard (Alt+I) or the window manager's close (Alt+F4),
// and answers the boxes that open. Returns the program's exit code, or stillRunning.
int TestExitQuestion::requestEnd(const QString &how, const QStringList &answers)
{
    m_boxes = std::make_unique<BoxAnswers>(answers);
    QTimer::singleShot(0, m_form.get(), [how] {
        if (how == QLatin1String("Kilépés"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
        else
            XKeyboard().chord({altKey, f4Key});
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(hung); });
    watchdog.start(30000);
    return QCoreApplication::exec();
}

void TestExitQuestion::unsavedInputIsAskedAbout_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("answers"); // to the question, then to the password box
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("failed"); // the save failed, and its failure was reported

    for (const QString &how : {QStringLiteral("Kilépés"), QStringLiteral("Alt+F4")}) {
        const QByteArray prefix = how.toUtf8() + ", ";
        QTest::newRow(prefix + "Escape") << how << QStringList{"Escape"} << stillRunning << false << false;
        QTest::newRow(prefix + "Mégsem") << how << QStringList{"Stay"} << stillRunning << false << false;
        QTest::newRow(prefix + "the question closed by Alt+F4")
            << how << QStringList{"Alt+F4"} << stillRunning << false << false;
        QTest::newRow(prefix + "Kilépés mentés nélkül") << how << QStringList{"EndWithoutSaving"} << 0 << false
                                                        << false;
        QTest::newRow(prefix + "Mentés") << how << QStringList{"Save", "password"} << 0 << true << false;
        QTest::newRow(prefix + "Enter saves") << how << QStringList{"Enter", "password"} << 0 << true << false;
        QTest::newRow(prefix + "Mentés, password cancelled")
            << how << QStringList{"Save", "Escape"} << stillRunning << false << false;
        QTest::newRow(prefix + "Mentés, the save fails")
            << how << QStringList{"Save", "password"} << stillRunning << false << true;
    }
}

void TestExitQuestion::unsavedInputIsAskedAbout()
{
    QFETCH(QString, how);
    QFETCH(QStringList, answers);
    QFETCH(int, exitCode);
    QFETCH(bool, saved);
    QFETCH(bool, failed);
    if (failed) // where the filling would go stands a folder
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("KRVR11007.txt")));
    typeName();

    QCOMPARE(requestEnd(how, answers), exitCode);
    QCOMPARE(m_boxes->texts.value(0), question);
    QVERIFY2(m_boxes->unexpected.isEmpty(), qPrintable(m_boxes->unexpected.join(u'\n')));
    QCOMPARE(this->saved(), saved);
    QCOMPARE(m_reported.size(), failed ? 1 : 0);
    QCOMPARE(m_form->hasUnsavedChanges(), !saved);
    if (exitCode == stillRunning) {
        QVERIFY(m_form->isVisible());
        QCOMPARE(m_form->field<QLineEdit>(Field::TaxpayerName)->text(), QStringLiteral("Minta Kft."));
    } else if (how == QLatin1String("Alt+F4")) {
        QVERIFY(!m_form->isVisible());
    }
}

void TestExitQuestion::nothingUnsavedEndsAtOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    for (const QString &how : {QStringLiteral("Kilépés"), QStringLiteral("Alt+F4")}) {
        const QByteArray prefix = how.toUtf8() + ", ";
        QTest::newRow(prefix + "nothing typed") << how << "";
        QTest::newRow(prefix + "typed and saved") << how << "save";
        QTest::newRow(prefix + "typed and taken back") << how << "undo";
    }
}

void TestExitQuestion::nothingUnsavedEndsAtOnce()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    if (!before.isEmpty())
        typeName();
    if (before == QLatin1String("save")) {
        BoxAnswers passwordBox({QStringLiteral("password")});
        m_form->field<QAction>(QStringLiteral("Kitltsmentse1"))->trigger();
        QVERIFY(saved());
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        // The keys go to the focus, which must be back in the window, not in the closing password box.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == m_form.get());
    } else if (before == QLatin1String("undo")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_form->field<QLineEdit>(Field::TaxpayerName)->text(), QString());
    }

    QCOMPARE(requestEnd(how, {}), 0);
    QVERIFY2(m_boxes->unexpected.isEmpty(), qPrintable(m_boxes->unexpected.join(u'\n')));
}

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    if (!PrivateXServer::isHosting()) {
        PrivateXServer server;
        if (server.started())
            return server.runWholeTest(QCoreApplication::arguments());
        qWarning("%s", server.failure().constData());
    }
    TestExitQuestion test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exitquestion.moc"
