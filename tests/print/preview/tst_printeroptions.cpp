// The printer properties: which of a driver's options are offered, what a job carries, how choices
// are kept per printer for the run, and the dialog that edits them.
#include "fakeprintsystem.h"

#include "print/preview/cups/ppdoptions.h"
#include "print/preview/printeroptions.h"
#include "print/preview/printeroptionsdialog.h"
#include "tests/support/whenmodalopens.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Path of the fixture PPD file, taken from the KRV_OPTIONS_PPD macro. The reading and dialog tests
// parse it, and their Hungarian captions depend on its translations.
const QString fixturePpd = QStringLiteral(KRV_OPTIONS_PPD);

// Builds an option without a driver. Each choice uses its keyword as its caption too, so
// captionsOf returns keywords here. The group name fills both group fields, and General is used
// unless a group is given.
PrinterOption option(const QString &keyword, const QStringList &choices, const QString &defaultChoice,
                     const QString &group = QStringLiteral("General"))
{
    PrinterOption described{keyword, keyword, group, group, {}, defaultChoice};
    for (const QString &choice : choices)
        described.choices.append({choice, choice});
    return described;
}

// Lists the offered options' keywords in the order PrinterOptions keeps them, so a comparison also
// checks what was filtered out and the order.
QStringList keywordsOf(const PrinterOptions &options)
{
    QStringList keywords;
    for (const PrinterOption &offered : options.options())
        keywords.append(offered.keyword);
    return keywords;
}

QStringList captionsOf(const PrinterOption &offered)
{
    QStringList captions;
    for (const PrinterChoice &choice : offered.choices)
        captions.append(choice.caption);
    return captions;
}

using JobOptions = QList<QPair<QString, QString>>;

// Two options for the tests that change choices. Resolution defaults to its second choice and
// ColorModel to its first, so option 1, choice 1 (Gray) is the simplest choice that differs from a
// default.
const QList<PrinterOption> resolutionAndColour = {
    option(QStringLiteral("Resolution"), {QStringLiteral("300dpi"), QStringLiteral("600dpi")}, QStringLiteral("600dpi")),
    option(QStringLiteral("ColorModel"), {QStringLiteral("RGB"), QStringLiteral("Gray")}, QStringLiteral("RGB")),
};

} // namespace

class TestPrinterOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheDriversOptionsInTheUsersLanguage();
    void unreadablePpd();
    void offersOnlyWhatAJobMayChange();
    void jobNamesTheChoicesThatDifferFromTheDefault();
    void storeReadsEachPrinterOnceAndKeepsItsChoices();
    void dialogKeepsChoicesWhenConfirmed();
    void dialogSaysWhenOptionsCannotBeRead();
    void busyCursorShowsOnlyWhileTheOptionsAreRead();
};

// The captions come from the PPD's Hungarian translations where it has them (the test runs with
// LC_ALL=hu_HU.UTF-8) and from its own texts otherwise.
void TestPrinterOptions::readsTheDriversOptionsInTheUsersLanguage()
{
    // readPpdOptions gives an empty optional when the file cannot be read. This assertion stops
    // the test before *described is dereferenced.
    const std::optional<QList<PrinterOption>> described = readPpdOptions(fixturePpd);
    QVERIFY(described);
    const PrinterOptions options(*described);
    // The PPD's order is kept. Anything the file has beyond these four, such as a page size, is
    // dropped by PrinterOptions, not by the reader.
    QCOMPARE(keywordsOf(options), QStringList({QStringLiteral("Resolution"), QStringLiteral("ColorModel"),
                                               QStringLiteral("InputSlot"), QStringLiteral("cupsPrintQuality")}));

    const PrinterOption &resolution = options.options().at(0);
    QCOMPARE(resolution.caption, QStringLiteral("Felbontás"));
    QCOMPARE(resolution.groupCaption, QStringLiteral("Általános"));
    QCOMPARE(captionsOf(resolution),
             QStringList({QStringLiteral("300 dpi"), QStringLiteral("600 dpi"), QStringLiteral("1200 dpi (finom)")}));
    // chosenIndex starts at the default's position among the choices.
    QCOMPARE(options.chosenIndex(0), 1); // the PPD's default, 600dpi

    QCOMPARE(captionsOf(options.options().at(2)), QStringList({QStringLiteral("Automatikus"),
                                                               QStringLiteral("1. tálca"),
                                                               QStringLiteral("Kézi adagolás")}));
    const PrinterOption &quality = options.options().at(3);
    // This option has no Hungarian text, so its caption falls back to the PPD's own wording, while
    // its group keyword stays untranslated.
    QCOMPARE(quality.caption, QStringLiteral("Print Quality"));
    QCOMPARE(quality.groupKeyword, QStringLiteral("Quality"));
    QCOMPARE(quality.choices.at(2), (PrinterChoice{QStringLiteral("High"), QStringLiteral("High")}));
    // Nothing has been chosen yet, and a job carries only choices that differ from the defaults,
    // so it is empty.
    QVERIFY(options.jobOptions().isEmpty());
}

