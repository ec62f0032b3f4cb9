/*
 * Checks saving and loading a filling end to end: the plaintext lines fillingformat builds and
 * parses, saveddate's date parsing, and SavedFilling's encrypted file in a fresh temporary folder
 * for each test. initTestCase replaces the password box and the message box with seams. A test
 * queues its password answers in m_answers and reads back every shown dialog from m_dialogs. A few
 * tests take the seams out and drive the real dialogs with DialogDriver or whenModalOpens. Saves
 * that need limits a process cannot set on itself run in the SAVE_FILLING_CHILD program through
 * saveInChild; those tests check its exit code and output.
 */
#include "common/exception.h"
#include "common/regionalsettings.h"
#include "common/windows1250.h"
#include "dialogs/dialogs.h"
#include "form/declaration.h"
#include "storage/cipher/lbrijndael.h"
#include "storage/fillingformat.h"
#include "storage/saveddate.h"
#include "storage/savedfilling.h"
#include "tests/support/whenmodalopens.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <cstring>
#include <functional>
#include <thread>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The worked example: a typical filling with an empty-valued field left out wherever one occurs.
Declaration workedExample()
{
    // Fields not set here keep the defaults of a new Declaration. That is why workedExampleBytes
    // still carries PBNumEdit4_0, PBNumEdit6_2100, PBNumEdit7_0, LMDRadioGroup7_0, the three dates
    // and CheckBox1_1, exactly as the untouched declaration's lines do.
    Declaration declaration;
    // The order of these calls does not matter, because lines come out in component order.
    // Headcount "12" lands as PBNumEdit5_12 after PBNumEdit6, and MunicipalHeadcount "10" lands as
    // PBNumEdit2_10 near the top.
    declaration.setText(Field::Headcount, QStringLiteral("12"));
    declaration.setText(Field::MunicipalHeadcount, QStringLiteral("10"));
    declaration.setText(Field::Advance, QStringLiteral("15000"));
    declaration.setText(Field::TaxpayerName, QStringLiteral("Minta Kft."));
    declaration.setText(Field::TaxIdentificationNumber, QStringLiteral("1234567890"));
    declaration.setText(Field::TaxNumber, QStringLiteral("12345678-2-13"));
    declaration.setText(Field::StatisticalCode, QStringLiteral("12345678-1234-123-12"));
    declaration.setText(Field::BankAccount, QStringLiteral("11111111-22222222-33333333"));
    declaration.setText(Field::SeatPostcode, QStringLiteral("1234"));
    declaration.setText(Field::SeatCity, QStringLiteral("Kerekrév"));
    declaration.setText(Field::SeatStreetName, QStringLiteral("Fő"));
    declaration.setText(Field::SeatStreetKind, QStringLiteral("utca"));
    declaration.setText(Field::SeatHouseNumber, QStringLiteral("12"));
    // Only the mailing postcode is given, as LMDMaskEdit33_4321. The text fields left empty here
    // get no line at all, just as Edit2 is missing from the untouched declaration's lines.
    declaration.setText(Field::MailingPostcode, QStringLiteral("4321"));
    return declaration;
}

// The Windows-1250 bytes of the worked example's plaintext: "ő" is 0xF5, "ó" 0xF3, "é" 0xE9.
const QByteArray workedExampleBytes = "k\xF5" "farag\xF3" "k\r\n"
                                      "PBNumEdit2_10\r\n"
                                      "PBNumEdit4_0\r\n"
                                      "PBNumEdit6_2100\r\n"
                                      "PBNumEdit5_12\r\n"
                                      "PBNumEdit1_15000\r\n"
                                      "PBNumEdit7_0\r\n"
                                      "LMDRadioGroup7_0\r\n"
                                      "DateTimePicker3_2010.01.01.\r\n"
                                      "DateTimePicker4_2010.12.31.\r\n"
                                      "Edit2_Minta Kft.\r\n"
                                      "DateTimePicker6_2011.02.02.\r\n"
                                      "LMDMaskEdit3_1234567890\r\n"
                                      "LMDMaskEdit2_12345678-2-13\r\n"
                                      "LMDMaskEdit1_12345678-1234-123-12\r\n"
                                      "LMDMaskEdit31_11111111-22222222-33333333\r\n"
                                      "LMDMaskEdit32_1234\r\n"
                                      "Edit75_Kerekr\xE9v\r\n"
                                      "Edit76_F\xF5\r\n"
                                      "Edit77_utca\r\n"
                                      "Edit78_12\r\n"
                                      "LMDMaskEdit33_4321\r\n"
                                      "CheckBox1_1\r\n";

// A declaration whose every text reads "régi", so that a load that sets a text shows, even when it sets
// it empty, and a computed result that a load must not set shows as well.
Declaration everyTextOld()
{
    Declaration declaration;
    // Catalogue rows whose field is Field::None have no value in a Declaration, so only rows with
    // a real field get the text.
    for (const CatalogueRow &row : catalogue()) {
        if (row.field != Field::None)
            declaration.setText(row.field, QStringLiteral("régi"));
    }
    // The untouched declaration saves CheckBox1_1, so its default is ticked. Clearing it here lets
    // a loaded "checkbox1_1" show up as a change, while a loaded "CheckBox1_0" shows none.
    declaration.setChecked(Field::PrivateIndividual, false);
    return declaration;
}

// How a field's value reads in a table row: "Name=value", the name spelled as the window spells it.
QString describe(const CatalogueRow &row, const FieldValue &value)
{
    // Each kind is shown by the part of FieldValue it uses. A DateTimePicker6 holding 4 March 1999
    // reads "DateTimePicker6=1999-03-04", a radio group shows its option index, and a check box
    // shows "checked" or "cleared".
    QString text = value.text;
    if (row.kind == ComponentKind::TDateTimePicker)
        text = value.date.toString(Qt::ISODate);
    else if (row.kind == ComponentKind::TLMDRadioGroup)
        text = QString::number(value.optionIndex);
    else if (row.kind == ComponentKind::TCheckBox)
        text = value.checked ? QStringLiteral("checked") : QStringLiteral("cleared");
    // The name comes from the catalogue row, not from the loaded line. So a line spelled
    // "eDIT2_Minta" still reads "Edit2=Minta" in the comparison.
    return QString::fromLatin1(row.name) + u'=' + text;
}

// The fields that hold another value after than before, in component order.
QStringList changedFields(const Declaration &before, const Declaration &after)
{
    // Whole FieldValues are compared with !=, so a change in text, date, option index or tick
    // counts alike. The list follows catalogue order, so expected lists must too.
    QStringList changes;
    for (const CatalogueRow &row : catalogue()) {
        if (row.field != Field::None && after.value(row.field) != before.value(row.field))
            changes.append(describe(row, after.value(row.field)));
    }
    return changes;
}

QString encrypted(const QString &password, const QString &plaintext)
{
    // A fresh cipher for each call, keyed from the password alone. The result does not depend on
    // m_cipher or on any earlier call.
    TLbRijndael cipher;
    cipher.DeriveKey(password);
    return cipher.EncryptText(plaintext);
}

QString decrypted(const QString &password, const QByteArray &fileContent)
{
    // The file bytes are read as Latin-1, one character per byte, undoing the toLatin1 that
    // fileFor applies to the encrypted text.
    TLbRijndael cipher;
    cipher.DeriveKey(password);
    return cipher.DecryptText(QString::fromLatin1(fileContent));
}

QByteArray fileFor(const QString &password, const QStringList &fieldLines)
{
    // Builds what a save would write for arbitrary field lines, marker line first. Tests use it
    // for content a save cannot produce, such as bad dates or oversized fillings. joinLines ends
    // every line with CR LF, the last one included, as the final "CheckBox1_1\r\n" of
    // workedExampleBytes shows.
    return encrypted(password, fillingformat::joinLines(QStringList{fillingformat::markerLine()} + fieldLines))
        .toLatin1();
}

// Answers the real modal dialogs as they open, in turn. A dialog beyond the answers is rejected and
// recorded, so a test never hangs on one.
class DialogDriver : public QObject
{
public:
    using Answer = std::function<void(QDialog *dialog)>;

    // The timer fires inside the nested event loop a modal dialog runs. So the driver answers a
    // dialog while the save or load that opened it is still blocked.
    explicit DialogDriver(QList<Answer> answers)
        : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogDriver::answerNewDialog);
        // Every 10 ms the timer looks for a new modal dialog, so answers follow the order in which
        // dialogs appear.
        m_timer.start(10);
    }

    // Window titles of the dialogs that came after the last answer was used. Each of them has been
    // rejected.
    QStringList unexpectedDialogs;

private:
    void answerNewDialog()
    {
        // activeModalWidget may be no dialog, or nothing at all. The cast then gives null and this
        // tick does nothing.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A dialog still closing after its answer stays modal for a few ticks. Remembering it
        // prevents answering it twice. QPointer turns null once the dialog is destroyed, so a
        // later dialog is never mistaken for it.
        if (!dialog || dialog == m_answered)
            return;
        m_answered = dialog;
        if (m_answers.isEmpty()) {
            unexpectedDialogs.append(dialog->windowTitle());
            dialog->reject();
            return;
        }
        // Answers are used up in order, one per new dialog. Their order in the constructor must
        // match the order in which the code under test opens dialogs.
        m_answers.takeFirst()(dialog);
    }

    QList<Answer> m_answers;
    QPointer<QDialog> m_answered;
    QTimer m_timer;
};

