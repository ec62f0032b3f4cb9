/*
 * Drives the declaration window as a user would, and checks the results, the enable rules, saving
 * and loading the encrypted filling, and printing. Before each test, init shows a new TForm1 and
 * routes failure reports into m_reported instead of an error box; cleanup restores the previous
 * reporter and drops the window and any filling folder. Modal boxes are answered in two ways:
 * whenModalOpens is registered before the command that opens them, or the MessDlgs input and
 * message box functions are swapped for the length of one menu load. fillingFile builds the
 * encrypted file a save writes, so loads can be tested from prepared contents.
 */
#include "app/application.h"
#include "app/tform1.h"
#include "common/failure.h"
#include "common/regionalsettings.h"
#include "dialogs/dialogs.h"
#include "form/maskedit/tlmdmaskedit.h"
#include "form/numedit/tpbnumedit.h"
#include "form/taxcomputation.h"
#include "form/widgets/tdatetimepicker.h"
#include "form/widgets/tedit.h"
#include "form/widgets/tlmdradiogroup.h"
#include "storage/fillingformat.h"
#include "tests/support/whenmodalopens.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace {

// A saved filling of these field lines under the password, as a save writes it.
QByteArray fillingFile(const QString &password, const QStringList &fieldLines)
{
    // The key comes from the password. The marker line goes first, followed by lines of the form
    // FieldName_value, for example PBNumEdit2_10.
    TLbRijndael cipher;
    cipher.DeriveKey(password);
    const QStringList plaintext = QStringList{fillingformat::markerLine()} + fieldLines;
    return cipher.EncryptText(fillingformat::joinLines(plaintext)).toLatin1();
}

} // namespace

// The declaration window driven as a user drives it: real keys into real fields, real menu commands
// and the real modal dialogs.
class TestDeclaration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void leavingANumericFieldRecomputes_data();
    void leavingANumericFieldRecomputes();
    void aFailureReachesTheDefaultErrorBox();
    void theMenuBarIsNoLeavingOfTheField();
    void reasonRuleKeepsTheOtherReasonText();
    void saveChangeAndLoadBack();
    void wrongPasswordLeavesTheFields();
    void companyLoadsAsACompanyAndAlone();
    void loadRecomputesAndAppliesBothRules();
    void rulesFollowTheLoadWhenItsRecomputationFails();
    void loadThatGivesNothingLeavesTheWindow_data();
    void loadThatGivesNothingLeavesTheWindow();
    void fieldNamedOnEveryLineIsWrittenOnce();
    void printCommandPreparesAndPreviews();
    void printWithoutAReasonFailsPreparation();

private:
    void typeInto(const QString &fieldName, const QString &text);
    QStringList results() const;
    void answerPassword(const QString &password);
    void keepFilling(const QByteArray &content);
    QStringList loadThroughMenu(const std::optional<QString> &password);
    void showUnsettledDeclaration();
    QList<bool> ruledFieldsEnabled() const;

    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<QTemporaryDir> m_fillingFolder;
    QStringList m_reported;
    failure::Reporter m_previousReporter;
};

