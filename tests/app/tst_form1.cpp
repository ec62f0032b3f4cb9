/*
 * Runs a Qt Test suite against one TForm1 window per test: init creates, shows and activates a
 * fresh window, and cleanup destroys it, so each slot starts from the state the window takes when
 * it first opens. Tests reach widgets by name or by Field and Part values. They drive them with
 * keys, mouse clicks and wheel events, then compare focus, scroll bar positions, colours,
 * declaration values and saved file bytes. Process-wide hooks (input box, failure reporter,
 * regional settings, application palette) are swapped for the test and put back by scope guards,
 * so later tests see the originals.
 */
#include "app/application.h"
#include "app/formscrollarea.h"
#include "app/tform1.h"
#include "common/failure.h"
#include "common/regionalsettings.h"
#include "dialogs/dialogs.h"
#include "form/catalogue.h"
#include "form/widgets/tlmdfill.h"
#include "form/widgets/readabletext.h"
#include "form/widgets/tlmdradiogroup.h"
#include "tests/support/childtestrun.h"
#include "tests/support/whenmodalopens.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <sys/resource.h>

namespace {

// Counts the repaints a widget receives.
class PaintCounter : public QObject
{
public:
    // Starts at zero when the filter is installed; tests read it after processing events to see
    // whether any repaint arrived since.
    int paints = 0;

    // Returning false lets the paint event reach the widget as usual, so counting only observes
    // and never suppresses drawing.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A header counts as active only when both gradient colours equal this exact pair; any other pair,
// even with one colour matching, reads as inactive.
bool isActive(const TLMDFill *fill)
{
    return fill->gradientStartColor() == QColor(0xFB, 0xE6, 0x94) && fill->gradientEndColor() == QColor(0xEE, 0x95, 0x15);
}

} // namespace

class TestForm1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void windowAsCreated();
    void headersAsCreated();
    void componentsInOrderAndByName();
    void declarationAsTheWindowStarts();
    void declarationGoesIntoTheFieldsAndBack();
    void fieldShowingItsValueIsLeftAlone();
    void workedExampleSavesTheSameBytes();
    void saveBeyondTheFileSizeLimitFailsWithItsMessage();
    void typedPeriodPrintsInItsRow();
    void twoWindowsOnOneFillingAskBeforeReplacing();
    void menuCommands();
    void menuCommandsByAccessKey_data();
    void menuCommandsByAccessKey();
    void firstFocusGoesToTheReasonGroup();
    void tabOrderCycle();
    void tabOrderFollowsTheFieldRules();
    void highlightingFollowsTheSection();
    void highlightingRedrawsOnlyOnChange();
    void wheelScrollsInSteps();
    void wheelNeverChangesAField();
    void pageKeysScrollFromATextField();
    void focusScrollsTheFieldIntoView();
    void narrowWindowScrollsSidewaysToTheFocusedField();
    void kilepesEndsTheEventLoopWithZero();
    void insistingWindowManagerIsNotAskedForever();
    void regionalSettingsAreReadAgainOnLocaleChange();
    void textStandsOutUnderADarkTheme();

private:
    QString focusedField() const;
    // Looks the header up on the current window, so it is only usable between init and cleanup
    // while m_form exists.
    TLMDFill *fill(const char *name) const { return m_form->field<TLMDFill>(QString::fromLatin1(name)); }
    void sendWheel(QWidget *target, int rotation);

    // Owned by the test and replaced in every init, so widget pointers taken in one test never
    // carry over to the next.
    std::unique_ptr<TForm1> m_form;
};

void TestForm1::init()
{
    m_form = std::make_unique<TForm1>();
    m_form->show();
    // Waiting for activation matters because focus tests read QApplication::focusWidget, which
    // stays null until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestForm1::cleanup()
{
    // Destroying the window here closes it before the next init opens a new one, so two test
    // windows never coexist by accident.
    m_form.reset();
}

// Walks from the focused widget up through its parents and returns the first one registered as a
// component. This way a focused inner widget, such as a radio button inside a group, still reports
// its component's name. Returns an empty string when nothing focused belongs to the form.
QString TestForm1::focusedField() const
{
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        for (const Component &component : m_form->components()) {
            if (component.object == widget)
                return component.name;
        }
    }
    return QString();
}