// Types the password into the input box and presses OK, noting the box's title.
DialogDriver::Answer typePassword(QStringList &seen, const QString &password)
{
    // seen is captured by reference, so the list must outlive the driver. The edit and the button
    // are looked up by the object names "Edit" and "OK". Without them the dialog is rejected, so
    // the test fails on a missing result instead of hanging.
    return [&seen, password](QDialog *dialog) {
        seen.append(dialog->windowTitle());
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("Edit"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("OK"));
        if (!edit || !ok) {
            dialog->reject();
            return;
        }
        // Key events that carry the text, since QTest only clicks ASCII keys by name.
        for (QChar character : password) {
            // One key event per character, with the character as the event's text. This lets
            // non-ASCII passwords such as "jelszó" reach the line edit.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(edit, &press);
        }
        QTest::mouseClick(ok, Qt::LeftButton);
    };
}

// Presses OK on a message box, noting its message.
DialogDriver::Answer acknowledge(QStringList &seen)
{
    return [&seen](QDialog *dialog) {
        // A box without a "Message" label is recorded as "(no message)", so the comparison of seen
        // shows the mismatch.
        auto *message = dialog->findChild<QLabel *>(QStringLiteral("Message"));
        seen.append(message ? message->text() : QStringLiteral("(no message)"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("OK"));
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            dialog->reject();
    };
}

// Cancels the dialog as a user does: with its Cancel button, the Escape key or its close box.
DialogDriver::Answer cancelWith(QStringList &seen, const QString &how)
{
    // Records the title first, so the test can check that the password box was shown whichever way
    // it was dismissed.
    return [&seen, how](QDialog *dialog) {
        seen.append(dialog->windowTitle());
        if (how == QLatin1String("Cancel")) {
            if (auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("Cancel")))
                QTest::mouseClick(cancel, Qt::LeftButton);
            else
                dialog->accept(); // no Cancel button: the load goes on, and the test fails on it
        } else if (how == QLatin1String("Escape")) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            // close() sends the dialog a close event, as the close box of the window frame does.
            dialog->close();
        }
    };
}

struct ChildResult
{
    // Stays -1 with empty output when the child ran longer than 30 s or crashed, so every check of
    // the exit code fails.
    int exitCode = -1;
    QString output;
};

// Saves a filling holding the text in Edit2 from a process of its own, under the given limits.
ChildResult saveInChild(const QString &folder, const QString &password, const QString &text,
                        const QStringList &limits)
{
    QProcess child;
    // The child gets the folder, the password and the Edit2 text, then the limit options. Options
    // used by the tests are "--file-size-limit=N", "--as-user=65534" and "--refuse-file-modes".
    // Its standard output is the result message, compared exactly.
    child.start(QString::fromUtf8(SAVE_FILLING_CHILD), QStringList{folder, password, text} + limits);
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit)
        return {};
    return {child.exitCode(), QString::fromUtf8(child.readAllStandardOutput())};
}

struct stat fileStatus(const QString &path)
{
    // Zero-filled, and the return value of stat is not checked. A path that cannot be stat'ed
    // therefore reads as inode 0 and mode 0.
    struct stat status = {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

QStringList folderEntries(const QString &folder)
{
    // Hidden entries are included, so a temporary file starting with a dot would still show.
    // Entries are sorted by name, so expected lists must be sorted too.
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
}

} // namespace

// QtTest runs these private slots in declaration order. Each runs between init, which gives it a
// new temporary folder, a default Declaration, no queued answers and English dialogs, and cleanup,
// which fails it when a queued password answer was never asked for. initTestCase installs the
// dialog seams once for the whole run.
class TestSavedFilling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void workedExampleHasExactPlaintext();
    void untouchedDeclarationSavesSixteenFieldLinesAndTheCheckBox();
    void valueLinesStayWithTheirField_data();
    void valueLinesStayWithTheirField();
    void splitLines_data();
    void splitLines();
    void loadedDeclaration_data();
    void loadedDeclaration();
    void badValueFailsWholeLoad_data();
    void badValueFailsWholeLoad();

    void savedFileDecryptsToPlaintext();
    void saveAndLoadRoundTrip();
    void emptyPasswordRoundTrip();
    void cancelledSaveKeepsPreviousFile();
    void wrongPasswordChangesNothing();
    void missingFileAsksPasswordFirst();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
    void markerOnlyFileChangesNoField();
    void lineEndAfterBase64IsTolerated();
    void unwritableTargetReportsFullPath_data();
    void unwritableTargetReportsFullPath();
    void objectThatIsNoFileIsRefusedWithoutWaiting_data();
    void objectThatIsNoFileIsRefusedWithoutWaiting();
    void linkToAFileOrToNothingIsSavedThrough();
    void realDialogsAskAndReport();

    void fullDiskKeepsPreviousFile_data();
    void fullDiskKeepsPreviousFile();
    void fullFileSystemKeepsPreviousFile();
    void readOnlyFileSystemIsNamedAsTheCause();
    void fileCutShortLoadsNothing();
    void savedDatesComeBackUnchanged_data();
    void savedDatesComeBackUnchanged();
    void twoDigitYearsLoadInTheirCentury_data();
    void twoDigitYearsLoadInTheirCentury();
    void cancelledLoadReadsNothing();
    void realPasswordBoxCancelsLoad_data();
    void realPasswordBoxCancelsLoad();
    void oversizedFileRefusedAtOnce_data();
    void oversizedFileRefusedAtOnce();
    void saveRefusesAFillingTooLargeToLoad();
    void longValueQuotedShort_data();
    void longValueQuotedShort();
    void unwritableFolderWritesTheFileInPlace_data();
    void unwritableFolderWritesTheFileInPlace();
    void fullDiskPutsBackTheFileWrittenInPlace();
    void newFileIsForItsOwnerOnly();
    void fileSystemWithoutModesStillSaves_data();
    void fileSystemWithoutModesStillSaves();
    void saveRemovesLeftoverTemporaries();
    void saveAsksBeforeReplacingAnotherCopysSave_data();
    void saveAsksBeforeReplacingAnotherCopysSave();

private:
    // Every save and load in these tests goes to this one name in the folder given to
    // SavedFilling. It is also the only entry the folder checks expect after a save.
    QString filePath() const { return QDir(m_folder->path()).filePath(QStringLiteral("KRVR11007.txt")); }
    void writeFile(const QByteArray &content) const;
    QByteArray readFile() const;

    // Held by pointer so that init can replace it. Replacing it deletes the previous test's folder
    // with everything in it.
    std::unique_ptr<QTemporaryDir> m_folder;
    // What the window holds.
    Declaration m_declaration;
    // The one cipher object handed to every SavedFilling a test creates.
    TLbRijndael m_cipher;
    // The passwords the input box will answer with, in turn; nothing stands for Cancel.
    QList<std::optional<QString>> m_answers;
    // Every dialog shown, in order: "input: caption | prompt" or "information: text".
    QStringList m_dialogs;
};

void TestSavedFilling::initTestCase()
{
    RegionalSettings settings;
    // The short date format makes the default dates read "2010.01.01." and so on, as the expected
    // lines spell them.
    settings.shortDateFormat = QStringLiteral("yyyy.MM.dd.");
    Regional::instance().setSettings(settings);
    // The seam fails the operation with std::logic_error when the dialog language is not
    // Hungarian, when the box is offered a preset text, or when no answer is queued. init sets
    // English, so a prompt passes only when the code under test asks in Hungarian.
    MessDlgs::setInputBoxFunction([this](const QString &caption, const QString &prompt, const QString &value) {
        m_dialogs.append(QStringLiteral("input: %1 | %2").arg(caption, prompt));
        if (MessDlgs::settings().language != MessDlgs::Hungarian || !value.isEmpty() || m_answers.isEmpty())
            throw std::logic_error("input box not asked in Hungarian with an empty text, or not expected");
        // A queued std::nullopt gives back nothing, which the seam passes on as a cancelled box.
        // QString() is an entered empty password instead.
        return m_answers.takeFirst();
    });
    MessDlgs::setMessageBoxFunction([this](const MessDlgs::MessageBoxRequest &request) {
        // Only Hungarian information boxes are expected; any other message box fails the test.
        // Each accepted box is recorded and answered with OK.
        if (request.type != mtInformation || request.language != MessDlgs::Hungarian)
            throw std::logic_error("message box is not a Hungarian information box");
        m_dialogs.append(QStringLiteral("information: ") + request.text);
        return int(mrOk);
    });
}

void TestSavedFilling::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_declaration = Declaration();
    m_answers.clear();
    m_dialogs.clear();
    // Reset each time so that a test which left another language behind cannot make the next one
    // pass.
    MessDlgs::settings().language = MessDlgs::English;
    RegionalSettings settings;
    settings.shortDateFormat = QStringLiteral("yyyy.MM.dd.");
    // Reset because savedDatesComeBackUnchanged installs other short date formats.
    Regional::instance().setSettings(settings);
}

void TestSavedFilling::cleanup()
{
    QVERIFY2(m_answers.isEmpty(), "a password prompt that the test expected was not shown");
}