void TestPrinterOptions::unreadablePpd()
{
    QVERIFY(!readPpdOptions(QStringLiteral("/nonexistent/printer.ppd")));
    // __FILE__ is this test's own source: a file that exists but is not a PPD, so a failed parse
    // also yields no options.
    QVERIFY(!readPpdOptions(QStringLiteral(__FILE__)));
}

void TestPrinterOptions::offersOnlyWhatAJobMayChange()
{
    const QStringList yesNo = {QStringLiteral("True"), QStringLiteral("False")};
    // Expected: page size and region, collation, every duplex and orientation option, the
    // InstallableOptions group, and JobName, whose only choice is Custom, are all dropped.
    // MediaType keeps its other choices, and Resolution stays even with a single choice.
    const PrinterOptions options({
        option(QStringLiteral("PageSize"), {QStringLiteral("A4"), QStringLiteral("Custom")}, QStringLiteral("A4")),
        option(QStringLiteral("PageRegion"), {QStringLiteral("A4")}, QStringLiteral("A4")),
        option(QStringLiteral("Collate"), yesNo, QStringLiteral("False")),
        option(QStringLiteral("Duplex"), {QStringLiteral("None")}, QStringLiteral("None")),
        option(QStringLiteral("EFDuplex"), {QStringLiteral("None")}, QStringLiteral("None")),
        option(QStringLiteral("manualduplex"), {QStringLiteral("off")}, QStringLiteral("off")),
        option(QStringLiteral("contentorientation"), {QStringLiteral("portrait")}, QStringLiteral("portrait")),
        option(QStringLiteral("OptionTray2"), yesNo, QStringLiteral("False"), QStringLiteral("InstallableOptions")),
        option(QStringLiteral("JobName"), {QStringLiteral("Custom")}, QStringLiteral("Custom")),
        option(QStringLiteral("MediaType"), {QStringLiteral("Custom"), QStringLiteral("Plain")}, QStringLiteral("Plain")),
        option(QStringLiteral("Resolution"), {QStringLiteral("600dpi")}, QStringLiteral("600dpi")),
    });
    QCOMPARE(keywordsOf(options), QStringList({QStringLiteral("MediaType"), QStringLiteral("Resolution")}));
    // The Custom choice is removed from MediaType.
    QCOMPARE(captionsOf(options.options().at(0)), QStringList({QStringLiteral("Plain")}));
    // Every surviving option is still on its default, so no job option appears.
    QVERIFY(options.jobOptions().isEmpty());
}

void TestPrinterOptions::jobNamesTheChoicesThatDifferFromTheDefault()
{
    PrinterOptions options(resolutionAndColour);
    // Option 1 is ColorModel and choice 1 is Gray, which differs from the RGB default, so the job
    // names exactly that pair.
    options.choose(1, 1);
    QCOMPARE(options.jobOptions(), JobOptions({{QStringLiteral("ColorModel"), QStringLiteral("Gray")}}));
    // Out-of-range calls are ignored: choice 2 of a two-choice option, option 2 of two, and a
    // negative option index.
    options.choose(1, 2);
    options.choose(2, 0);
    options.choose(-1, 0);
    // After the ignored calls, ColorModel is still on Gray.
    QCOMPARE(options.chosenIndex(1), 1);
    options.choose(1, 0);
    // Choosing RGB again matches the default, so the pair leaves the job instead of being sent as
    // an explicit RGB.
    QVERIFY(options.jobOptions().isEmpty());

    // A default the printer does not list: the first choice is shown, so the job names it.
    const PrinterOptions unlisted({option(QStringLiteral("InputSlot"), {QStringLiteral("Tray1")}, QStringLiteral("Upper"))});
    // The default Upper is not among the choices, so the index falls back to 0 (Tray1). Because
    // Tray1 differs from Upper, the job names it without any call to choose.
    QCOMPARE(unlisted.chosenIndex(0), 0);
    QCOMPARE(unlisted.jobOptions(), JobOptions({{QStringLiteral("InputSlot"), QStringLiteral("Tray1")}}));
}