void TestDeclaration::init()
{
    Regional::instance().setSettings(RegionalSettings()); // a Hungarian system's: ",", " ", "yyyy.MM.dd."
    m_reported.clear();
    // Failures go to m_reported instead of an error box, so a test can read the messages in order.
    // The previous reporter is kept for cleanup and for the one test that wants the box.
    m_previousReporter = failure::setReporter([this](const QString &message) { m_reported << message; });
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestDeclaration::cleanup()
{
    // The window and the temporary folder are dropped, and the reporter saved in init is put back,
    // so the next test starts from the same state.
    m_form.reset();
    m_fillingFolder.reset();
    failure::setReporter(m_previousReporter);
}

void TestDeclaration::typeInto(const QString &fieldName, const QString &text)
{
    // For numeric fields only: focus by Tab, select the whole text so typing replaces it, type,
    // then Tab away, because leaving a numeric field is what recomputes.
    auto *edit = m_form->field<TPBNumEdit>(fieldName);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

QStringList TestDeclaration::results() const
{
    // The three result labels in order: tax (Label29), liability (Label9) and difference
    // (Label23). Each holds only the number.
    return {m_form->field<QLabel>(QStringLiteral("Label29"))->text(), m_form->field<QLabel>(QStringLiteral("Label9"))->text(),
            m_form->field<QLabel>(QStringLiteral("Label23"))->text()};
}

void TestDeclaration::answerPassword(const QString &password)
{
    // Must be called before the command that opens the password box, because the trigger does not
    // return while the box is open. Each character goes in as a key text press, and Return
    // confirms the box.
    whenModalOpens<QWidget>([password](QWidget *box) {
        auto *line = box->findChild<QLineEdit *>();
        QVERIFY(line);
        for (QChar typed : password) {
            // Key text, so that accented letters arrive as a keyboard layout would send them.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(typed));
            QApplication::sendEvent(line, &press);
        }
        QTest::keyClick(line, Qt::Key_Return);
    });
}

// The window saves and loads in a folder of its own, which holds this as the filling (none when empty).
void TestDeclaration::keepFilling(const QByteArray &content)
{
    // Each call creates a new temporary folder, replacing the previous one; the window is pointed
    // at it, so both save and load use it.
    m_fillingFolder = std::make_unique<QTemporaryDir>();
    m_form->setFillingFolder(m_fillingFolder->path());
    // Empty content leaves the folder without a file, which a load reports as no saved filling.
    if (content.isEmpty())
        return;
    QFile file(m_fillingFolder->filePath(QStringLiteral("KRVR11007.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Loads through the menu command, the password box answered with the password (nothing: Cancel). The
// texts of the information boxes shown.
QStringList TestDeclaration::loadThroughMenu(const std::optional<QString> &password)
{
    QStringList informed;
    // Both dialog functions are swapped for this call and the previous ones are restored
    // afterwards. The input box returns the optional as given, with std::nullopt acting as Cancel;
    // every message box is recorded and answered Ok.
    const MessDlgs::InputBoxFunction inputBox = MessDlgs::setInputBoxFunction(
        [password](const QString &, const QString &, const QString &) { return password; });
    const MessDlgs::MessageBoxFunction messageBox =
        MessDlgs::setMessageBoxFunction([&informed](const MessDlgs::MessageBoxRequest &request) {
            informed << request.text;
            return int(mrOk);
        });
    // informed is read right after the trigger, so the whole load is expected to finish within it.
    m_form->field<QAction>(QStringLiteral("Kitltttrlapbetltse1"))->trigger();
    MessDlgs::setInputBoxFunction(inputBox);
    MessDlgs::setMessageBoxFunction(messageBox);
    return informed;
}

// Values given to the fields without the computation or the rules following them: ten employees in
// the municipality with no tax shown, "Egyéb" chosen with its text still disabled, and no private
// individual with the personal data still enabled.
void TestDeclaration::showUnsettledDeclaration()
{
    // Starting from the window's own declaration keeps every other field as a new window has it.
    Declaration unsettled = m_form->declaration();
    unsettled.setText(Field::MunicipalHeadcount, QStringLiteral("10"));
    unsettled.setOptionIndex(Field::Reason, 2);
    unsettled.setChecked(Field::PrivateIndividual, false);
    m_form->setDeclaration(unsettled);
    // The results are still 0 although 10 heads would give 21000, and the other reason is disabled
    // although option 2 enables it: setDeclaration alone ran neither the computation nor the
    // rules, so a later change shows that a load did.
    QCOMPARE(results(), QStringList({"0", "0", "0"}));
    QCOMPARE(ruledFieldsEnabled(), QList<bool>({false, true, true, true}));
}

// Whether the other reason's text and the three personal data fields take input.
QList<bool> TestDeclaration::ruledFieldsEnabled() const
{
    // The order is fixed: the other reason first, then personalDataFields in their own order,
    // matching the four-element lists the tests compare.
    QList<bool> enabled{m_form->field(Field::OtherReason)->isEnabled()};
    for (Field personal : personalDataFields)
        enabled << m_form->field(personal)->isEnabled();
    return enabled;
}

void TestDeclaration::leavingANumericFieldRecomputes_data()
{
    QTest::addColumn<QStringList>("typed"); // field, text, field, text, ...
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("failure");
    // Each row gives pairs of field and text typed in order, the three results expected, and the
    // last failure reported (empty: none). Worked example: 10 heads give a tax of 10 × 2100 =
    // 21000, the allowance of 1000 leaves a liability of 20000, and the difference subtracts
    // PBNumEdit1 and PBNumEdit7: 20000 − 5000 − 2000 = 13000.
    QTest::newRow("worked example") << QStringList{"PBNumEdit2", "10", "PBNumEdit4", "1000", "PBNumEdit1", "5000",
                                                   "PBNumEdit7", "2000"}
                                    << QStringList{"21000", "20000", "13000"} << QString();
    // 21000 − 21500 = −500, kept negative in both the liability and the difference.
    QTest::newRow("negative liability") << QStringList{"PBNumEdit2", "10", "PBNumEdit4", "21500"}
                                        << QStringList{"21000", "-500", "-500"} << QString();
    QTest::newRow("total headcount changes nothing") << QStringList{"PBNumEdit5", "99"} << QStringList{"0", "0", "0"}
                                                     << QString();
    // A failing field leaves the results where the last successful recomputation put them: 0
    // before any, 21000 after a headcount of 10.
    QTest::newRow("fraction in the headcount") << QStringList{"PBNumEdit2", "1,5"} << QStringList{"0", "0", "0"}
                                               << "'1,5' is not a valid integer value";
    QTest::newRow("fraction in the allowance") << QStringList{"PBNumEdit2", "10", "PBNumEdit4", "0,5"}
                                               << QStringList{"21000", "21000", "21000"}
                                               << "'0,5' is not a valid integer value";
    QTest::newRow("advance beyond 32 bits") << QStringList{"PBNumEdit2", "10", "PBNumEdit1", "2147483648"}
                                            << QStringList{"21000", "21000", "21000"}
                                            << "'2147483648' is not a valid integer value";
    // 1022612 × 2100 = 2147485200, which is past the 32-bit signed maximum of 2147483647, so the
    // computation reports overflow; 1022611 would give 2147483100 and pass.
    QTest::newRow("tax beyond 32 bits") << QStringList{"PBNumEdit2", "1022612"} << QStringList{"0", "0", "0"}
                                        << "Integer overflow";
}

void TestDeclaration::leavingANumericFieldRecomputes()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    QFETCH(QString, failure);
    // Fields are typed in row order and each leave recomputes, so the results are those of the
    // last leave.
    for (qsizetype index = 0; index < typed.size(); index += 2)
        typeInto(typed.at(index), typed.at(index + 1));
    QCOMPARE(results(), expected);
    // Only the last reported failure is compared, empty when nothing was reported.
    QCOMPARE(m_reported.isEmpty() ? QString() : m_reported.last(), failure);
}

void TestDeclaration::aFailureReachesTheDefaultErrorBox()
{
    // Puts back the reporter saved in init, so the failure reaches the program's default handling:
    // a modal message box.
    failure::setReporter(m_previousReporter);
    QString title;
    QString text;
    // Registered before typing, because the box opens while the Tab leave is being handled; Return
    // closes it.
    whenModalOpens<QWidget>([&](QWidget *box) {
        title = box->windowTitle();
        text = static_cast<QMessageBox *>(box)->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    typeInto(QStringLiteral("PBNumEdit2"), QStringLiteral("1,5"));
    // The box text adds a final full stop to the reported message.
    QCOMPARE(text, QStringLiteral("'1,5' is not a valid integer value."));
    QCOMPARE(title, QStringLiteral("tst_declaration"));
    QCOMPARE(results(), QStringList({"0", "0", "0"}));
    m_form->activateWindow(); // the offscreen platform has no window manager to do it
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // The program goes on: the next leave tries the whole computation again, failing while the text
    // stays, succeeding once it is corrected.
    text.clear();
    whenModalOpens<QWidget>([&](QWidget *box) {
        text = static_cast<QMessageBox *>(box)->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Moving the focus again is another leave; it reruns the whole computation with 1,5 still in
    // the field, and the box opens again.
    m_form->field<QWidget>(QStringLiteral("PBNumEdit2"))->setFocus(Qt::MouseFocusReason);
    QCOMPARE(text, QStringLiteral("'1,5' is not a valid integer value."));
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    typeInto(QStringLiteral("PBNumEdit2"), QStringLiteral("2"));
    // 2 heads: 2 × 2100 = 4200 in all three results.
    QCOMPARE(results(), QStringList({"4200", "4200", "4200"}));
}

void TestDeclaration::theMenuBarIsNoLeavingOfTheField()
{
    auto *headcount = m_form->field<TPBNumEdit>(QStringLiteral("PBNumEdit2"));
    headcount->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(headcount, QStringLiteral("10"));
    // Alt takes the focus to the menu bar without counting as leaving the field; Escape comes
    // back, and the results stay 0 until a real Tab leaves the field.
    QTest::keyClick(headcount, Qt::Key_Alt);
    QVERIFY(QApplication::focusWidget() != headcount);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(results(), QStringList({"0", "0", "0"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(results(), QStringList({"21000", "21000", "21000"}));
}

void TestDeclaration::reasonRuleKeepsTheOtherReasonText()
{
    // The options in child order; index 2 enables the other reason's text and index 1 disables it.
    const auto options = m_form->field<TLMDRadioGroup>(QStringLiteral("LMDRadioGroup7"))->findChildren<QRadioButton *>();
    auto *other = m_form->field<TEdit>(QStringLiteral("Edit9"));
    QTest::mouseClick(options.at(2), Qt::LeftButton);
    QVERIFY(other->isEnabled());
    other->setText(QStringLiteral("egyéb ok"));
    QTest::mouseClick(options.at(1), Qt::LeftButton);
    QVERIFY(!other->isEnabled());
    // Disabling the field keeps the typed text instead of clearing it.
    QCOMPARE(other->text(), QStringLiteral("egyéb ok"));
}

void TestDeclaration::saveChangeAndLoadBack()
{
    // A folder local to this test; the save writes into it and the load reads from it.
    QTemporaryDir folder;
    m_form->setFillingFolder(folder.path());
    typeInto(QStringLiteral("PBNumEdit2"), QStringLiteral("10"));
    typeInto(QStringLiteral("PBNumEdit1"), QStringLiteral("15000"));
    m_form->field<TEdit>(QStringLiteral("Edit2"))->setText(QStringLiteral("Árvíztűrő Kft."));
    auto *taxNumber = m_form->field<TLMDMaskEdit>(QStringLiteral("LMDMaskEdit2"));
    taxNumber->setFocus();
    QTest::keyClicks(taxNumber, QStringLiteral("12345678-2-13"));
    m_form->field<TDateTimePicker>(QStringLiteral("DateTimePicker6"))->setDate(QDate(1970, 5, 17));
    // saved records the results before anything is changed, for comparison after the load.
    const QStringList saved = results();

    // The same accented password answers both the save box and the load box; its characters go in
    // as key text.
    answerPassword(QStringLiteral("tűzijáték"));
    m_form->field<QAction>(QStringLiteral("Kitltsmentse1"))->trigger();
    // The save writes KRVR11007.txt into the filling folder.
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("KRVR11007.txt"))));

    // Every saved value is changed before loading, including the results through a headcount of 3,
    // so the comparisons show what the load restored and not leftovers.
    typeInto(QStringLiteral("PBNumEdit2"), QStringLiteral("3"));
    m_form->field<TEdit>(QStringLiteral("Edit2"))->setText(QStringLiteral("más"));
    taxNumber->resetToBlankTemplate();
    m_form->field<TDateTimePicker>(QStringLiteral("DateTimePicker6"))->setDate(QDate(2000, 1, 1));

    answerPassword(QStringLiteral("tűzijáték"));
    m_form->field<QAction>(QStringLiteral("Kitltttrlapbetltse1"))->trigger();
    QCOMPARE(m_form->field<TPBNumEdit>(QStringLiteral("PBNumEdit2"))->text(), QStringLiteral("10"));
    QCOMPARE(m_form->field<TEdit>(QStringLiteral("Edit2"))->text(), QStringLiteral("Árvíztűrő Kft."));
    QCOMPARE(taxNumber->text(), QStringLiteral("12345678-2-13"));
    QCOMPARE(m_form->field<TDateTimePicker>(QStringLiteral("DateTimePicker6"))->date(), QDate(1970, 5, 17));
    // The results match the saved ones because the load recomputes from the loaded values.
    QCOMPARE(results(), saved);
    QVERIFY(m_reported.isEmpty());
}

// Saved with the private-individual box cleared, and loaded into a window just started, where the box
// is ticked and a birth place has been typed since: the window shows the company's filling and nothing
// else, and the page prints no birth date for it.
void TestDeclaration::companyLoadsAsACompanyAndAlone()
{
    QTemporaryDir folder;
    m_form->setFillingFolder(folder.path());
    auto *privateIndividual = m_form->field<QCheckBox>(Field::PrivateIndividual);
    // The click lands at x 4, mid-height, near the left edge of the check box; it clears the box
    // that a new window shows ticked.
    QTest::mouseClick(privateIndividual, Qt::LeftButton, {}, QPoint(4, privateIndividual->height() / 2));
    QVERIFY(!privateIndividual->isChecked());
    auto *name = m_form->field<TEdit>(Field::TaxpayerName);
    name->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(name, QStringLiteral("Minta Kft."));
    answerPassword(QStringLiteral("titok"));
    m_form->part<QAction>(Part::SaveCommand)->trigger();

    // Assigning a new window destroys the first one. The new window must be pointed at the same
    // folder and be active before keys reach it.
    m_form = std::make_unique<TForm1>();
    m_form->setFillingFolder(folder.path());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto *birthPlace = m_form->field<TEdit>(Field::BirthPlace);
    birthPlace->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(birthPlace, QStringLiteral("Debrecen"));
    answerPassword(QStringLiteral("titok"));
    // The birth place was typed into the new window before the load; the loaded filling must clear
    // and disable it.
    m_form->part<QAction>(Part::LoadCommand)->trigger();

    QCOMPARE(m_form->field<TEdit>(Field::TaxpayerName)->text(), QStringLiteral("Minta Kft."));
    QVERIFY(!m_form->field<QCheckBox>(Field::PrivateIndividual)->isChecked());
    QVERIFY(!birthPlace->isEnabled());
    QCOMPARE(birthPlace->text(), QString());
    QVERIFY(!m_form->field(Field::BirthDate)->isEnabled());

    // The preview is replaced by a function that does nothing, so the print command prepares the
    // pages without showing a window.
    m_form->frxReport1().setPreviewWindow([](const PageDrawer &, QWidget *) {});
    m_form->part<QAction>(Part::PrintCommand)->trigger();
    // Exactly one prepared page.
    QCOMPARE(m_form->frxReport1().PreparedPages().size(), std::size_t(1));
    const TfrxReportPage &page = m_form->frxReport1().PreparedPages().front();
    QCOMPARE(page.findObject(QStringLiteral("Memo45"))->text, QStringLiteral("-")); // 3c, birth date
    QVERIFY(m_reported.isEmpty());
}

void TestDeclaration::wrongPasswordLeavesTheFields()
{
    QTemporaryDir folder;
    m_form->setFillingFolder(folder.path());
    answerPassword(QStringLiteral("jó"));
    m_form->field<QAction>(QStringLiteral("Kitltsmentse1"))->trigger();
    m_form->field<TEdit>(QStringLiteral("Edit2"))->setText(QStringLiteral("megmarad"));

    QString information;
    answerPassword(QStringLiteral("rossz"));
    // The information box opens after the password box. Watching focus changes finds the modal box
    // that has no line edit, keeps its last non-empty label text and presses Return; singleShot
    // queues the key press so it runs after the focus change has been handled, not inside it.
    connect(qApp, &QApplication::focusChanged, this, [&information] {
        // The information box follows the password box.
        if (QWidget *box = QApplication::activeModalWidget(); box && !box->findChild<QLineEdit *>()) {
            for (QLabel *label : box->findChildren<QLabel *>()) {
                if (!label->text().isEmpty())
                    information = label->text();
            }
            QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
        }
    });
    m_form->field<QAction>(QStringLiteral("Kitltttrlapbetltse1"))->trigger();
    // Disconnected right after the load, so later focus changes in this test do nothing.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    QCOMPARE(information, QStringLiteral("Hibás jelszó!           ."));
    // The text set after the save stays: a wrong password writes no field.
    QCOMPARE(m_form->field<TEdit>(QStringLiteral("Edit2"))->text(), QStringLiteral("megmarad"));
}

// A filling holding no field yet brings the results and the enabled fields in line with the values.
void TestDeclaration::loadRecomputesAndAppliesBothRules()
{
    // Saved without the check box: the window keeps the one it shows, and its rule follows it.
    keepFilling(fillingFile(QStringLiteral("p"), {QStringLiteral("PBNumEdit2_10"), QStringLiteral("LMDRadioGroup7_2")}));
    // Starts from the unsettled state, so the load's recomputation and both rules show up as
    // changes.
    showUnsettledDeclaration();
    // The expected declaration is a default Declaration with only these values set, so after the
    // load the window must hold exactly these over the defaults.
    Declaration expected;
    expected.setText(Field::MunicipalHeadcount, QStringLiteral("10"));
    expected.setOptionIndex(Field::Reason, 2);
    expected.setChecked(Field::PrivateIndividual, false);
    for (Field result : {Field::Tax, Field::Liability, Field::Difference})
        expected.setText(result, QStringLiteral("21000"));

    // No information box and no failure. The tax of 21000 for 10 heads fills all three results,
    // and option 2 with the box cleared enables the other reason and disables the three personal
    // fields.
    QCOMPARE(loadThroughMenu(QStringLiteral("p")), QStringList());
    QVERIFY(m_form->declaration() == expected);
    QCOMPARE(ruledFieldsEnabled(), QList<bool>({true, false, false, false}));
    QCOMPARE(m_reported, QStringList());
}

// The enabled fields must match the loaded option and the check box even when a loaded number stops
// the recomputation, whose failure is reported after them.
void TestDeclaration::rulesFollowTheLoadWhenItsRecomputationFails()
{
    keepFilling(fillingFile(QStringLiteral("p"), {QStringLiteral("PBNumEdit2_1,5"), QStringLiteral("LMDRadioGroup7_2")}));
    Declaration unsettled = m_form->declaration();
    unsettled.setChecked(Field::PrivateIndividual, false);
    m_form->setDeclaration(unsettled);

    loadThroughMenu(QStringLiteral("p"));
    // The failure is reported, yet the headcount keeps its loaded text and both rules have still
    // been applied.
    QCOMPARE(m_reported, QStringList{"'1,5' is not a valid integer value"});
    QCOMPARE(m_form->declaration().text(Field::MunicipalHeadcount), QStringLiteral("1,5"));
    QCOMPARE(m_form->declaration().optionIndex(Field::Reason), 2);
    QCOMPARE(ruledFieldsEnabled(), QList<bool>({true, false, false, false}));
}

void TestDeclaration::loadThatGivesNothingLeavesTheWindow_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: none
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("told"); // in an information box or as a failure

    const QByteArray filling = fillingFile(QStringLiteral("p"), {QStringLiteral("Edit2_betöltve"), QStringLiteral("PBNumEdit2_3")});
    // Each row gives the file contents (empty: no file), whether the password box is cancelled,
    // the password, and what the user is told. A cancel tells nothing. In the last row the date
    // line fails to read, so the name line before it must not have been written either.
    QTest::newRow("password box cancelled") << filling << true << QString() << QString();
    QTest::newRow("no saved filling") << QByteArray() << false << "p" << "Nincs mentés!           .";
    QTest::newRow("wrong password") << filling << false << "rossz" << "Hibás jelszó!           .";
    QTest::newRow("not a filling") << QByteArray("KRV!") << false << "p" << "Invalid Base64 Character";
    QTest::newRow("a date that does not read")
        << fillingFile(QStringLiteral("p"), {QStringLiteral("Edit2_betöltve"), QStringLiteral("DateTimePicker3_31/12/2010"),
                                             QStringLiteral("PBNumEdit2_3")})
        << false << "p" << "'31/12/2010' is not a valid date";
}

// Not one field is written and neither the recomputation nor a rule runs.
void TestDeclaration::loadThatGivesNothingLeavesTheWindow()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, cancelled);
    QFETCH(QString, password);
    QFETCH(QString, told);
    keepFilling(file);
    showUnsettledDeclaration();
    const Declaration before = m_form->declaration();

    // Cancelled rows pass std::nullopt, which the swapped input box function returns as Cancel.
    const QStringList informed = loadThroughMenu(cancelled ? std::nullopt : std::optional<QString>(password));
    // Information boxes followed by reported failures must together be exactly the one expected
    // message, or nothing.
    QCOMPARE(informed + m_reported, told.isEmpty() ? QStringList() : QStringList{told});
    QVERIFY(m_form->declaration() == before);
    // The same enabled states as the unsettled window: neither rule ran.
    QCOMPARE(ruledFieldsEnabled(), QList<bool>({false, true, true, true}));
}

// Every line naming the field replaces its value, but the field itself is written once, with the last.
void TestDeclaration::fieldNamedOnEveryLineIsWrittenOnce()
{
    QStringList lines;
    // 1000 lines cycle the values 0 to 9, then a last line names the field in lower case; it still
    // writes Edit2, so the name is matched regardless of case, as the final text shows.
    for (int line = 0; line < 1000; ++line)
        lines << QStringLiteral("Edit2_%1").arg(line % 10);
    lines << QStringLiteral("edit2_utolsó");
    keepFilling(fillingFile(QStringLiteral("p"), lines));
    auto *name = m_form->field<TEdit>(Field::TaxpayerName);
    // Counting textChanged shows how many times the field is written: 1001 lines naming it must
    // give one write, with the last value.
    QSignalSpy writes(name, &QLineEdit::textChanged);

    loadThroughMenu(QStringLiteral("p"));
    QCOMPARE(name->text(), QStringLiteral("utolsó"));
    QCOMPARE(writes.count(), 1);
}

void TestDeclaration::printCommandPreparesAndPreviews()
{
    // The processor registers are fixed, so the print identifier derived from them is the same on
    // every machine.
    m_form->setProcessorIdentification([] { return ProcessorRegisters{198313, 1050624, 2147154879, 3219913727}; });
    m_form->field<TEdit>(QStringLiteral("Edit2"))->setText(QStringLiteral("Árvíz Bt."));
    typeInto(QStringLiteral("PBNumEdit2"), QStringLiteral("10"));
    // With the box cleared and 10 heads, the page shows the tax with the regional thousands
    // separator, 21 000 Ft.
    m_form->field<QCheckBox>(QStringLiteral("CheckBox1"))->setChecked(false);

    QString caption;
    // The preview is modal: the callback reads its caption, and Escape closes it so the trigger
    // returns.
    whenModalOpens<QWidget>([&caption](QWidget *preview) {
        caption = preview->windowTitle();
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    m_form->field<QAction>(QStringLiteral("Nyomtats1"))->trigger();
    QCOMPARE(caption, QStringLiteral("Előkép"));
    QCOMPARE(m_form->printIdentifier(), QStringLiteral("1983134D5"));

    // The prepared page holds the window's answers.
    QStringList texts;
    // The texts of every object on every prepared page, joined by newlines and then searched for
    // the window's values.
    for (const TfrxReportPage &page : m_form->frxReport1().PreparedPages()) {
        for (const auto &object : page.objects)
            texts << object.text;
    }
    const QString page = texts.join(u'\n');
    QVERIFY(page.contains(QStringLiteral("Árvíz Bt.")));
    QVERIFY(page.contains(QStringLiteral("21 000 Ft.")));
    QVERIFY(page.contains(QStringLiteral("1983134D5")));
    QVERIFY(page.contains(QStringLiteral("Bevallás")));
}

void TestDeclaration::printWithoutAReasonFailsPreparation()
{
    // −1 leaves no option chosen.
    m_form->field<TLMDRadioGroup>(QStringLiteral("LMDRadioGroup7"))->setItemIndex(-1);
    QString errorText;
    bool previewShown = false;
    // The preview function only records that it was reached; the test requires that it never is.
    m_form->frxReport1().setPreviewWindow([&previewShown](const PageDrawer &, QWidget *) { previewShown = true; });
    whenModalOpens<QWidget>([&errorText](QWidget *box) {
        // All label texts of the box are joined, so both expected parts are found whichever label
        // holds them.
        for (QLabel *label : box->findChildren<QLabel *>())
            errorText += label->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    m_form->field<QAction>(QStringLiteral("Nyomtats1"))->trigger();
    QVERIFY(!previewShown);
    QVERIFY2(errorText.contains(QStringLiteral("A következő hiba történt:")), qPrintable(errorText));
    QVERIFY2(errorText.contains(QStringLiteral("List index out of bounds (-1)")), qPrintable(errorText));
}

int main(int argc, char *argv[])
{
    // The program's Application object is created here instead of through QTEST_MAIN, before qExec
    // runs the slots.
    Application application(argc, argv);
    TestDeclaration test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_declaration.moc"