void TestSavedFilling::writeFile(const QByteArray &content) const
{
    QFile file(filePath());
    // Opening with WriteOnly truncates. Repeated calls, as in fileCutShortLoadsNothing, leave
    // exactly the given bytes.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QByteArray TestSavedFilling::readFile() const
{
    QFile file(filePath());
    // A missing or unreadable file reads as an empty array. Comparing with an earlier readFile
    // thus also catches a file that vanished.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSavedFilling::workedExampleHasExactPlaintext()
{
    // plaintextLines starts with the marker line. The joined text is compared byte for byte after
    // encoding it in Windows-1250, the encoding the file uses.
    const QString plaintext = fillingformat::joinLines(fillingformat::plaintextLines(workedExample()));
    QCOMPARE(windows1250::encode(plaintext), workedExampleBytes);
}

void TestSavedFilling::untouchedDeclarationSavesSixteenFieldLinesAndTheCheckBox()
{
    // The marker, sixteen field lines and CheckBox1 make 18 entries. There is no Edit line, since
    // every Edit text starts empty. An empty mask field is saved as its mask with "*" in each
    // place: ten for LMDMaskEdit3, whose worked value is the ten digits 1234567890.
    const QStringList expected{
        QStringLiteral("kőfaragók"),
        QStringLiteral("PBNumEdit2_0"),
        QStringLiteral("PBNumEdit4_0"),
        QStringLiteral("PBNumEdit6_2100"),
        QStringLiteral("PBNumEdit5_0"),
        QStringLiteral("PBNumEdit1_0"),
        QStringLiteral("PBNumEdit7_0"),
        QStringLiteral("LMDRadioGroup7_0"),
        QStringLiteral("DateTimePicker3_2010.01.01."),
        QStringLiteral("DateTimePicker4_2010.12.31."),
        QStringLiteral("DateTimePicker6_2011.02.02."),
        QStringLiteral("LMDMaskEdit3_**********"),
        QStringLiteral("LMDMaskEdit2_********-*-**"),
        QStringLiteral("LMDMaskEdit1_********-****-***-**"),
        QStringLiteral("LMDMaskEdit31_********-********-********"),
        QStringLiteral("LMDMaskEdit32_****"),
        QStringLiteral("LMDMaskEdit33_****"),
        QStringLiteral("CheckBox1_1"),
    };
    QCOMPARE(fillingformat::plaintextLines(Declaration()), expected);
}

void TestSavedFilling::valueLinesStayWithTheirField_data()
{
    // The rows show how a value with line breaks is saved. Its first part goes on the field's own
    // line, and each further non-empty part goes on a line of its own, starting "$" and repeating
    // the name. "first\r\nsecond" gives "Edit2_first" then "$Edit2_second"; loading overwrites
    // Edit2 line by line and keeps "second".
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("loaded"); // the field's text after loading these lines back

    QTest::newRow("underscore kept in value") << "a_b" << QStringList{"Edit2_a_b"} << "a_b";
    // A "$" inside a value is saved as it is, but loading removes every "$". So "1$" comes back as
    // "1".
    QTest::newRow("dollar lost on loading") << "1$" << QStringList{"Edit2_1$"} << "1";
    QTest::newRow("CR LF gives continuation") << "first\r\nsecond" << QStringList{"Edit2_first", "$Edit2_second"}
                                              << "second";
    QTest::newRow("lone CR and LF break too") << "a\rb\nc" << QStringList{"Edit2_a", "$Edit2_b", "$Edit2_c"} << "c";
    QTest::newRow("empty further line dropped") << "a\n\nb" << QStringList{"Edit2_a", "$Edit2_b"} << "b";
    // The first part of the value is empty, so no "Edit2_" line is written and only "$Edit2_b"
    // follows the DateTimePicker4 line. Since it still names Edit2, the load gives "b" to Edit2
    // and not to DateTimePicker4.
    QTest::newRow("empty first line not given to the previous field") << "\nb" << QStringList{"$Edit2_b"} << "b";
    // The further part "Edit9_x" is prefixed with "$Edit2_". When loading, the name ends at the
    // first underscore after "Edit2", so "Edit9_x" is Edit2's value and Edit9 is untouched.
    QTest::newRow("underscore in further line names no field")
        << "a\nEdit9_x" << QStringList{"Edit2_a", "$Edit2_Edit9_x"} << "Edit9_x";
}

void TestSavedFilling::valueLinesStayWithTheirField()
{
    QFETCH(QString, value);
    QFETCH(QStringList, lines);
    QFETCH(QString, loaded);
    m_declaration.setText(Field::TaxpayerName, value);
    const QStringList all = fillingformat::plaintextLines(m_declaration);
    // Edit2's lines sit between DateTimePicker4 and DateTimePicker6 in component order, as in
    // workedExampleBytes. This finds where they start.
    const qsizetype first = all.indexOf(QStringLiteral("DateTimePicker4_2010.12.31.")) + 1;
    QCOMPARE(all.mid(first, lines.size()), lines);
    // The line right after the expected ones must be DateTimePicker6's, so no extra line was
    // written for the value.
    QCOMPARE(all.at(first + lines.size()), QStringLiteral("DateTimePicker6_2011.02.02."));

    // Back into the declaration as it starts, only Edit2 changes: Edit9 above all keeps its value.
    const Declaration back = fillingformat::loadedDeclaration(all.mid(1), Declaration());
    QCOMPARE(changedFields(Declaration(), back), QStringList{QStringLiteral("Edit2=") + loaded});
}

void TestSavedFilling::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    // Only CR LF ends a line, and a final CR LF starts no empty line after it. An empty line
    // between two CR LFs is kept, however.
    QTest::newRow("last line end starts no line") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("without last line end") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("empty text") << "" << QStringList{};
    QTest::newRow("empty line kept") << "a\r\n\r\n" << QStringList{"a", ""};
    // A lone LF stays inside the line. A saved value cannot bring one back, because saving already
    // breaks values at a lone CR or LF.
    QTest::newRow("lone LF is no line end") << "a\nb\r\n" << QStringList{"a\nb"};
}

void TestSavedFilling::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(fillingformat::splitLines(text), lines);
}

void TestSavedFilling::loadedDeclaration_data()
{
    QTest::addColumn<QStringList>("fieldLines");
    QTest::addColumn<QStringList>("values"); // the fields changed from everyTextOld(), in component order

    // Names match regardless of case, so "eDIT2" finds Edit2.
    QTest::newRow("name matched in any case, spelled as the window spells it")
        << QStringList{"eDIT2_Minta"} << QStringList{"Edit2=Minta"};
    QTest::newRow("name ends at the first underscore") << QStringList{"Edit2_a_b_"} << QStringList{"Edit2=a_b_"};
    // Dollars are removed from the whole line before the name is split off: "$Ed$it2_1$0$" becomes
    // "Edit2_10", and Edit2 gets "10".
    QTest::newRow("every dollar removed") << QStringList{"$Ed$it2_1$0$"} << QStringList{"Edit2=10"};
    QTest::newRow("empty value") << QStringList{"Edit2_"} << QStringList{"Edit2="};
    QTest::newRow("continuation line: the last value kept") << QStringList{"Edit2_first", "$Edit2_second"}
                                                           << QStringList{"Edit2=second"};
    // A line without an underscore is all value for the last named field. "EDIT2_a" then "b"
    // leaves Edit2 holding "b".
    QTest::newRow("line without underscore continues the remembered field")
        << QStringList{"EDIT2_a", "b"} << QStringList{"Edit2=b"};
    QTest::newRow("field named twice keeps its last value") << QStringList{"Edit2_a", "Edit3_b", "edit2_c"}
                                                            << QStringList{"Edit3=b", "Edit2=c"};
    QTest::newRow("line without underscore and no remembered field skipped")
        << QStringList{"orphan", "Edit2_x"} << QStringList{"Edit2=x"};
    // The unknown "Nope" sets nothing and does not replace the remembered field, so "c" still goes
    // to Edit2.
    QTest::newRow("unknown name skipped, remembered field kept")
        << QStringList{"Edit2_a", "Nope_b", "c"} << QStringList{"Edit2=c"};
    // With an empty name nothing is set, and the row expects no change at all.
    QTest::newRow("empty name skipped") << QStringList{"_x"} << QStringList{};
    // Label9 becomes the remembered field but holds no saved value. The following "c" goes to
    // Label9 and is dropped, and Edit2 keeps "a".
    QTest::newRow("label remembered but not set") << QStringList{"Edit2_a", "Label9_5", "c"}
                                                  << QStringList{"Edit2=a"};
    QTest::newRow("check box ticked") << QStringList{"checkbox1_1"} << QStringList{"CheckBox1=checked"};
    // Any value other than 0 ticks the box, here 2.
    QTest::newRow("check box ticked by any other number") << QStringList{"CheckBox1_2"}
                                                          << QStringList{"CheckBox1=checked"};
    // The box is first ticked, then cleared, ending up as everyTextOld has it, so nothing counts
    // as changed.
    QTest::newRow("check box left cleared") << QStringList{"CheckBox1_1", "CheckBox1_0"} << QStringList{};
    QTest::newRow("empty check box changes nothing") << QStringList{"CheckBox1_"} << QStringList{};
    // Numeric and mask fields take their text verbatim, spaces, comma and "*" included. Nothing
    // checks it as a number.
    QTest::newRow("numeric text unchanged") << QStringList{"PBNumEdit2_ 1 234,50"}
                                            << QStringList{"PBNumEdit2= 1 234,50"};
    QTest::newRow("mask text unchanged") << QStringList{"LMDMaskEdit32_12**"} << QStringList{"LMDMaskEdit32=12**"};
    // The date is read in the short date format init set, "yyyy.MM.dd.": "1999.03.04." becomes 4
    // March 1999.
    QTest::newRow("date in short date format") << QStringList{"datetimepicker6_1999.03.04."}
                                               << QStringList{"DateTimePicker6=1999-03-04"};
    // Options are clamped: 7 gives 2, the last option, and -5 gives -1, no option.
    QTest::newRow("option beyond the last") << QStringList{"LMDRadioGroup7_7"} << QStringList{"LMDRadioGroup7=2"};
    QTest::newRow("option below none") << QStringList{"LMDRadioGroup7_-5"} << QStringList{"LMDRadioGroup7=-1"};
    // Leading spaces, a sign and a "0x" prefix are accepted. A trailing space is not, as a row of
    // badValueFailsWholeLoad shows.
    QTest::newRow("option with spaces and sign") << QStringList{"LMDRadioGroup7_  +1"}
                                                 << QStringList{"LMDRadioGroup7=1"};
    QTest::newRow("option in hexadecimal") << QStringList{"LMDRadioGroup7_0x2"} << QStringList{"LMDRadioGroup7=2"};
    QTest::newRow("empty option changes nothing") << QStringList{"LMDRadioGroup7_"} << QStringList{};
}

