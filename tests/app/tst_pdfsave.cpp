/*
 * Drives the real window's save-to-PDF command end to end. Each test gets a freshly shown window
 * whose declaration holds a taxpayer name and a 2024 period, plus one temporary folder that all
 * tests share. saveAs triggers the command and answers its file dialog, and the replace question
 * if asked, through whenModalOpens handlers registered before the trigger. It records what the
 * dialog proposed and what the question said. The full-disk case swaps in a collecting failure
 * reporter and a file size limit, and both are undone when their scopes end.
 */
#include "app/tform1.h"
#include "common/failure.h"
#include "common/regionalsettings.h"
#include "dialogs/messageform.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/whenmodalopens.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Object name by which the tests find the command, both through findChild and as the default
// action of the menu bar's corner button.
const QString commandName = QStringLiteral("MentsPDFbe1");

// A file that cannot be opened reads as an empty array, so the startsWith and equality checks fail
// instead of erroring.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return only from this helper on failure; the failure is recorded, but the
// calling test goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Counts the file dialogs that open while it lives, and closes each at once.
class FileDialogWatch : public QObject
{
public:
    // Installed on the application, so it also sees dialogs created after it; the destructor stops
    // the counting when it leaves scope.
    FileDialogWatch() { qApp->installEventFilter(this); }
    ~FileDialogWatch() override { qApp->removeEventFilter(this); }