void TestPrinterOptions::storeReadsEachPrinterOnceAndKeepsItsChoices()
{
    // Records every printer the fake is asked to read, to prove which calls reach the print
    // system.
    QStringList reads;
    FakePrintSystem printSystem;
    // offline always fails. plotter has a default that is not in its list, and every other printer
    // gets resolutionAndColour.
    printSystem.readOptions = [&reads](const QString &printer) -> std::optional<QList<PrinterOption>> {
        reads.append(printer);
        if (printer == QStringLiteral("offline"))
            return std::nullopt;
        if (printer == QStringLiteral("plotter"))
            return QList{option(QStringLiteral("InputSlot"), {QStringLiteral("Tray1")}, QStringLiteral("Upper"))};
        return resolutionAndColour;
    };
    PrinterOptionStore store(printSystem);
    // Asking for job options of a printer never opened returns an empty list without reading the
    // driver.
    QVERIFY(store.jobOptions(QStringLiteral("laser")).isEmpty());
    QVERIFY(reads.isEmpty());

    std::optional<PrinterOptions> laser = store.options(QStringLiteral("laser"));
    QVERIFY(laser);
    // Resolution moved from 600dpi to 300dpi. The change counts only once keep stores it under the
    // printer's name.
    laser->choose(0, 0);
    store.keep(QStringLiteral("laser"), *laser);
    // A failed read is not cached: each call asks the print system again, which is why offline
    // appears twice in reads.
    QVERIFY(!store.options(QStringLiteral("offline")));
    QVERIFY(!store.options(QStringLiteral("offline")));

    const JobOptions lowResolution = {{QStringLiteral("Resolution"), QStringLiteral("300dpi")}};
    QCOMPARE(store.jobOptions(QStringLiteral("laser")), lowResolution);
    // laser is answered from the store with the kept choice, not read again; reads lists it once.
    QCOMPARE(store.options(QStringLiteral("laser"))->chosenIndex(0), 0);
    QVERIFY(store.options(QStringLiteral("inkjet"))->jobOptions().isEmpty());
    // inkjet was already read by the line before and not kept, so its job is empty and no second
    // read happens.
    QVERIFY(store.jobOptions(QStringLiteral("inkjet")).isEmpty());
    QCOMPARE(reads, QStringList({QStringLiteral("laser"), QStringLiteral("offline"), QStringLiteral("offline"),
                                 QStringLiteral("inkjet")}));

    // The dialog shows a choice in place of a default the printer does not list; the jobs name it only
    // once the dialog is confirmed, not when it was merely opened.
    const std::optional<PrinterOptions> plotter = store.options(QStringLiteral("plotter"));
    // The fallback choice already makes the freshly read options name Tray1. The store still
    // reports nothing until keep is called.
    QVERIFY(!plotter->jobOptions().isEmpty());
    QVERIFY(store.jobOptions(QStringLiteral("plotter")).isEmpty());
    store.keep(QStringLiteral("plotter"), *plotter);
    QCOMPARE(store.jobOptions(QStringLiteral("plotter")), plotter->jobOptions());
}

void TestPrinterOptions::dialogKeepsChoicesWhenConfirmed()
{
    FakePrintSystem printSystem;
    printSystem.readOptions = [](const QString &) { return readPpdOptions(fixturePpd); };
    PrinterOptionStore store(printSystem);

    QString title;
    QStringList labels;
    // Registered before showPrinterOptions opens the modal dialog. The callback inspects the
    // dialog and closes it, so the call below returns.
    whenModalOpens<PrinterOptionsDialog>([&](PrinterOptionsDialog *dialog) {
        title = dialog->windowTitle();
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            labels.append(label->text());
        // Each choice list is a combo box named after its option's keyword.
        auto *resolution = dialog->findChild<QComboBox *>(QStringLiteral("Resolution"));
        QCOMPARE(resolution->currentText(), QStringLiteral("600 dpi"));
        resolution->setFocus();
        // One step down from 600 dpi selects the next choice, 1200 dpi (finom).
        QTest::keyClick(resolution, Qt::Key_Down);
        // OkB is the confirm button's object name, and confirming keeps the choices in the store.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OkB")), Qt::LeftButton);
    });
    showPrinterOptions(nullptr, QStringLiteral("krvopts"), store);
    QCOMPARE(title, QStringLiteral("Nyomtató tulajdonságai: krvopts"));
    QVERIFY2(labels.contains(QStringLiteral("Felbontás")) && labels.contains(QStringLiteral("Print Quality")),
             qPrintable(labels.join(u'|')));
    // Options filtered out by PrinterOptions get no label in the dialog either.
    QVERIFY(!labels.contains(QStringLiteral("Page Size")));
    const JobOptions fine = {{QStringLiteral("Resolution"), QStringLiteral("1200dpi")}};
    // Only the changed option reaches the job, under its keyword 1200dpi rather than its caption.
    QCOMPARE(store.jobOptions(QStringLiteral("krvopts")), fine);

    // Reopened, the dialog shows the kept choice; a change that is cancelled is forgotten.
    QString shownResolution;
    whenModalOpens<PrinterOptionsDialog>([&](PrinterOptionsDialog *dialog) {
        // The second opening starts from the kept choices, not from the PPD's defaults.
        shownResolution = dialog->findChild<QComboBox *>(QStringLiteral("Resolution"))->currentText();
        auto *colour = dialog->findChild<QComboBox *>(QStringLiteral("ColorModel"));
        colour->setFocus();
        QTest::keyClick(colour, Qt::Key_Down);
        // The ColorModel change is made, then cancelled. The store must still hold only the
        // resolution choice.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("CancelB")), Qt::LeftButton);
    });
    showPrinterOptions(nullptr, QStringLiteral("krvopts"), store);
    QCOMPARE(shownResolution, QStringLiteral("1200 dpi (finom)"));
    QCOMPARE(store.jobOptions(QStringLiteral("krvopts")), fine);
}