void TestSavedFilling::loadedDeclaration()
{
    QFETCH(QStringList, fieldLines);
    QFETCH(QStringList, values);
    // everyTextOld() is called twice to get equal starting points: one given to the load, one to
    // compare the result against.
    QCOMPARE(changedFields(everyTextOld(), fillingformat::loadedDeclaration(fieldLines, everyTextOld())), values);
}

void TestSavedFilling::badValueFailsWholeLoad_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");

    QTest::newRow("date in another format") << "DateTimePicker3_31/12/2010" << "'31/12/2010' is not a valid date";
    QTest::newRow("empty date") << "DateTimePicker3_" << "'' is not a valid date";
    // "1700.01.01." is a well-formed date in the short format but one the picker cannot hold, so
    // it gets a message of its own.
    QTest::newRow("date the field cannot hold") << "DateTimePicker4_1700.01.01."
                                                << "Failed to set calendar date or time";
    QTest::newRow("fractional option") << "LMDRadioGroup7_1,5" << "'1,5' is not a valid integer value";
    // 2147483648 is one more than the largest int, so it is refused as an integer instead of being
    // clamped like 7.
    QTest::newRow("option out of range") << "LMDRadioGroup7_2147483648"
                                         << "'2147483648' is not a valid integer value";
    QTest::newRow("option with trailing space") << "LMDRadioGroup7_1 " << "'1 ' is not a valid integer value";
}

void TestSavedFilling::badValueFailsWholeLoad()
{
    QFETCH(QString, line);
    QFETCH(QString, message);

    // The bad line sits between two good ones. A partial result would show as Edit2 holding
    // "before".
    const QStringList fieldLines{QStringLiteral("Edit2_before"), line, QStringLiteral("Edit75_after")};
    try {
        fillingformat::loadedDeclaration(fieldLines, Declaration());
        QFAIL("no failure");
    } catch (const Exception &error) {
        QCOMPARE(error.message(), message);
    }

    // Through the load operation as well: it gives no declaration, half-loaded or otherwise.
    writeFile(fileFor(QStringLiteral("p"), fieldLines));
    m_answers = {QStringLiteral("p")};
    SavedFilling filling(m_cipher, m_folder->path());
    QVERIFY_THROWS_EXCEPTION(Exception, filling.LoadFilling(m_declaration));
}

void TestSavedFilling::savedFileDecryptsToPlaintext()
{
    m_answers = {QStringLiteral("titok")};
    // The save asks for exactly one password, the prompt compared below.
    SavedFilling(m_cipher, m_folder->path()).SaveFilling(workedExample());

    const QString prompt = QStringLiteral("input: Kérek egy jelszót! | A jelszó a későbbi visszatöltésnél kell majd:");
    QCOMPARE(m_dialogs, QStringList{prompt});
    const QByteArray content = readFile();
    // \A and \z anchor the whole content, so the file must be one Base64 line with no line end
    // after it.
    const QRegularExpression oneBase64Line(QStringLiteral("\\A[A-Za-z0-9+/]+=*\\z"));
    QVERIFY(oneBase64Line.match(QString::fromLatin1(content)).hasMatch());
    // Decrypting gives a string. Encoding it in Windows-1250 must give back the worked example's
    // bytes exactly.
    QCOMPARE(windows1250::encode(decrypted(QStringLiteral("titok"), content)), workedExampleBytes);
}

void TestSavedFilling::saveAndLoadRoundTrip()
{
    // Values chosen for the round trip: an underscore and accented letters in a value, a "$" that
    // loading drops, a mask with "*", a date, an option index and a free text.
    m_declaration.setText(Field::TaxpayerName, QStringLiteral("Árvíztűrő tükörfúrógép_Kft."));
    m_declaration.setText(Field::BirthPlace, QStringLiteral("Kerek$rév"));
    m_declaration.setText(Field::MunicipalHeadcount, QStringLiteral("10"));
    m_declaration.setText(Field::SeatPostcode, QStringLiteral("12**"));
    m_declaration.setDate(Field::BirthDate, QDate(1970, 5, 6));
    m_declaration.setOptionIndex(Field::Reason, 2);
    m_declaration.setText(Field::OtherReason, QStringLiteral("egyéb ok"));
    // A copy made before the save, to compute what each field must hold after the load.
    const Declaration saved = m_declaration;
    SavedFilling filling(m_cipher, m_folder->path());
    m_answers = {QStringLiteral("jelszó")};
    filling.SaveFilling(m_declaration);

    // Every field gets text "changed", 1 January 2000 and option 0, so whatever the load leaves
    // must come from the file or from fields the file has no line for.
    for (int field = 0; field < fieldCount; ++field) {
        FieldValue &value = m_declaration.value(Field(field));
        value.text = QStringLiteral("changed");
        value.date = QDate(2000, 1, 1);
        value.optionIndex = 0;
    }
    // Cleared so that only the load's prompt is compared, and it must differ from the save's
    // prompt.
    m_dialogs.clear();
    m_answers = {QStringLiteral("jelszó")};
    const std::optional<Declaration> loaded = filling.LoadFilling(m_declaration);

    QCOMPARE(m_dialogs, QStringList{"input: Jelszóellenőrzés | Kérem a jelszót"});
    QVERIFY(loaded);
    for (const CatalogueRow &row : catalogue()) {
        // Rows without a field, and kinds fillingformat does not save, are skipped.
        if (row.field == Field::None || !fillingformat::isSavedKind(row.kind))
            continue;
        // A field empty at saving has no line and keeps its later text; every "$" is lost on the way.
        FieldValue expected = saved.value(row.field);
        // A field empty when saved has no line, so it keeps the "changed" text set above.
        // "Kerek$rév", on the other hand, comes back as "Kerekrév".
        if (fillingformat::valueText(row.kind, expected).isEmpty())
            expected.text = QStringLiteral("changed");
        expected.text.remove(u'$');
        QCOMPARE(describe(row, loaded->value(row.field)), describe(row, expected));
    }
}

void TestSavedFilling::emptyPasswordRoundTrip()
{
    m_declaration.setText(Field::TaxpayerName, QStringLiteral("Minta"));
    SavedFilling filling(m_cipher, m_folder->path());
    // QString() is queued, not std::nullopt, so this is an entered empty password rather than
    // Cancel, for the save and again for the load.
    m_answers = {QString()};
    filling.SaveFilling(m_declaration);
    QVERIFY(decrypted(QString(), readFile()).contains(QStringLiteral("\r\nEdit2_Minta\r\n")));

    // Cleared so that the "Minta" found after loading can only come from the file.
    m_declaration.setText(Field::TaxpayerName, QString());
    m_answers = {QString()};
    const std::optional<Declaration> loaded = filling.LoadFilling(m_declaration);
    QVERIFY(loaded);
    QCOMPARE(loaded->text(Field::TaxpayerName), QStringLiteral("Minta"));
}

void TestSavedFilling::cancelledSaveKeepsPreviousFile()
{
    SavedFilling filling(m_cipher, m_folder->path());
    // Cancelling the first save must leave no file behind at all.
    m_answers = {std::nullopt};
    filling.SaveFilling(m_declaration);
    QVERIFY(!QFile::exists(filePath()));

    m_answers = {QStringLiteral("első")};
    filling.SaveFilling(m_declaration);
    const QByteArray previous = readFile();
    m_declaration.setText(Field::TaxpayerName, QStringLiteral("new"));
    // A cancelled save after a good one must leave the earlier bytes unchanged.
    m_answers = {std::nullopt};
    filling.SaveFilling(m_declaration);
    QCOMPARE(readFile(), previous);
}

void TestSavedFilling::wrongPasswordChangesNothing()
{
    writeFile(fileFor(QStringLiteral("right"), {QStringLiteral("Edit2_x")}));
    m_answers = {QStringLiteral("wrong")};
    // A wrong password is no error: LoadFilling gives no declaration, and the last dialog is the
    // information box with its exact text, spaces included.
    QVERIFY(!SavedFilling(m_cipher, m_folder->path()).LoadFilling(m_declaration));
    QCOMPARE(m_dialogs.constLast(), QStringLiteral("information: Hibás jelszó!           ."));
}

void TestSavedFilling::missingFileAsksPasswordFirst()
{
    m_answers = {QStringLiteral("any")};
    // The password is asked for before the file's absence is reported, so both dialogs appear, in
    // this order.
    QVERIFY(!SavedFilling(m_cipher, m_folder->path()).LoadFilling(m_declaration));
    const QStringList expected{"input: Jelszóellenőrzés | Kérem a jelszót",
                               "information: Nincs mentés!           ."};
    QCOMPARE(m_dialogs, expected);
}

void TestSavedFilling::unreadableFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    QTest::newRow("not Base64") << QByteArray("KRV!") << "Invalid Base64 Character";
    // CR LF inside the Base64 is refused, while lineEndAfterBase64IsTolerated accepts it at the
    // end.
    QTest::newRow("line break inside") << QByteArray("AAAA\r\nAAAA") << "Invalid Base64 Character";
    // Four Base64 characters decode to three bytes, too few to be decrypted, and the result is a
    // format error.
    QTest::newRow("shorter than a block") << QByteArray("AAAA") << "Invalid file format";
}