void TestForm1::sendWheel(QWidget *target, int rotation)
{
    // The centre of the target in its own coordinates; the global position is mapped from the same
    // point, so both describe one spot.
    const QPointF position = QPointF(target->width() / 2, target->height() / 2);
    // Only the vertical angle delta is set and the pixel delta is empty, so the receiver must work
    // from angle units: 120 is one usual notch, positive scrolls up.
    QWheelEvent event(position, target->mapToGlobal(position), QPoint(), QPoint(0, rotation), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers synchronously, so callers can read the scroll bar right after this
    // returns.
    QApplication::sendEvent(target, &event);
}

void TestForm1::windowAsCreated()
{
    QCOMPARE(m_form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Elektronikus nyomtatvány - Kerekrév Polgármesteri Hivatal"));
    const Qt::WindowFlags flags = m_form->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // QTRY_COMPARE polls because the platform may apply the final geometry after show; the frame
    // must fill the screen's available area.
    QTRY_COMPARE(m_form->frameGeometry(), m_form->screen()->availableGeometry());
    QCOMPARE(m_form->scrollArea()->widget()->palette().color(QPalette::Window), QColor(0xC5, 0xB6, 0x98));
    QCOMPARE(m_form->scrollArea()->widget()->height(), scrollingExtent);

    // These three labels start as a right-aligned bold "0".
    for (const char *label : {"Label29", "Label9", "Label23"}) {
        auto *result = m_form->field<QLabel>(QString::fromLatin1(label));
        QCOMPARE(result->text(), QStringLiteral("0"));
        QVERIFY(result->alignment() & Qt::AlignRight);
        QVERIFY(result->font().bold());
    }
    // Both start disabled; tabOrderFollowsTheFieldRules shows Edit9 becoming enabled by a choice
    // in LMDRadioGroup7.
    QVERIFY(!m_form->field<QWidget>(QStringLiteral("Edit9"))->isEnabled());
    QVERIFY(!m_form->field<QWidget>(QStringLiteral("PBNumEdit6"))->isEnabled());
    QCOMPARE(m_form->field<QDateTimeEdit>(QStringLiteral("DateTimePicker3"))->date(), QDate(2010, 1, 1));
    QCOMPARE(m_form->field<QDateTimeEdit>(QStringLiteral("DateTimePicker4"))->date(), QDate(2010, 12, 31));
    QCOMPARE(m_form->field<QDateTimeEdit>(QStringLiteral("DateTimePicker6"))->date(), QDate(2011, 2, 2));
    QCOMPARE(m_form->field<TLMDRadioGroup>(QStringLiteral("LMDRadioGroup7"))->itemIndex(), 0);
    QVERIFY(m_form->field<QCheckBox>(QStringLiteral("CheckBox1"))->isChecked());
}

void TestForm1::headersAsCreated()
{
    // Before the first activation: I and III active, II inactive.
    TForm1 created;
    // Uses a window that is never shown, so no activation or focus has run yet. This is unlike
    // m_form, whose first focus changes the headers (see firstFocusGoesToTheReasonGroup).
    const auto header = [&created](const char *name) { return created.field<TLMDFill>(QString::fromLatin1(name)); };
    QVERIFY(isActive(header("LMDFill1")));
    QVERIFY(!isActive(header("LMDFill2")));
    QCOMPARE(header("LMDFill2")->captionColor(), QColor(0x4F, 0x50, 0x45));
    QVERIFY(isActive(header("LMDFill3")));
    // Section III's caption follows the palette's window text rather than a fixed colour.
    QCOMPARE(header("LMDFill3")->captionColor(), created.palette().color(QPalette::WindowText));
}

void TestForm1::componentsInOrderAndByName()
{
    const QList<Component> &components = m_form->components();
    // Components follow the catalogue's order one by one: the loop pairs the n-th catalogue row
    // with the n-th component.
    QCOMPARE(components.size(), 110);
    int index = 0;
    for (const CatalogueRow &row : catalogue()) {
        QCOMPARE(components.at(index).name, QString::fromLatin1(row.name));
        QCOMPARE(components.at(index).kind, row.kind);
        // Some components have no object; for those only the name and kind are compared.
        if (components.at(index).object)
            QCOMPARE(components.at(index).object->objectName(), QString::fromLatin1(row.name));
        ++index;
    }
    // Lookup ignores case: "edit2" and "Edit2" give the same component, and an all-capitals name
    // still finds the object with its catalogue spelling.
    QCOMPARE(m_form->component(QStringLiteral("edit2")), m_form->component(QStringLiteral("Edit2")));
    QCOMPARE(m_form->component(QStringLiteral("LMDMASKEDIT31"))->objectName(), QStringLiteral("LMDMaskEdit31"));
    QVERIFY(m_form->component(QStringLiteral("Label9")) != m_form->component(QStringLiteral("Label29")));
    // An unknown name yields null rather than failing.
    QVERIFY(!m_form->component(QStringLiteral("Edit93")));
}

void TestForm1::declarationAsTheWindowStarts()
{
    // A freshly opened window holds exactly the default Declaration.
    QCOMPARE(m_form->declaration(), Declaration());
}

void TestForm1::declarationGoesIntoTheFieldsAndBack()
{
    // Builds a declaration in which each field gets a value distinct from the initial one, driven
    // by a running count that advances only on catalogue rows bound to a field.
    Declaration filled;
    int number = 0;
    for (const CatalogueRow &row : catalogue()) {
        if (row.field == Field::None)
            continue;
        FieldValue &value = filled.value(row.field);
        ++number;
        switch (row.kind) {
        case ComponentKind::TLMDMaskEdit:
            // Backslashes are dropped from the mask and every '0' becomes the count's last digit,
            // so a mask "00-00" at count 13 gives "33-33".
            value.text = QString(row.mask).remove(u'\\').replace(u'0', QChar(u'0' + number % 10));
            break;
        case ComponentKind::TDateTimePicker:
            // The month stays within 1 to 12 and the day within 1 to 28, so every date is valid;
            // count 13 gives year 2003, month 2, day 14.
            value.date = QDate(1990 + number, 1 + number % 12, 1 + number % 28);
            break;
        case ComponentKind::TLMDRadioGroup:
            // Index 2 differs from the initial choice 0 seen in windowAsCreated.
            value.optionIndex = 2;
            break;
        case ComponentKind::TCheckBox:
            // Unchecked is the opposite of CheckBox1's initial state.
            value.checked = false;
            break;
        default:
            // Other kinds take plain text, for example "35" at count 5.
            value.text = QString::number(number * 7);
            break;
        }
    }
    m_form->setDeclaration(filled);
    // The round trip must be exact: reading back gives the declaration that was set.
    QCOMPARE(m_form->declaration(), filled);
    QCOMPARE(m_form->field<QLineEdit>(Field::TaxpayerName)->text(), filled.text(Field::TaxpayerName));
    // Even a display-only label takes its text from the declaration.
    QCOMPARE(m_form->field<QLabel>(Field::Difference)->text(), filled.text(Field::Difference));
    QVERIFY(!m_form->field<QCheckBox>(Field::PrivateIndividual)->isChecked());
}

// Its cursor and its undo steps stay: giving the window the declaration it holds changes nothing.
void TestForm1::fieldShowingItsValueIsLeftAlone()
{
    auto *name = m_form->field<QLineEdit>(Field::TaxpayerName);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Minta"));
    name->setCursorPosition(2);
    // Setting the same declaration must not rewrite the field; a rewrite would clear the undo
    // history and move the cursor.
    m_form->setDeclaration(m_form->declaration());
    QVERIFY(name->isUndoAvailable());
    QCOMPARE(name->cursorPosition(), 2);

    // A real change is still applied to the same field.
    Declaration renamed = m_form->declaration();
    renamed.setText(Field::TaxpayerName, QStringLiteral("Más"));
    m_form->setDeclaration(renamed);
    QCOMPARE(name->text(), QStringLiteral("Más"));
}

// The worked example of a saved filling, saved from the window under the password "titok", byte for
// byte: the cipher has no salt and no chaining, so any change to what is saved or how shows here.
void TestForm1::workedExampleSavesTheSameBytes()
{
    using F = Field;
    // Fixed regional settings make number and date formatting identical on every machine, so the
    // saved bytes do not depend on the system's locale.
    const RegionalSettings previous = Regional::settings();
    Regional::instance().setSettings(RegionalSettings()); // a Hungarian system's: ",", " ", "yyyy.MM.dd."
    const auto restoreRegional = qScopeGuard([&previous] { Regional::instance().setSettings(previous); });
    Declaration worked;
    const std::pair<Field, const char *> texts[] = {
        {F::Headcount, "12"}, {F::MunicipalHeadcount, "10"}, {F::Advance, "15000"}, {F::TaxpayerName, "Minta Kft."},
        {F::TaxIdentificationNumber, "1234567890"}, {F::TaxNumber, "12345678-2-13"},
        {F::StatisticalCode, "12345678-1234-123-12"}, {F::BankAccount, "11111111-22222222-33333333"},
        {F::SeatPostcode, "1234"}, {F::SeatCity, "Kerekrév"}, {F::SeatStreetName, "Fő"}, {F::SeatStreetKind, "utca"},
        {F::SeatHouseNumber, "12"}, {F::MailingPostcode, "4321"}};
    for (const auto &[field, text] : texts)
        worked.setText(field, QString::fromUtf8(text));
    m_form->setDeclaration(worked);

    // The temporary folder and the saved file are removed when the test returns.
    QTemporaryDir folder;
    m_form->setFillingFolder(folder.path());
    // The replaced function returns the password at once instead of opening a dialog; the previous
    // function is kept and restored by the guard.
    const MessDlgs::InputBoxFunction realBox = MessDlgs::setInputBoxFunction(
        [](const QString &, const QString &, const QString &) { return std::optional<QString>(QStringLiteral("titok")); });
    const auto restore = qScopeGuard([&realBox] { MessDlgs::setInputBoxFunction(realBox); });
    // Saving writes KRVR11007.txt into the filling folder, which is read back below.
    m_form->part<QAction>(Part::SaveCommand)->trigger();

    QFile saved(folder.filePath(QStringLiteral("KRVR11007.txt")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Compared whole against what readAll returns; a difference in any byte fails the test.
    const QByteArray expected =
        "3yZUqvH4W8LZAUMJzpwaf/4thiQXl3On9PkwH7uFG5/r0rrLJp/uk5UWB2gwnSZavPavpQiXMo2ccGHyLuqyLDbI6KLSTrEvfLad"
        "YUufNBXE7IaTnEVSPP/8T9dPuFK/kZzxHqEr6PvgojwKKXIB9N1qURC9WCpPootwCVwcrRduDgun/mSute81WsghrbNQLZI1KFLo"
        "w1kiiWHuugykdINWAYPnRgaGRV0kzdQCIEezgPr8bf9C+0dvg2Lv0oGZ/0g0u0Nb1Nc1wz2xNRCU+99lgqXDfQMtPWQUC3P/Wdjo"
        "9PlxU8TAaV4rcsh6F049kc2BsancChVjrPNjTcDZ5HQQ+i4jCbqrwKxpieQrOrsipc4O1d+ICx9b8boWkV8a0tGSb5pjzpYZXskV"
        "sXbSPeitGfcfMr141HtajKr1pOXiWXLNeGMczoWduY2qw9FrX6coj4TxCLyIim3GH7PUAQ7Uw0Wdw1lEw4nFKZ1gFd3geOy62Zpz"
        "awrhJM3d3l917ib0Tg3AIW4LvZsP5XpL9w96DHR7BHPXjthbCTFPeCY/hYtjgF4j5f9FrA58f3uP9LbNoGc5ZbmdTuFMaf0y4KOW"
        "e+U9xTVCNsf2Q3jaAE8=";
    QCOMPARE(saved.readAll(), expected);
}

// Run in a child whose files may not grow beyond a few bytes, with the signal that such a write sends
// left to the program: it must neither end the program nor lose the previous save.
void TestForm1::saveBeyondTheFileSizeLimitFailsWithItsMessage()
{
    // Without the mark, this runs the same test function again in a child with the mark set and
    // returns; the child's outcome decides the test. With the mark, the body below runs inside the
    // child.
    const QString childMark = QStringLiteral("KRV_UNDER_FILE_SIZE_LIMIT");
    if (!qEnvironmentVariableIsSet(qPrintable(childMark))) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(childMark, QStringLiteral("1"));
        childtestrun::runCurrentFunction(environment);
        return;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("KRVR11007.txt"));
    // A previous save of five bytes, which the failing save must leave untouched.
    QFile previous(path);
    QVERIFY(previous.open(QIODevice::WriteOnly));
    previous.write("elozo");
    previous.close();
    m_form->setFillingFolder(folder.path());
    const MessDlgs::InputBoxFunction realBox = MessDlgs::setInputBoxFunction(
        [](const QString &, const QString &, const QString &) { return std::optional<QString>(QStringLiteral("titok")); });
    QStringList reported;
    // Messages are collected instead of shown, so the test can count them and read their text.
    const failure::Reporter realReporter = failure::setReporter([&reported](const QString &message) { reported << message; });
    const auto restore = qScopeGuard([&] {
        MessDlgs::setInputBoxFunction(realBox);
        failure::setReporter(realReporter);
    });
    // A soft limit of 16 bytes with no hard limit, set for the whole child process; this is why
    // the body runs in a child, so the limit never reaches the parent run.
    const rlimit limit{16, RLIM_INFINITY};
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    m_form->part<QAction>(Part::SaveCommand)->trigger();

    // Exactly one report, naming the file in native separators; VERIFY2 prints the message if the
    // check fails.
    QCOMPARE(reported.size(), 1);
    QVERIFY2(reported.first().contains(QDir::toNativeSeparators(path)), qPrintable(reported.first()));
    // The earlier content must survive the failed write.
    QVERIFY(previous.open(QIODevice::ReadOnly));
    QCOMPARE(previous.readAll(), QByteArray("elozo"));
}

// Row 1b of the page prints the period that section I declares, as typed.
void TestForm1::typedPeriodPrintsInItsRow()
{
    // The expected text below uses the year.month.day. format of these fixed settings.
    const RegionalSettings previous = Regional::settings();
    Regional::instance().setSettings(RegionalSettings()); // a Hungarian system's: ",", " ", "yyyy.MM.dd."
    const auto restoreRegional = qScopeGuard([&previous] { Regional::instance().setSettings(previous); });
    // Entered by Tab, a date field selects its year; each full section moves on to the next.
    for (const auto &[field, typed] : {std::pair{Field::PeriodStart, "20230301"}, {Field::PeriodEnd, "20231231"}}) {
        auto *date = m_form->field<QDateTimeEdit>(field);
        // TabFocusReason makes the field select its year, so the typed digits fill year, month and
        // day in turn.
        date->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(date, QString::fromLatin1(typed));
        QTest::keyClick(date, Qt::Key_Tab);
    }
    // A preview callback that does nothing keeps printing from opening a window while the prepared
    // pages remain readable.
    m_form->frxReport1().setPreviewWindow([](const PageDrawer &, QWidget *) {});
    m_form->part<QAction>(Part::PrintCommand)->trigger();
    QCOMPARE(m_form->frxReport1().PreparedPages().size(), std::size_t(1));
    const TfrxView *period = m_form->frxReport1().PreparedPages().front().findObject(QStringLiteral("Memo29"));
    QVERIFY(period);
    // Both dates appear in the short date format, joined by an en dash.
    QCOMPARE(period->text, QStringLiteral("2023.03.01. – 2023.12.31."));
}

// Two copies of the program on one filling: the window that saved first is asked before it replaces
// the other's save, and Enter keeps the other's work; after that answer nothing is asked of the other.
void TestForm1::twoWindowsOnOneFillingAskBeforeReplacing()
{
    QTemporaryDir folder;
    // A second window on the same folder plays the other copy of the program.
    TForm1 other;
    for (TForm1 *window : {m_form.get(), &other})
        window->setFillingFolder(folder.path());
    const MessDlgs::InputBoxFunction realBox = MessDlgs::setInputBoxFunction(
        [](const QString &, const QString &, const QString &) { return std::optional<QString>(QStringLiteral("titok")); });
    const auto restore = qScopeGuard([&realBox] { MessDlgs::setInputBoxFunction(realBox); });
    const auto save = [](TForm1 &window, const char *name) {
        window.field<QLineEdit>(Field::TaxpayerName)->setText(QString::fromUtf8(name));
        window.part<QAction>(Part::SaveCommand)->trigger();
    };
    QFile saved(folder.filePath(QStringLiteral("KRVR11007.txt")));
    // Reopens the file on each call so the bytes written since the last read are seen.
    const auto content = [&saved] {
        saved.open(QIODevice::ReadOnly);
        const QByteArray bytes = saved.readAll();
        saved.close();
        return bytes;
    };

    // The first window saves, then the other replaces that file; othersSave holds the other's
    // bytes.
    save(*m_form, "első");
    save(other, "másik");
    const QByteArray othersSave = content();
    QStringList questions;
    // Each modal that opens is recorded by the text of its "Message" label and answered with
    // Return, the answer that keeps the other's save.
    whenModalOpens<QWidget>([&questions](QWidget *box) {
        questions << box->findChild<QLabel *>(QStringLiteral("Message"))->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    save(*m_form, "első újra");
    // Exactly one question, and the file still holds the other window's save.
    QCOMPARE(questions.size(), 1);
    QCOMPARE(content(), othersSave);
    save(other, "másik újra");
    // Gives any question that would open later a chance to show up before counting.
    QTest::qWait(50);
    QCOMPARE(questions.size(), 1);
    // The other window's second save replaced the file without asking.
    QVERIFY(content() != othersSave);
}

void TestForm1::menuCommands()
{
    // Every command sits directly on the menu bar with no submenu and no shortcut; the letter
    // after "&" is the only key access.
    auto *menu = m_form->field<QMenuBar>(QStringLiteral("AdvMainMenu1"));
    QVERIFY(menu);
    QStringList captions;
    for (QAction *action : menu->actions()) {
        captions << action->text();
        QVERIFY(!action->menu());
        QVERIFY(action->shortcut().isEmpty());
    }
    QCOMPARE(captions, QStringList({QStringLiteral("&Nyomtatás"), QStringLiteral("Ű&rlap mentése"),
                                    QStringLiteral("&Kitöltött űrlap betöltése"), QStringLiteral("K&ilépés")}));
}

void TestForm1::menuCommandsByAccessKey_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");
    // Each row pairs an action's object name with the letter marked by "&" in its caption, as
    // listed in menuCommands: "K&ilépés" gives I.
    QTest::newRow("Nyomtatás") << "Nyomtats1" << int(Qt::Key_N);
    QTest::newRow("Űrlap mentése") << "Kitltsmentse1" << int(Qt::Key_R);
    QTest::newRow("Kitöltött űrlap betöltése") << "Kitltttrlapbetltse1" << int(Qt::Key_K);
    QTest::newRow("Kilépés") << "Kilps1" << int(Qt::Key_I);
}

// Alt with the underlined letter runs the command from any field, without the mouse.
void TestForm1::menuCommandsByAccessKey()
{
    QFETCH(QString, item);
    QFETCH(int, key);
    auto *action = m_form->field<QAction>(item);
    // The handlers open dialogs or end the program; here only the choice of the command counts.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    int triggered = 0;
    // The test object is the context, so the connection ends with it.
    connect(action, &QAction::triggered, this, [&triggered] { ++triggered; });
    auto *field = m_form->field<QWidget>(QStringLiteral("Edit2"));
    field->setFocus(Qt::TabFocusReason);
    // Alt with the letter is sent to a focused line edit, not to the menu bar.
    QTest::keyClick(field, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(triggered, 1);
}

void TestForm1::firstFocusGoesToTheReasonGroup()
{
    // After activation the focus lands on the reason group without any key press.
    QCOMPARE(focusedField(), QStringLiteral("LMDRadioGroup7"));
    // Entering section I leaves its header the only active one.
    QVERIFY(isActive(fill("LMDFill1")));
    QVERIFY(!isActive(fill("LMDFill2")));
    QVERIFY(!isActive(fill("LMDFill3")));
}

void TestForm1::tabOrderCycle()
{
    // The expected Tab order: 18 named fields, Edit75 to Edit82, LMDMaskEdit33, Edit83 to Edit92,
    // and back to the start, 38 entries in all. The disabled Edit9 and PBNumEdit6 are absent.
    QStringList expected{"LMDRadioGroup7", "DateTimePicker3", "DateTimePicker4", "PBNumEdit5", "PBNumEdit2",
                         "PBNumEdit4", "PBNumEdit1", "PBNumEdit7", "CheckBox1", "Edit2", "Edit3", "DateTimePicker6",
                         "Edit7", "LMDMaskEdit3", "LMDMaskEdit2", "LMDMaskEdit1", "LMDMaskEdit31", "LMDMaskEdit32"};
    for (int edit = 75; edit <= 82; ++edit)
        expected << QStringLiteral("Edit%1").arg(edit);
    expected << "LMDMaskEdit33";
    for (int edit = 83; edit <= 92; ++edit)
        expected << QStringLiteral("Edit%1").arg(edit);
    expected << "LMDRadioGroup7";

    QStringList visited{focusedField()};
    // Starts at 1 because entry 0 is the initial focus; 37 Tabs must end on LMDRadioGroup7 again.
    for (int step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusedField();
    }
    QCOMPARE(visited, expected);
}

void TestForm1::tabOrderFollowsTheFieldRules()
{
    auto *group = m_form->field<TLMDRadioGroup>(QStringLiteral("LMDRadioGroup7"));
    // Clicking the third button enables Edit9, which then comes right after the group in the Tab
    // order.
    QTest::mouseClick(group->findChildren<QRadioButton *>().at(2), Qt::LeftButton);
    QVERIFY(m_form->field<QWidget>(QStringLiteral("Edit9"))->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedField(), QStringLiteral("Edit9"));

    auto *privateIndividual = m_form->field<QCheckBox>(QStringLiteral("CheckBox1"));
    privateIndividual->setFocus();
    // Space unchecks CheckBox1, which disables three fields; Tab from Edit2 must then skip all of
    // them and reach LMDMaskEdit3.
    QTest::keyClick(privateIndividual, Qt::Key_Space);
    QVERIFY(!privateIndividual->isChecked());
    for (const char *name : {"Edit3", "Edit7", "DateTimePicker6"})
        QVERIFY(!m_form->field<QWidget>(QString::fromLatin1(name))->isEnabled());
    m_form->field<QWidget>(QStringLiteral("Edit2"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedField(), QStringLiteral("LMDMaskEdit3"));
}

void TestForm1::highlightingFollowsTheSection()
{
    // Edit2 lies in section III, whose header alone becomes active.
    QTest::mouseClick(m_form->field<QWidget>(QStringLiteral("Edit2")), Qt::LeftButton);
    QVERIFY(!isActive(fill("LMDFill1")));
    QVERIFY(!isActive(fill("LMDFill2")));
    QVERIFY(isActive(fill("LMDFill3")));

    m_form->field<QWidget>(QStringLiteral("DateTimePicker4"))->setFocus(Qt::MouseFocusReason);
    QVERIFY(isActive(fill("LMDFill1")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedField(), QStringLiteral("PBNumEdit5"));
    QVERIFY(!isActive(fill("LMDFill1")));
    QVERIFY(isActive(fill("LMDFill2")));
    QVERIFY(!isActive(fill("LMDFill3")));
    // A header left inactive shows this caption colour, while the active one turns black.
    QCOMPARE(fill("LMDFill1")->captionColor(), QColor(0x4F, 0x50, 0x45));
    QCOMPARE(fill("LMDFill2")->captionColor(), QColor(Qt::black));
}

void TestForm1::highlightingRedrawsOnlyOnChange()
{
    QTest::mouseClick(m_form->field<QWidget>(QStringLiteral("Edit2")), Qt::LeftButton);
    // Pending paints from the click are handled before the counter is installed, so they are not
    // counted.
    QCoreApplication::processEvents();
    PaintCounter counter;
    for (const char *name : {"LMDFill1", "LMDFill2", "LMDFill3"})
        fill(name)->installEventFilter(&counter);

    // Within the section nothing changes, and re-entering the active section repaints nothing.
    QTest::mouseClick(m_form->field<QWidget>(QStringLiteral("Edit91")), Qt::LeftButton);
    // Entering the section that is already active must not touch the headers.
    m_form->Panel3Enter();
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    QVERIFY(isActive(fill("LMDFill3")));

    // Entering this panel changes the highlight, so at least one header must repaint.
    m_form->Panel4Enter();
    QCoreApplication::processEvents();
    QVERIFY(counter.paints > 0);
}

void TestForm1::wheelScrollsInSteps()
{
    QScrollBar *bar = m_form->scrollArea()->verticalScrollBar();
    // The content must be taller than the view by more than 100 pixels for the steps below to
    // show.
    QVERIFY(bar->maximum() > 100);
    QWidget *target = m_form->field<QWidget>(QStringLiteral("Label4"));

    // Each full 120 units scrolls 20 pixels and remainders carry over. Scrolling up at the top
    // clamps to 0 and keeps no leftover, as the -240 that follows gives exactly 40. Two halves of
    // -60 add to one step: 40 then 60. A leftover -100 moves nothing, and +20 leaves -80.
    sendWheel(target, 120);
    QCOMPARE(bar->value(), 0); // clamped at the top
    sendWheel(target, -240);
    QCOMPARE(bar->value(), 40);
    sendWheel(target, -60);
    QCOMPARE(bar->value(), 40);
    sendWheel(target, -60);
    QCOMPARE(bar->value(), 60);
    sendWheel(target, -100);
    QCOMPARE(bar->value(), 60);
    sendWheel(target, 20); // turning back only shrinks what is left over: -100 + 20
    QCOMPARE(bar->value(), 60);

    // Five pixels from the end, a 20-pixel step clamps to the maximum.
    bar->setValue(bar->maximum() - 5);
    sendWheel(target, -120);
    QCOMPARE(bar->value(), bar->maximum());
}

// What the wheel and the scroll bar do, the page keys do from the keyboard: a text field passes them on.
void TestForm1::pageKeysScrollFromATextField()
{
    QScrollBar *bar = m_form->scrollArea()->verticalScrollBar();
    auto *name = m_form->field<QLineEdit>(QStringLiteral("Edit2"));
    name->setFocus(Qt::TabFocusReason);
    const int shown = bar->value();
    QTest::keyClick(name, Qt::Key_PageDown);
    QVERIFY(bar->value() > shown);
    // One PageDown moves by one page step, clamped at the maximum.
    QCOMPARE(bar->value(), qMin(shown + bar->pageStep(), bar->maximum()));
    QTest::keyClick(name, Qt::Key_PageUp);
    // Two PageUps from one page below the start end one page above it, clamped at 0.
    QTest::keyClick(name, Qt::Key_PageUp);
    QCOMPARE(bar->value(), qMax(shown - bar->pageStep(), 0));
    // The keys reach the scroll area: the field's text stays empty and it keeps the focus.
    QCOMPARE(name->text(), QString());
    QVERIFY(name->hasFocus());
}

void TestForm1::wheelNeverChangesAField()
{
    auto *picker = m_form->field<QDateTimeEdit>(QStringLiteral("DateTimePicker3"));
    picker->setFocus();
    const int before = m_form->scrollArea()->verticalScrollBar()->value();
    // The wheel over a focused date picker scrolls the page by one 20-pixel step and leaves the
    // date as it was.
    sendWheel(picker, -120);
    QCOMPARE(picker->date(), QDate(2010, 1, 1));
    QCOMPARE(m_form->scrollArea()->verticalScrollBar()->value(), before + 20);
}

void TestForm1::focusScrollsTheFieldIntoView()
{
    FormScrollArea *area = m_form->scrollArea();
    QScrollBar *bar = area->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    // The page step is 90% of the viewport height, rounded down by integer division: a 500-pixel
    // viewport gives 450.
    QCOMPARE(bar->singleStep(), 8);
    QCOMPARE(bar->pageStep(), area->viewport()->height() * 9 / 10);

    auto *phone = m_form->field<QWidget>(QStringLiteral("Edit90"));
    m_form->field<QWidget>(QStringLiteral("Edit89"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), phone);
    // Edit90's bottom edge in content coordinates; the least scroll that shows it puts that edge
    // at the bottom of the viewport.
    const int bottom = phone->mapTo(area->widget(), QPoint(0, phone->height())).y();
    QCOMPARE(bar->value(), bottom - area->viewport()->height());

    // Back to the top field: its top edge is brought to the top of the view.
    auto *group = m_form->field<QWidget>(QStringLiteral("LMDRadioGroup7"));
    // Three Tabs from Edit90 pass Edit91 and Edit92 and wrap to the group, per the cycle in
    // tabOrderCycle.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedField(), QStringLiteral("LMDRadioGroup7"));
    QCOMPARE(bar->value(), group->mapTo(area->widget(), QPoint(0, 0)).y());
}

// A window narrower than the content scrolls sideways as far as the content reaches, and by the least
// amount that shows the field the focus moves to.
void TestForm1::narrowWindowScrollsSidewaysToTheFocusedField()
{
    // A fixed width of 500 forces the content to be wider than the view.
    m_form->setFixedWidth(500);
    QCoreApplication::processEvents();
    FormScrollArea *area = m_form->scrollArea();
    QScrollBar *bar = area->horizontalScrollBar();
    QCOMPARE(bar->maximum(), area->widget()->width() - area->viewport()->width());
    auto *town = m_form->field<QWidget>(QStringLiteral("Edit75"));
    town->setFocus();
    // Scrolled only far enough that Edit75's right edge meets the viewport's right edge.
    QCOMPARE(bar->value(), town->mapTo(area->widget(), QPoint(town->width(), 0)).x() - area->viewport()->width());
}

void TestForm1::kilepesEndsTheEventLoopWithZero()
{
    // The single shot fires only once exec runs its loop; the command must end that loop with code
    // 0. After five seconds the watchdog ends it with 99, so a hang fails the comparison instead
    // of blocking the run.
    QTimer::singleShot(0, m_form.get(), [this] { m_form->field<QAction>(QStringLiteral("Kilps1"))->trigger(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
}

void TestForm1::regionalSettingsAreReadAgainOnLocaleChange()
{
    RegionalSettings unusual;
    // Separators and a date format no system would use show whether the picker follows the current
    // settings.
    unusual.decimalSeparator = u'#';
    unusual.thousandSeparator = u'~';
    unusual.shortDateFormat = QStringLiteral("dd|MM|yyyy");
    Regional::instance().setSettings(unusual);
    auto *picker = m_form->field<QDateTimeEdit>(QStringLiteral("DateTimePicker3"));
    QCOMPARE(picker->text(), QStringLiteral("01|01|2010"));

    // The platform reports a change of the system's settings to the application, which passes it on.
    QEvent change(QEvent::LocaleChange);
    // The change is sent to the application object, as the platform does.
    QApplication::sendEvent(qApp, &change);
    const RegionalSettings system = RegionalSettings::fromLocale(QLocale::system());
    // After the event the settings are read again from the system locale, replacing the unusual
    // ones, and the picker's format follows.
    QVERIFY(Regional::settings() == system);
    QCOMPARE(picker->displayFormat(), system.shortDateFormat);
}

// Stands in for a window manager that puts the window back elsewhere after every move or resize.
class InsistingWindowManager : public QObject
{
public:
    // Installs itself on the window at once, so every later move or resize of it is seen.
    explicit InsistingWindowManager(QWidget *window) : m_window(window) { window->installEventFilter(this); }

    int answers = 0;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && answers < 1000) {
            ++answers;
            // Answers after the event, through the event loop, with a geometry that differs from
            // the one the form wants.
            QTimer::singleShot(0, m_window, [this] { m_window->setGeometry(100, 100, 400, 300); });
        }
        return false;
    }

private:
    QWidget *m_window;
};

void TestForm1::insistingWindowManagerIsNotAskedForever()
{
    InsistingWindowManager windowManager(m_form.get());
    m_form->move(5, 5);
    // Within 300 ms the form must settle after fewer than 20 answers, and must make no further
    // move in the next 100 ms.
    QTest::qWait(300);
    const int answers = windowManager.answers;
    QVERIFY2(answers < 20, qPrintable(QString::number(answers)));
    QTest::qWait(100);
    QCOMPARE(windowManager.answers, answers);
}

int main(int argc, char *argv[])
{
    // Application is built before the tests run, so every window is created under it.
    Application application(argc, argv);
    TestForm1 test;
    return QTest::qExec(&test, argc, argv);
}

// A dark desktop theme writes light text on dark faces; the form's own colours stay light.
void TestForm1::textStandsOutUnderADarkTheme()
{
    // The dark palette copies the current one and changes only face and text colours; the guard
    // restores the original.
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        dark.setColor(role, QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, QColor(0xF0, 0xF0, 0xF0));
    const auto restore = qScopeGuard([&light] { QApplication::setPalette(light); });
    const QColor outerPanel(0xEA, 0xE5, 0xCF);
    const auto color = [](const TForm1 &form, const char *name, QPalette::ColorRole role) {
        return form.field<QWidget>(QString::fromLatin1(name))->palette().color(role);
    };
    // On the outer panel the title stays black as the form names it, the form number turns readable;
    // inside the sections, on the system's faces, the text keeps the system's colour.
    const auto verifyReadable = [&](const TForm1 &form) {
        QCOMPARE(color(form, "Panel1", QPalette::Window), outerPanel);
        QCOMPARE(color(form, "RTFLabel7", QPalette::WindowText), QColor(Qt::black));
        // On the form's own light panel, the text must reach a contrast ratio of at least 4.5
        // against it.
        QVERIFY(contrastRatio(color(form, "Label4", QPalette::WindowText), outerPanel) >= 4.5);
        QCOMPARE(color(form, "Panel2", QPalette::Window), dark.color(QPalette::Button));
        QCOMPARE(color(form, "Label13", QPalette::WindowText), dark.color(QPalette::WindowText));
    };

    QApplication::setPalette(dark);
    // A window created while the dark palette is already set must be readable from the start.
    TForm1 startedDark;
    verifyReadable(startedDark);
    const auto *header = startedDark.field<TLMDFill>(QStringLiteral("LMDFill3"));
    // The section header's caption must stand out against both ends of its gradient.
    for (const QColor &band : {header->gradientStartColor(), header->gradientEndColor()})
        QVERIFY(contrastRatio(header->captionColor(), band) >= 4.5);

    // The window that was open when the theme turned dark follows it, and turns back with it. The
    // change reaches the widgets through the event loop.
    QTRY_COMPARE(color(*m_form, "Panel2", QPalette::Window), dark.color(QPalette::Button));
    verifyReadable(*m_form);
    // Switching back to the original palette reaches the open window through the event loop too,
    // hence the polling check.
    QApplication::setPalette(light);
    QTRY_COMPARE(color(*m_form, "Panel2", QPalette::Window), light.color(QPalette::Button));
    // Label4 returns to the original palette's window text, not the adjusted colour used on the
    // dark theme.
    QCOMPARE(color(*m_form, "Label4", QPalette::WindowText), light.color(QPalette::WindowText));
}

#include "tst_form1.moc"