// Confirming the dialog of a printer whose options could not be read keeps nothing, so the next
// opening reads them again.
void TestPrinterOptions::dialogSaysWhenOptionsCannotBeRead()
{
    // Switching this between openings lets the same store see a failed read first and a successful
    // one later.
    bool schedulerUp = false;
    FakePrintSystem printSystem;
    printSystem.readOptions = [&schedulerUp](const QString &) -> std::optional<QList<PrinterOption>> {
        if (!schedulerUp)
            return std::nullopt;
        return resolutionAndColour;
    };
    PrinterOptionStore store(printSystem);
    QStringList labels;
    int choiceLists = -1;
    // Shared by both openings. labels is cleared on each call, so the assertions see only the
    // latest dialog.
    const auto confirm = [&](PrinterOptionsDialog *dialog) {
        labels.clear();
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            labels.append(label->text());
        choiceLists = dialog->findChildren<QComboBox *>().size();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OkB")), Qt::LeftButton);
    };
    whenModalOpens<PrinterOptionsDialog>(confirm);
    showPrinterOptions(nullptr, QStringLiteral("laser"), store);
    QVERIFY2(labels.contains(QStringLiteral("A nyomtató beállításai nem olvashatók be.")), qPrintable(labels.join(u'|')));
    // When the read fails, the dialog shows only the message, with no choice lists, and OK still
    // closes it.
    QCOMPARE(choiceLists, 0);

    schedulerUp = true;
    whenModalOpens<PrinterOptionsDialog>(confirm);
    showPrinterOptions(nullptr, QStringLiteral("laser"), store);
    // Two combo boxes prove the second opening read the options again instead of reusing the
    // failure.
    QCOMPARE(choiceLists, 2);
}

// Reading a network printer's options can take seconds while its queue is set up; the busy cursor
// shows meanwhile, and the dialog itself has the usual one.
void TestPrinterOptions::busyCursorShowsOnlyWhileTheOptionsAreRead()
{
    // Reports the override cursor's shape, or the arrow when no override is set.
    const auto shownCursor = [] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor ? cursor->shape() : Qt::ArrowCursor;
    };
    Qt::CursorShape whileReading = Qt::ArrowCursor;
    FakePrintSystem printSystem;
    printSystem.readOptions = [&](const QString &) {
        // Taken inside the read, which is where the busy cursor is expected.
        whileReading = shownCursor();
        return std::optional<QList<PrinterOption>>(resolutionAndColour);
    };
    PrinterOptionStore store(printSystem);
    // Both variables start at the opposite of the expected value, so a callback that never runs
    // fails the test.
    Qt::CursorShape inTheDialog = Qt::WaitCursor;
    whenModalOpens<PrinterOptionsDialog>([&](PrinterOptionsDialog *dialog) {
        inTheDialog = shownCursor();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OkB")), Qt::LeftButton);
    });
    showPrinterOptions(nullptr, QStringLiteral("laser"), store);
    QCOMPARE(whileReading, Qt::WaitCursor);
    QCOMPARE(inTheDialog, Qt::ArrowCursor);
    // No override cursor is left on the stack after the dialog closes.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Creates the application object the dialogs need and runs each private slot as a test.
QTEST_MAIN(TestPrinterOptions)
#include "tst_printeroptions.moc"