void TestSavedFilling::unreadableFileChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    writeFile(content);
    m_answers = {QStringLiteral("p")};
    try {
        // An unreadable file throws rather than giving back no declaration, which is what a wrong
        // password does.
        SavedFilling(m_cipher, m_folder->path()).LoadFilling(m_declaration);
        QFAIL("no failure");
    } catch (const Exception &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestSavedFilling::markerOnlyFileChangesNoField()
{
    writeFile(fileFor(QStringLiteral("p"), {}));
    // Starting from everyTextOld, a load that set any text, even an empty one, would show as a
    // change.
    const Declaration current = everyTextOld();
    m_answers = {QStringLiteral("p")};
    const std::optional<Declaration> loaded = SavedFilling(m_cipher, m_folder->path()).LoadFilling(current);
    QVERIFY(loaded);
    QCOMPARE(changedFields(current, *loaded), QStringList{});
}

void TestSavedFilling::lineEndAfterBase64IsTolerated()
{
    // One CR LF after the Base64 must not keep the file from loading.
    writeFile(fileFor(QStringLiteral("p"), {QStringLiteral("Edit2_x")}) + "\r\n");
    m_answers = {QStringLiteral("p")};
    const std::optional<Declaration> loaded = SavedFilling(m_cipher, m_folder->path()).LoadFilling(m_declaration);
    QVERIFY(loaded);
    QCOMPARE(loaded->text(Field::TaxpayerName), QStringLiteral("x"));
}

// A named pipe where the filling belongs: reading it would wait for a writer that never comes, and the
// window would hang. If the save waits all the same, a watchdog opens the pipe's other end after a
// while, so that the test fails instead of hanging.
void TestSavedFilling::objectThatIsNoFileIsRefusedWithoutWaiting_data()
{
    // "fifo" and "socket" are created in the folder; any other value is an existing path that a
    // link points to.
    QTest::addColumn<QString>("object"); // "fifo", "socket" or a path to link to
    QTest::addColumn<bool>("linked");
    QTest::newRow("named pipe") << "fifo" << false;
    QTest::newRow("link to a named pipe") << "fifo" << true;
    QTest::newRow("socket") << "socket" << false;
    // /dev/null is a character device that opens at once, so this row checks the refusal, not the
    // waiting.
    QTest::newRow("link to a character device") << "/dev/null" << true;
}

// A save neither replaces a pipe, a socket or a device with a file nor writes into it, and never waits
// on opening one: it names the object and leaves it as it was.
void TestSavedFilling::objectThatIsNoFileIsRefusedWithoutWaiting()
{
    QFETCH(QString, object);
    QFETCH(bool, linked);
    QString target = object;
    // A socket is made for every row so that the scope guard always has one to close. Only the
    // socket row binds it.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const auto closeSocket = qScopeGuard([socket] { ::close(socket); });
    if (object == QLatin1String("fifo")) {
        target = m_folder->filePath(QStringLiteral("cső"));
        QVERIFY(mkfifo(QFile::encodeName(target).constData(), 0600) == 0);
    } else if (object == QLatin1String("socket")) {
        target = m_folder->filePath(QStringLiteral("foglalat"));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(target);
        // sun_path must also hold the terminating zero, which the zero-filled address supplies
        // after the copied bytes.
        QVERIFY(std::size_t(path.size()) < sizeof(address.sun_path));
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        QVERIFY(::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0);
    }
    const QString name = linked ? filePath() : target;
    // A link row leaves the object where it is and points the filling's name at it. The other rows
    // move the object itself to the filling's name.
    if (linked)
        QVERIFY(QFile::link(target, filePath()));
    else if (target != filePath())
        QVERIFY(QFile::rename(target, filePath()));
    const QFileInfo before(QFileInfo(name).canonicalFilePath());

    // A writer for the pipe, should the save open it and wait: it ends the wait, and the test fails.
    std::atomic<bool> saved = false;
    std::atomic<bool> waited = false;
    // Polls every 50 ms for up to 100 ticks, about five seconds. If the save is still running, it
    // opens the path read-write without blocking, which gives a blocked reader of the pipe a
    // writer, so the save returns and the test fails on waited.
    std::thread watchdog([&] {
        for (int tick = 0; tick < 100 && !saved; ++tick)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (saved)
            return;
        waited = true;
        const int writer = ::open(QFile::encodeName(name).constData(), O_RDWR | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    });
    // Runs on every way out of the test, including QFAIL and failed checks. So the thread never
    // outlives the locals it captured by reference.
    const auto joinWatchdog = qScopeGuard([&] {
        saved = true;
        watchdog.join();
    });
    m_answers = {QStringLiteral("p")};
    try {
        SavedFilling(m_cipher, m_folder->path()).SaveFilling(m_declaration);
        QFAIL("saved");
    } catch (const Exception &error) {
        // The message must name the object by its native, canonical absolute path and carry the
        // expected Hungarian wording.
        QVERIFY2(error.message().contains(QDir::toNativeSeparators(before.absoluteFilePath())), qPrintable(error.message()));
        QVERIFY2(error.message().contains(QStringLiteral("nem közönséges fájl")), qPrintable(error.message()));
    }
    // waited stays false only when the save finished within the watchdog's five seconds.
    QVERIFY(!waited);
    const QFileInfo after(QFileInfo(name).canonicalFilePath());
    QCOMPARE(after.absoluteFilePath(), before.absoluteFilePath());
    // The object must still be no regular file: it was neither replaced nor turned into one.
    QVERIFY(!after.isFile());
    QCOMPARE(QFileInfo(filePath()).isSymLink(), linked);
}

// A link is saved through when it leads to a regular file or to nothing yet: the link stays.
void TestSavedFilling::linkToAFileOrToNothingIsSavedThrough()
{
    // The first pass links to an existing empty file, the second to a name with nothing behind it.
    for (const bool targetExists : {true, false}) {
        const QString target = m_folder->filePath(targetExists ? QStringLiteral("valódi") : QStringLiteral("még nincs"));
        if (targetExists) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Removes the link left by the previous pass, so QFile::link can make a new one.
        QFile::remove(filePath());
        QVERIFY(QFile::link(target, filePath()));
        m_answers = {QStringLiteral("p")};
        SavedFilling(m_cipher, m_folder->path()).SaveFilling(m_declaration);
        // The name must still be a link after the save, and the encrypted filling must be in the
        // file it points to.
        QVERIFY(QFileInfo(filePath()).isSymLink());
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(decrypted(QStringLiteral("p"), saved.readAll()).startsWith(fillingformat::markerLine()));
    }
}

void TestSavedFilling::unwritableTargetReportsFullPath_data()
{
    QTest::addColumn<bool>("folderIsAFile");
    QTest::newRow("folder is a file") << true;
    QTest::newRow("directory in place of the file") << false;
}

// Tests run as root, where permissions do not stop a write; a path that cannot hold a file does.
void TestSavedFilling::unwritableTargetReportsFullPath()
{
    QFETCH(bool, folderIsAFile);
    QString folder = m_folder->path();
    QString target = filePath();
    // One row makes the folder a regular file, so nothing can be created inside it. The other puts
    // a directory where the file belongs.
    if (folderIsAFile) {
        folder = QDir(m_folder->path()).filePath(QStringLiteral("plain-file"));
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        target = QDir(folder).filePath(QStringLiteral("KRVR11007.txt"));
    } else {
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("KRVR11007.txt")));
    }

    m_answers = {QStringLiteral("p")};
    try {
        SavedFilling(m_cipher, folder).SaveFilling(m_declaration);
        QFAIL("no failure");
    } catch (const Exception &error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(target)),
                 qPrintable(error.message()));
        // 'Cannot create file "' and '". ' take 23 characters around the path. A longer message
        // must therefore carry a reason after them.
        QVERIFY2(error.message().size() > target.size() + 23, "no reason given");
    }
    // The directory in place of the file must still be a directory after the failed save.
    QCOMPARE(QFileInfo(target).isDir(), !folderIsAFile);
    // Exactly one entry in the test folder, the file or the directory: a failed save leaves no
    // temporary file.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
}

void TestSavedFilling::realDialogsAskAndReport()
{
    // Setting an empty function gives back the installed seam, which is kept to put back
    // afterwards. The real dialogs show in the meantime.
    const MessDlgs::InputBoxFunction inputBoxSeam = MessDlgs::setInputBoxFunction({});
    const MessDlgs::MessageBoxFunction messageBoxSeam = MessDlgs::setMessageBoxFunction({});
    QStringList seen;
    // Answers in the order the dialogs open: the save's password, a wrong password for the load,
    // then the resulting information box.
    DialogDriver driver({typePassword(seen, QStringLiteral("jelszó")), typePassword(seen, QStringLiteral("rossz")),
                         acknowledge(seen)});
    SavedFilling filling(m_cipher, m_folder->path());
    filling.SaveFilling(m_declaration);
    const std::optional<Declaration> loaded = filling.LoadFilling(m_declaration);
    MessDlgs::setInputBoxFunction(inputBoxSeam);
    MessDlgs::setMessageBoxFunction(messageBoxSeam);

    const QStringList expected{"Kérek egy jelszót!", "Jelszóellenőrzés", "Hibás jelszó!           ."};
    QCOMPARE(seen, expected);
    QCOMPARE(driver.unexpectedDialogs, QStringList{});
    QVERIFY(decrypted(QStringLiteral("jelszó"), readFile()).startsWith(QStringLiteral("kőfaragók\r\n")));
    // With the wrong password the load gives no declaration, while the file still decrypts with
    // the password typed for the save.
    QVERIFY(!loaded);
}

void TestSavedFilling::fullDiskKeepsPreviousFile_data()
{
    // The child's file size limit in bytes. Both are below the size of any filling file.
    QTest::addColumn<QString>("limit"); // bytes
    QTest::newRow("no room at all") << "0";
    QTest::newRow("room for a part") << "100";
}