    // Counts Show events, so a dialog shown twice counts twice.
    int opened = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The reject is queued, so it runs from the event loop after the show rather than inside
        // the filter; returning false lets every event pass on unchanged.
        if (auto *dialog = qobject_cast<QFileDialog *>(watched); dialog && event->type() == QEvent::Show) {
            ++opened;
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

// "Mentés PDF-be..." in the real window, with no print system to reach: the file dialog, the name it
// proposes and the one it writes, the question before replacing, and a disk that fills up.
class TestPdfSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandSitsBesideTheFourWithItsShortcut();
    void dialogProposesTheTaxpayerAndYearAndPdfIsAdded();
    void replacingAFileAsksFirst_data();
    void replacingAFileAsksFirst();
    void fixInTheProblemListAsksForNoFile();
    void fullDiskReportsAndKeepsThePreviousFile();

private:
    // Triggers the command, answers its file dialog with the path typed into it, and the question
    // before replacing with the button named, if it comes. The dialog's proposal is kept.
    void saveAs(const QString &typedPath, const QString &replaceAnswer = QString());

    // Held by pointer so init builds a new window for each test and cleanup destroys it.
    std::unique_ptr<TForm1> m_form;
    // Lives as long as the test object, so files from earlier tests stay; each test uses its own
    // file name.
    QTemporaryDir m_folder;
    // Full path the dialog offered: its directory joined with the text of its name field, taken
    // before the test overwrites it.
    QString m_proposed;
    QString m_question;
};

void TestPdfSave::initTestCase()
{
    // No print system: the command must need none.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    // Qt's test mode points the standard locations at test directories, which the proposal test
    // compares against.
    QStandardPaths::setTestModeEnabled(true);
    Regional::instance().setSettings(RegionalSettings());
}

void TestPdfSave::init()
{
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    Declaration declaration = m_form->declaration();
    declaration.setText(Field::TaxpayerName, QStringLiteral("Minta Kft"));
    declaration.setDate(Field::PeriodStart, QDate(2024, 1, 1));
    declaration.setDate(Field::PeriodEnd, QDate(2024, 12, 31));
    // The name "Minta Kft" and the 2024 period are what the proposal test expects back as "Minta
    // Kft 2024.pdf".
    m_form->setDeclaration(declaration);
    // Cleared so a test where no dialog or question appears reads nothing left from an earlier
    // test.
    m_proposed.clear();
    m_question.clear();
}

void TestPdfSave::cleanup()
{
    m_form.reset();
}

void TestPdfSave::saveAs(const QString &typedPath, const QString &replaceAnswer)
{
    // The dialog is modal, so the handler must be waiting before the trigger, which returns only
    // after the dialog and the save are done.
    whenModalOpens<QFileDialog>([this, typedPath, replaceAnswer](QFileDialog *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        m_proposed = QDir(dialog->directory()).filePath(name->text());
        if (!replaceAnswer.isEmpty()) {
            // Registered before accept, so it is already waiting if accepting brings up the
            // replace question.
            whenModalOpens<MessDlgs::TMessageForm>([this, replaceAnswer](MessDlgs::TMessageForm *box) {
                m_question = box->findChild<QLabel *>(QStringLiteral("Message"))->text();
                box->findChild<QPushButton *>(replaceAnswer)->click();
            });
        }
        name->setText(typedPath);
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog checks the name on accepting
    });
    m_form->findChild<QAction *>(commandName)->trigger();
}

void TestPdfSave::commandSitsBesideTheFourWithItsShortcut()
{
    QMenuBar *menu = m_form->menuBar();
    // Four menus and no fifth: the command sits in the corner widget, not among the menus.
    QCOMPARE(menu->actions().size(), 4);
    auto *button = qobject_cast<QToolButton *>(menu->cornerWidget(Qt::TopRightCorner));
    QVERIFY(button);
    QAction *command = button->defaultAction();
    QCOMPARE(command->objectName(), commandName);
    QCOMPARE(command->text(), QStringLiteral("Mentés PDF-be..."));
    QCOMPARE(command->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    QVERIFY(button->isVisible());

    // The shortcut reaches it from a field.
    bool opened = false;
    whenModalOpens<QFileDialog>([&opened](QFileDialog *dialog) {
        opened = true;
        dialog->reject();
    });
    m_form->field(Field::TaxpayerName)->setFocus();
    // The key goes to the focused field, so the shortcut must reach the command from there, not
    // only from the window.
    QTest::keyClick(m_form->field(Field::TaxpayerName), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(opened);
}

void TestPdfSave::dialogProposesTheTaxpayerAndYearAndPdfIsAdded()
{
    const QString typed = m_folder.filePath(QStringLiteral("bevallas"));
    saveAs(typed);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Taxpayer "Minta Kft" plus year 2024 plus the extension gives "Minta Kft 2024.pdf".
    QCOMPARE(QFileInfo(m_proposed).fileName(), QStringLiteral("Minta Kft 2024.pdf"));
    QVERIFY2(m_proposed.startsWith(documents) || m_proposed.startsWith(QDir::homePath()), qPrintable(m_proposed));
    QVERIFY(fileContent(typed + QStringLiteral(".pdf")).startsWith("%PDF-1.4"));
    // Typed as "bevallas", the document lands in "bevallas.pdf" and nothing is written under the
    // bare name.
    QVERIFY(!QFileInfo::exists(typed));
}

void TestPdfSave::replacingAFileAsksFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("replaced");
    // The answers are object names of the question's buttons; the row tags are the button
    // captions.
    QTest::newRow("Igen") << "Yes" << true;
    QTest::newRow("Nem") << "No" << false;
}

void TestPdfSave::replacingAFileAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    const QString target = m_folder.filePath(QStringLiteral("meglevo.pdf"));
    writeFile(target, "elozo");
    // Typed without its extension: the question names the file that is replaced.
    saveAs(m_folder.filePath(QStringLiteral("meglevo")), answer);
    QVERIFY2(m_question.contains(QStringLiteral("meglevo.pdf")), qPrintable(m_question));
    QCOMPARE(fileContent(target).startsWith("%PDF-1.4"), replaced);
    // "Yes" must leave a PDF header in the file; "No" must leave the earlier content "elozo"
    // untouched.
    QCOMPARE(fileContent(target) == "elozo", !replaced);
}

void TestPdfSave::fixInTheProblemListAsksForNoFile()
{
    Declaration declaration = m_form->declaration();
    // This tax number makes the command list problems first; choosing Fix must end the command
    // before any file dialog opens.
    declaration.setText(Field::TaxNumber, QStringLiteral("12345678-9-99"));
    m_form->setDeclaration(declaration);
    QString listed;
    whenModalOpens<MessDlgs::TMessageForm>([&listed](MessDlgs::TMessageForm *box) {
        listed = box->findChild<QLabel *>(QStringLiteral("Message"))->text();
        box->findChild<QPushButton *>(QStringLiteral("Fix"))->click();
    });
    const FileDialogWatch fileDialogs;
    m_form->findChild<QAction *>(commandName)->trigger();
    QVERIFY2(!listed.isEmpty(), "no problem list");
    QCOMPARE(fileDialogs.opened, 0);
}

void TestPdfSave::fullDiskReportsAndKeepsThePreviousFile()
{
    const QString target = m_folder.filePath(QStringLiteral("tele.pdf"));
    writeFile(target, "elozo");
    QStringList reported;
    // setReporter hands back the previous reporter; the scope guard restores it even when a check
    // returns early.
    const failure::Reporter realReporter = failure::setReporter([&reported](const QString &message) { reported << message; });
    const auto restore = qScopeGuard([&] { failure::setReporter(realReporter); });
    {
        // Room for the previous file and the dialog's settings, not for the document.
        const FileSizeLimit fullDisk(4096);
        // The limit holds only inside this block, so the reads below run without it.
        QVERIFY(fullDisk.isSet());
        saveAs(target, QStringLiteral("Yes"));
    }
    QCOMPARE(reported.size(), 1);
    QVERIFY2(reported.first().contains(QDir::toNativeSeparators(target)), qPrintable(reported.first()));
    QCOMPARE(fileContent(target), QByteArray("elozo"));
    // Only the target may remain, hidden files included, so nothing partly written is left beside
    // it.
    QCOMPARE(QDir(m_folder.path()).entryList({QStringLiteral("*tele*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("tele.pdf")});
}

QTEST_MAIN(TestPdfSave)
#include "tst_pdfsave.moc"