// The write is buffered: the bytes meet the full disk only when they are flushed, after write()
// has reported them all written.
void TestSavedFilling::fullDiskKeepsPreviousFile()
{
    QFETCH(QString, limit);
    m_declaration.setText(Field::TaxpayerName, QStringLiteral("előző"));
    m_answers = {QStringLiteral("p")};
    SavedFilling(m_cipher, m_folder->path()).SaveFilling(m_declaration);
    const QByteArray previous = readFile();

    // The child saves 500 x's as Edit2. With the limit it must fail with "File too large" and keep
    // the file of the earlier in-process save.
    const ChildResult result = saveInChild(m_folder->path(), QStringLiteral("p"), QString(500, u'x'),
                                           {QStringLiteral("--file-size-limit=") + limit});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.output, QStringLiteral("Cannot create file \"%1\". File too large").arg(filePath()));
    QCOMPARE(readFile(), previous);
    // The only entry must be the filling, so the child left no temporary file behind.
    QCOMPARE(folderEntries(m_folder->path()), QStringList{"KRVR11007.txt"});
}

// The same on a file system that is really full: a tmpfs of four pages, which only root may mount.
void TestSavedFilling::fullFileSystemKeepsPreviousFile()
{
    const QString folder = m_folder->path();
    // The tmpfs covers the test folder while mounted, so the test starts with an empty folder. The
    // scope guard unmounts it whichever way the test ends.
    if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=16k", "tmpfs", folder}) != 0)
        QSKIP("a tmpfs cannot be mounted here (root only)");
    const auto unmount = qScopeGuard([&folder] { QProcess::execute(QStringLiteral("umount"), {folder}); });

    SavedFilling filling(m_cipher, folder);
    m_answers = {QStringLiteral("p")};
    filling.SaveFilling(m_declaration);
    const QByteArray previous = readFile();
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    // Fills the rest of the file system 4096 zero bytes at a time, flushing each block, until a
    // write or flush fails.
    while (filler.write(QByteArray(4096, '\0')) == 4096 && filler.flush()) {
    }
    filler.close();

    // 6000 characters cannot fit in what is left, so the save must fail while writing.
    m_declaration.setText(Field::TaxpayerName, QString(6000, u'x'));
    m_answers = {QStringLiteral("p")};
    try {
        filling.SaveFilling(m_declaration);
        QFAIL("no failure");
    } catch (const Exception &error) {
        QCOMPARE(error.message(), QStringLiteral("Cannot create file \"%1\". No space left on device").arg(filePath()));
    }
    QCOMPARE(readFile(), previous);
    // The earlier filling and the filler remain, and nothing else: the failed save left no
    // temporary file.
    QCOMPARE(folderEntries(folder), QStringList({"KRVR11007.txt", "filler"}));
}

// A save refused by a read-only file system says so, for a new file as for one there already, which
// stays as it was.
void TestSavedFilling::readOnlyFileSystemIsNamedAsTheCause()
{
    const QString folder = m_folder->path();
    if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=16k", "tmpfs", folder}) != 0)
        QSKIP("a tmpfs cannot be mounted here (root only)");
    const auto unmount = qScopeGuard([&folder] { QProcess::execute(QStringLiteral("umount"), {folder}); });
    // The reason text is the C library's text for EROFS, so the expected message matches the
    // system's wording.
    const QString readOnly = QString::fromLocal8Bit(std::strerror(EROFS));
    SavedFilling filling(m_cipher, folder);

    // The first pass saves into a read-only file system with no file yet, and no file may appear.
    // The second first saves read-write, then tries again read-only, and the file must keep its
    // bytes.
    for (const bool previousSaved : {false, true}) {
        if (previousSaved) {
            QCOMPARE(QProcess::execute(QStringLiteral("mount"), {"-o", "remount,rw", folder}), 0);
            m_answers = {QStringLiteral("p")};
            filling.SaveFilling(m_declaration);
        }
        const QByteArray previous = previousSaved ? readFile() : QByteArray();
        QCOMPARE(QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", folder}), 0);
        m_answers = {QStringLiteral("p")};
        try {
            filling.SaveFilling(m_declaration);
            QFAIL("no failure");
        } catch (const Exception &error) {
            QCOMPARE(error.message(), QStringLiteral("Cannot create file \"%1\". %2").arg(filePath(), readOnly));
        }
        QCOMPARE(QFile::exists(filePath()), previousSaved);
        if (previousSaved)
            QCOMPARE(readFile(), previous);
    }
}

void TestSavedFilling::fileCutShortLoadsNothing()
{
    m_answers = {QStringLiteral("p")};
    SavedFilling filling(m_cipher, m_folder->path());
    filling.SaveFilling(workedExample());
    const QByteArray whole = readFile();

    // Every cut that leaves whole Base64 groups; others the Base64 decoding refuses already.
    for (qsizetype length = 0; length < whole.size(); length += 4) {
        writeFile(whole.left(length));
        m_answers = {QStringLiteral("p")};
        QString failure;
        // A failure, so no declaration comes back from it.
        try {
            filling.LoadFilling(m_declaration);
        } catch (const Exception &error) {
            failure = error.message();
        }
        // Names the cut length in the failure message, so a failing cut can be told apart from the
        // others.
        const QByteArray where = "cut to " + QByteArray::number(length) + " characters";
        QVERIFY2(failure == QStringLiteral("Invalid file format"), where + ": " + failure.toUtf8());
    }
}

void TestSavedFilling::savedDatesComeBackUnchanged_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text"); // as saved

    // The short date format the system's Hungarian locale uses, whatever it is on the machine
    // running the test.
    const QString hungarian = QLocale(QLocale::Hungarian, QLocale::Hungary).dateFormat(QLocale::ShortFormat);
    // Under "M/d/yy" the date is saved with all four digits of its year: 1 January 2010 is saved
    // as "1/1/2010", not "1/1/10".
    QTest::newRow("M/d/yy, 2010") << "M/d/yy" << QDate(2010, 1, 1) << "1/1/2010";
    QTest::newRow("M/d/yy, 1910") << "M/d/yy" << QDate(1910, 1, 1) << "1/1/1910";
    QTest::newRow("M/d/yy, leap day 2000") << "M/d/yy" << QDate(2000, 2, 29) << "2/29/2000";
    QTest::newRow("dd.MM.yy, 1929") << "dd.MM.yy" << QDate(1929, 12, 31) << "31.12.1929";
    QTest::newRow("dd.MM.yy, earliest") << "dd.MM.yy" << QDate(1752, 9, 14) << "14.09.1752";
    QTest::newRow("dd.MM.yy, latest") << "dd.MM.yy" << QDate(9999, 12, 31) << "31.12.9999";
    // The quoted 'yy' is literal text and stays "yy". Only the unquoted yy is widened to 2000.
    QTest::newRow("quoted yy is text") << "d MMMM 'yy' yy" << QDate(2000, 2, 29) << "29 February yy 2000";
    // A format that already has four-digit years saves the date just as it reads.
    QTest::newRow("Hungarian, file unchanged") << "yyyy.MM.dd." << QDate(2000, 2, 29) << "2000.02.29.";
    QTest::newRow("Hungarian system format, file unchanged")
        << hungarian << QDate(2010, 12, 31) << QDate(2010, 12, 31).toString(hungarian);
}

// A date saved under a format with two-digit years came back a hundred years early, or not at all.
void TestSavedFilling::savedDatesComeBackUnchanged()
{
    QFETCH(QString, format);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    RegionalSettings settings;
    settings.shortDateFormat = format;
    // Installs the row's format for both the save and the load. init puts back "yyyy.MM.dd." for
    // the next row.
    Regional::instance().setSettings(settings);
    m_declaration.setDate(Field::BirthDate, date);
    SavedFilling filling(m_cipher, m_folder->path());
    m_answers = {QStringLiteral("p")};
    filling.SaveFilling(m_declaration);
    const QString plaintext = decrypted(QStringLiteral("p"), readFile());
    QVERIFY2(plaintext.contains(QStringLiteral("\r\nDateTimePicker6_%1\r\n").arg(text)), qPrintable(plaintext));

    // Another date before loading, so the date found afterwards can only come from the file.
    m_declaration.setDate(Field::BirthDate, QDate(2005, 5, 5));
    m_answers = {QStringLiteral("p")};
    const std::optional<Declaration> loaded = filling.LoadFilling(m_declaration);
    QVERIFY(loaded);
    QCOMPARE(loaded->date(Field::BirthDate), date);
}

void TestSavedFilling::twoDigitYearsLoadInTheirCentury_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // invalid: the text is no date

    // Two-digit years 00 to 29 fall in the 2000s and 30 to 99 in the 1900s: "1/1/10" gives 2010,
    // "12/31/29" gives 2029 and "1/1/30" gives 1930.
    QTest::newRow("10 is 2010") << "M/d/yy" << "1/1/10" << QDate(2010, 1, 1);
    QTest::newRow("00 is a leap year") << "M/d/yy" << "2/29/00" << QDate(2000, 2, 29);
    QTest::newRow("29 is the last of the 2000s") << "M/d/yy" << "12/31/29" << QDate(2029, 12, 31);
    QTest::newRow("30 is the first of the 1900s") << "M/d/yy" << "1/1/30" << QDate(1930, 1, 1);
    QTest::newRow("dd.MM.yy") << "dd.MM.yy" << "29.02.00" << QDate(2000, 2, 29);
    // Four digits are accepted under a two-digit format, with the surrounding spaces.
    QTest::newRow("four digits under a two-digit format") << "dd.MM.yy" << " 31.12.1999 " << QDate(1999, 12, 31);
    // Two digits are accepted under a four-digit format: "10.01.31." gives 31 January 2010.
    QTest::newRow("two digits under a four-digit format") << "yyyy.MM.dd." << "10.01.31." << QDate(2010, 1, 31);
    QTest::newRow("month name, quoted yy is text") << "d MMMM 'yy' yy" << "29 February yy 00" << QDate(2000, 2, 29);
    // 2001 is not a leap year, so the text is no date.
    QTest::newRow("no 29 February in 2001") << "M/d/yy" << "2/29/01" << QDate();
    QTest::newRow("three-digit year") << "M/d/yy" << "1/1/100" << QDate();
}

void TestSavedFilling::twoDigitYearsLoadInTheirCentury()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // An invalid date in the row means the text must be refused with EConvertError.
    if (date.isValid())
        QCOMPARE(saveddate::parseDateText(text, format), date);
    else
        QVERIFY_THROWS_EXCEPTION(EConvertError, saveddate::parseDateText(text, format));
}

void TestSavedFilling::cancelledLoadReadsNothing()
{
    // The queued answer is Cancel, so this content must never be read: reading it would throw.
    writeFile("KRV!"); // read, it would fail
    m_answers = {std::nullopt};
    QVERIFY(!SavedFilling(m_cipher, m_folder->path()).LoadFilling(m_declaration));
    // Only the prompt is shown: no information box follows the cancelled load.
    QCOMPARE(m_dialogs, QStringList{"input: Jelszóellenőrzés | Kérem a jelszót"});
}

void TestSavedFilling::realPasswordBoxCancelsLoad_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close box";
}

void TestSavedFilling::realPasswordBoxCancelsLoad()
{
    QFETCH(QString, how);
    // The file is encrypted with an empty password. A cancelled box that passed its empty text on
    // as a password would load "betöltve", and the check on loaded would fail.
    writeFile(fileFor(QString(), {QStringLiteral("Edit2_betöltve")}));
    const MessDlgs::InputBoxFunction inputBoxSeam = MessDlgs::setInputBoxFunction({});
    const MessDlgs::MessageBoxFunction messageBoxSeam = MessDlgs::setMessageBoxFunction({});
    QStringList seen;
    // One answer only. An error box shown after the cancel would be rejected and recorded in
    // unexpectedDialogs.
    DialogDriver driver({cancelWith(seen, how)});
    const std::optional<Declaration> loaded = SavedFilling(m_cipher, m_folder->path()).LoadFilling(m_declaration);
    MessDlgs::setInputBoxFunction(inputBoxSeam);
    MessDlgs::setMessageBoxFunction(messageBoxSeam);

    QCOMPARE(seen, QStringList{"Jelszóellenőrzés"});
    QCOMPARE(driver.unexpectedDialogs, QStringList{});
    QVERIFY(!loaded);
}

void TestSavedFilling::oversizedFileRefusedAtOnce_data()
{
    // Plaintext lines and Base64 size are related here as follows. Each "Edit2_N" line is nine
    // characters with its CR LF, and Base64 writes four characters for every three bytes. 85000
    // lines come to about 1.02 million characters and 90000 to about 1.08 million, either side of
    // the 1048576 the test takes as the bound.
    QTest::addColumn<int>("lines"); // "Edit2_..." lines of a filling under the password; 0 for 100 MB of Base64
    QTest::addColumn<bool>("loads");
    QTest::newRow("100 MB") << 0 << false;
    QTest::newRow("just over 1 MiB of lines") << 90000 << false;
    QTest::newRow("just under 1 MiB of lines") << 85000 << true;
}

// A filling is a few kilobytes; a large or crafted file kept the window frozen for most of a minute.
void TestSavedFilling::oversizedFileRefusedAtOnce()
{
    QFETCH(int, lines);
    QFETCH(bool, loads);
    const qint64 bound = 1024 * 1024;
    if (lines == 0) {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 'A' is a valid Base64 character, so only the size can make the 100 MB file fail at once.
        const QByteArray base64(1024 * 1024, 'A');
        for (int megabyte = 0; megabyte < 100; ++megabyte)
            QCOMPARE(file.write(base64), base64.size());
    } else {
        QStringList fieldLines;
        for (int line = 0; line < lines; ++line)
            fieldLines.append(QStringLiteral("Edit2_%1").arg(line % 10));
        // Written last and in lower case, so finding its value in Edit2 shows that the whole file
        // was read and the later line won.
        fieldLines.append(QStringLiteral("edit2_utolsó"));
        writeFile(fileFor(QStringLiteral("p"), fieldLines));
        // Confirms on which side of the bound the file really fell, so the row tests what it
        // claims.
        QCOMPARE(QFileInfo(filePath()).size() <= bound, loads);
    }

    m_answers = {QStringLiteral("p")};
    QString failure;
    std::optional<Declaration> loaded;
    QElapsedTimer timer;
    timer.start();
    try {
        loaded = SavedFilling(m_cipher, m_folder->path()).LoadFilling(m_declaration);
    } catch (const Exception &error) {
        failure = error.message();
    }
    // Either way, refused or loaded, the load must take less than a second.
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    if (loads) {
        QCOMPARE(failure, QString());
        QVERIFY(loaded);
        QCOMPARE(loaded->text(Field::TaxpayerName), QStringLiteral("utolsó"));
    } else {
        QCOMPARE(failure, QStringLiteral("Invalid file format"));
    }
}

void TestSavedFilling::saveRefusesAFillingTooLargeToLoad()
{
    SavedFilling filling(m_cipher, m_folder->path());
    m_answers = {QStringLiteral("p")};
    filling.SaveFilling(m_declaration);
    const QByteArray previous = readFile();

    // 800000 x's come to well over 1048576 characters once encrypted and written as Base64, too
    // large for a load to accept. So the save must refuse it and keep the earlier file.
    m_declaration.setText(Field::TaxpayerName, QString(800000, u'x'));
    m_answers = {QStringLiteral("p")};
    try {
        filling.SaveFilling(m_declaration);
        QFAIL("no failure");
    } catch (const Exception &error) {
        QCOMPARE(error.message(), QStringLiteral("Cannot create file \"%1\". File too large").arg(filePath()));
    }
    QCOMPARE(readFile(), previous);
}

void TestSavedFilling::longValueQuotedShort_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // The expected quote: the first 50 characters of the value followed by "...".
    const QString shown = QString(50, u'7') + QStringLiteral("...");
    QTest::newRow("date") << "DateTimePicker3" << QStringLiteral("'%1' is not a valid date").arg(shown);
    QTest::newRow("option") << "LMDRadioGroup7" << QStringLiteral("'%1' is not a valid integer value").arg(shown);
}

// A million-character value took 18 s to report, in a box far larger than the screen.
void TestSavedFilling::longValueQuotedShort()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // One line whose value is a million sevens. The catch takes EConvertError specifically, not
    // any Exception.
    const QStringList fieldLines{name + u'_' + QString(1000000, u'7')};
    QElapsedTimer timer;
    timer.start();
    try {
        fillingformat::loadedDeclaration(fieldLines, Declaration());
        QFAIL("no failure");
    } catch (const EConvertError &error) {
        QCOMPARE(error.message(), message);
    }
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
}

void TestSavedFilling::unwritableFolderWritesTheFileInPlace_data()
{
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("inPlace"); // otherwise replaced, or not written at all when it fails
    // Only the file is writable, so the save writes into the file itself. With a writable folder
    // the file is replaced whole, which gives it a new inode.
    QTest::newRow("folder refuses a temporary file") << false << true << true;
    QTest::newRow("writable folder: replaced whole") << true << true << false;
    QTest::newRow("neither writable") << false << false << false;
}

// An administrator granted write access to the file in a folder the user cannot write.
void TestSavedFilling::unwritableFolderWritesTheFileInPlace()
{
    QFETCH(bool, folderWritable);
    QFETCH(bool, fileWritable);
    QFETCH(bool, inPlace);
    // Root passes every permission check, so the child then takes the rights of an unprivileged user,
    // for whom the root-owned folder and file are writable only when they are writable for all.
    const bool asRoot = ::geteuid() == 0;
    // As root, the child drops to user 65534 before saving. Otherwise it runs as the test's own
    // user.
    const QStringList limits = asRoot ? QStringList{QStringLiteral("--as-user=65534")} : QStringList{};
    // As root, only the bits for all users grant the child access. Otherwise the owner bits do,
    // the test being the owner.
    const mode_t fileMode = asRoot ? (fileWritable ? 0666 : 0644) : (fileWritable ? 0644 : 0444);
    const mode_t folderMode = asRoot ? (folderWritable ? 0777 : 0755) : (folderWritable ? 0755 : 0555);

    writeFile(fileFor(QStringLiteral("p"), {QStringLiteral("Edit2_régi")}));
    const QByteArray previous = readFile();
    QCOMPARE(::chmod(QFile::encodeName(filePath()).constData(), fileMode), 0);
    QCOMPARE(::chmod(QFile::encodeName(m_folder->path()).constData(), folderMode), 0);
    // An in-place write keeps this inode. A file replaced by a renamed copy gets another one.
    const ino_t previousInode = fileStatus(filePath()).st_ino;

    const ChildResult result = saveInChild(m_folder->path(), QStringLiteral("p"), QStringLiteral("új"), limits);
    // Gives the folder back to its owner, so the checks below can read it and QTemporaryDir can
    // remove it.
    QCOMPARE(::chmod(QFile::encodeName(m_folder->path()).constData(), 0700), 0);

    if (!fileWritable && !folderWritable) {
        QCOMPARE(result.exitCode, 1);
        // With neither the folder nor the file writable, the message names the existing file as
        // not writable.
        const QString reason = QStringLiteral("Existing file %1 is not writable").arg(filePath());
        QCOMPARE(result.output, QStringLiteral("Cannot create file \"%1\". %2").arg(filePath(), reason));
        QCOMPARE(readFile(), previous);
        return;
    }
    QVERIFY2(result.exitCode == 0, qPrintable(result.output));
    QVERIFY(decrypted(QStringLiteral("p"), readFile()).contains(QStringLiteral("\r\nEdit2_új\r\n")));
    QCOMPARE(fileStatus(filePath()).st_ino == previousInode, inPlace);
    // Written in place or replaced, the file ends up with the mode it had before the save.
    QCOMPARE(fileStatus(filePath()).st_mode & 0777, fileMode);
    QCOMPARE(folderEntries(m_folder->path()), QStringList{"KRVR11007.txt"});
}

// Written in place, the file has no copy beside it: when the disk is full part-way, what it held is put
// back. The limit leaves room for the previous filling, which the freed space holds again on a real disk.
void TestSavedFilling::fullDiskPutsBackTheFileWrittenInPlace()
{
    const bool asRoot = ::geteuid() == 0;
    writeFile(fileFor(QStringLiteral("p"), {QStringLiteral("Edit2_régi")}));
    const QByteArray previous = readFile();
    // File writable and folder not, so the save must write in place.
    QCOMPARE(::chmod(QFile::encodeName(filePath()).constData(), asRoot ? 0666 : 0644), 0);
    QCOMPARE(::chmod(QFile::encodeName(m_folder->path()).constData(), asRoot ? 0755 : 0555), 0);
    // The limit equals the size of the previous file: the longer new filling hits the limit
    // part-way, while the old bytes fit back in.
    QStringList limits{QStringLiteral("--file-size-limit=%1").arg(previous.size())};
    if (asRoot)
        limits << QStringLiteral("--as-user=65534");

    const ChildResult result = saveInChild(m_folder->path(), QStringLiteral("p"), QString(500, u'x'), limits);
    QCOMPARE(::chmod(QFile::encodeName(m_folder->path()).constData(), 0700), 0);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.output, QStringLiteral("Cannot create file \"%1\". File too large").arg(filePath()));
    QCOMPARE(readFile(), previous);
    QCOMPARE(folderEntries(m_folder->path()), QStringList{"KRVR11007.txt"});
}

// It holds a tax declaration under a weak, unsalted password digest.
void TestSavedFilling::newFileIsForItsOwnerOnly()
{
    SavedFilling filling(m_cipher, m_folder->path());
    // With umask 022 a new file would normally get 0644. The saved file must get 0600 all the
    // same. The old mask is put back right after the save.
    const mode_t previousMask = ::umask(022);
    m_answers = {QStringLiteral("p")};
    filling.SaveFilling(m_declaration);
    ::umask(previousMask);
    QCOMPARE(fileStatus(filePath()).st_mode & 0777, mode_t(0600));

    // A mode the user chose on an existing file survives the next save: 0640 stays 0640.
    QVERIFY(::chmod(QFile::encodeName(filePath()).constData(), 0640) == 0);
    m_answers = {QStringLiteral("p")};
    filling.SaveFilling(m_declaration);
    QCOMPARE(fileStatus(filePath()).st_mode & 0777, mode_t(0640));
}

void TestSavedFilling::fileSystemWithoutModesStillSaves_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("new file") << false;
    QTest::newRow("file saved before") << true;
}

// A FAT stick mounted for another owner refuses the owner-only mode of the file; the filling is saved
// all the same, and the file system's own settings decide who may read it.
void TestSavedFilling::fileSystemWithoutModesStillSaves()
{
    QFETCH(bool, fileExists);
    if (fileExists)
        writeFile(fileFor(QStringLiteral("p"), {QStringLiteral("Edit2_régi")}));

    // The child runs the save with "--refuse-file-modes". The save must still succeed and leave
    // only the filling in the folder.
    const ChildResult result = saveInChild(m_folder->path(), QStringLiteral("p"), QStringLiteral("új"),
                                           {QStringLiteral("--refuse-file-modes")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.output));
    QVERIFY(decrypted(QStringLiteral("p"), readFile()).contains(QStringLiteral("\r\nEdit2_új\r\n")));
    QCOMPARE(folderEntries(m_folder->path()), QStringList{"KRVR11007.txt"});
}

// A save killed between writing its temporary file and renaming it leaves the temporary behind.
// Left behind by a save that was killed; a young temporary is another copy's save under way.
void TestSavedFilling::saveRemovesLeftoverTemporaries()
{
    // Removed: the exact file name, a dot and six letters or digits, last changed an hour ago.
    // Kept: seven characters, a hyphen, "bak", another number, the same name in lower case, and
    // "Young1", which has six characters but was just written.
    const QStringList leftovers{"KRVR11007.txt.AbC123", "KRVR11007.txt.zzzzzz"};
    const QStringList others{"KRVR11007.txt.ABCDEFG", "KRVR11007.txt.AB-123", "KRVR11007.txt.bak",
                             "KRVR11008.txt.ABCDEF", "krvr11007.txt.ABCDEF", "KRVR11007.txt.Young1"};
    const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString &name : leftovers + others) {
        QFile file(QDir(m_folder->path()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Every file but "Young1" is aged an hour, so age alone separates "Young1" from the
        // leftovers.
        if (name != QLatin1String("KRVR11007.txt.Young1"))
            QVERIFY(file.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
    }
    m_answers = {QStringLiteral("p")};
    SavedFilling(m_cipher, m_folder->path()).SaveFilling(m_declaration);

    // Sorted, because folderEntries lists by name.
    QStringList expected = others + QStringList{"KRVR11007.txt"};
    expected.sort();
    QCOMPARE(folderEntries(m_folder->path()), expected);
}

void TestSavedFilling::saveAsksBeforeReplacingAnotherCopysSave_data()
{
    QTest::addColumn<QString>("known");  // how this copy knows the file: "saved", "loaded" or "never"
    QTest::addColumn<bool>("changed");   // another copy saved since
    QTest::addColumn<QString>("answer"); // the key pressed in the question, empty when none may come
    QTest::newRow("unchanged since saved") << "saved" << false << "";
    QTest::newRow("unchanged since loaded") << "loaded" << false << "";
    QTest::newRow("never known: replaced as ever") << "never" << true << "";
    QTest::newRow("changed, Enter keeps it") << "saved" << true << "Enter";
    QTest::newRow("changed, Escape keeps it") << "loaded" << true << "Escape";
    QTest::newRow("changed, Igen replaces it") << "saved" << true << "Igen";
}

// Two copies of the program on one filling: neither replaces the other's work without a question, and
// the question's default keeps it.
void TestSavedFilling::saveAsksBeforeReplacingAnotherCopysSave()
{
    QFETCH(QString, known);
    QFETCH(bool, changed);
    QFETCH(QString, answer);
    // Created before any save, so thisCopy knows the file only through its own save or load below.
    SavedFilling thisCopy(m_cipher, m_folder->path());
    m_declaration.setText(Field::TaxpayerName, QStringLiteral("első"));
    m_answers = {QStringLiteral("p")};
    // A separate SavedFilling writes the first file. In the "never" row, thisCopy has never seen
    // it.
    SavedFilling(m_cipher, m_folder->path()).SaveFilling(m_declaration);
    if (known == QLatin1String("saved")) {
        m_answers = {QStringLiteral("p")};
        QVERIFY(thisCopy.SaveFilling(m_declaration));
    } else if (known == QLatin1String("loaded")) {
        m_answers = {QStringLiteral("p")};
        QVERIFY(thisCopy.LoadFilling(Declaration()));
    }
    if (changed) {
        // Another copy's work replaces the file after thisCopy saved or loaded it.
        Declaration other = m_declaration;
        other.setText(Field::TaxpayerName, QStringLiteral("másik példány"));
        m_answers = {QStringLiteral("p")};
        QVERIFY(SavedFilling(m_cipher, m_folder->path()).SaveFilling(other));
    }
    const QByteArray before = readFile();

    QString question;
    bool asked = false;
    // Records the question's text and answers it with the row's key. The "Igen" row clicks the
    // button named "Yes".
    whenModalOpens<QWidget>([&](QWidget *box) {
        asked = true;
        if (auto *message = box->findChild<QLabel *>(QStringLiteral("Message")))
            question = message->text();
        if (answer == QLatin1String("Enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (answer == QLatin1String("Escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (auto *yes = box->findChild<QPushButton *>(QStringLiteral("Yes")))
            yes->click();
    }, answer.isEmpty() ? 20 : 400);
    // The save goes on to ask for a password only when no question comes or "Igen" is pressed.
    // Only then is an answer queued, since cleanup fails on an unused one.
    const bool replaces = answer.isEmpty() || answer == QLatin1String("Igen");
    if (replaces)
        m_answers = {QStringLiteral("p")};
    m_declaration.setText(Field::TaxpayerName, QStringLiteral("ez a példány"));
    // SaveFilling reports whether it saved: false when the question's answer keeps the other
    // copy's file.
    QCOMPARE(thisCopy.SaveFilling(m_declaration), replaces);
    // When no question should come, the test waits 150 ms so that a question shown all the same is
    // caught as asked.
    QTest::qWait(answer.isEmpty() ? 150 : 0); // a question that should not come has had its chance
    QCOMPARE(asked, !answer.isEmpty());
    if (asked)
        QVERIFY2(question.contains(QStringLiteral("Felülírja?")), qPrintable(question));
    if (replaces)
        QVERIFY(decrypted(QStringLiteral("p"), readFile()).contains(QStringLiteral("Edit2_ez a példány")));
    else
        QCOMPARE(readFile(), before);
}

// QTEST_MAIN creates a QApplication, which the real dialogs, the widgets and the timers in these
// tests need.
QTEST_MAIN(TestSavedFilling)
#include "tst_savedfilling.moc"
