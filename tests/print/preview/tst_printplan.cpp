/*
 * Qt Test cases for the print path. planPrint turns PrintOptions and a page count into a
 * PrintPlan, and printOptionsFrom builds those options from a print dialog's choice, refusing bad
 * copy entries. The small helpers steppedCopies and printFileName are checked on their own.
 * PrintLoop is run with FakePages and a RecordingDevice or a file device, and PrinterList with
 * FakePrintSystem. PreviewLayout's zoom modes are also covered. Each data-driven slot has a
 * matching _data slot, which QTest calls first to fill the rows that QFETCH reads.
 */
#include "fakepages.h"
#include "fakeprintsystem.h"

#include "common/exception.h"
#include "print/preview/previewlayout.h"
#include "print/preview/printerlist.h"
#include "print/preview/printloop.h"
#include "print/preview/printoptions.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>


using Pages = QList<int>;

class TestPrintPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageSelection_data();
    void pageSelection();
    void copiesBecomePassesPrinterCopiesOrRepeatedPages_data();
    void copiesBecomePassesPrinterCopiesOrRepeatedPages();
    void dialogChoiceBecomesOptions();
    void copiesEntryThatIsNoWholeNumberFails_data();
    void copiesEntryThatIsNoWholeNumberFails();
    void copiesBeyondWhatOnePrintTakesFail();
    void arrowsStepCopiesWithinOneToHundred_data();
    void arrowsStepCopiesWithinOneToHundred();
    void printFileGetsPrnExtension_data();
    void printFileGetsPrnExtension();

    void printLoopStartsJobAtFirstPrintedPage_data();
    void printLoopStartsJobAtFirstPrintedPage();
    void printLoopDrawsAtDeviceResolutionAndSheetOrigin();
    void printLoopAbortsWhenCancelledBetweenPages();
    void printIntoUnwritableFileFailsInsteadOfReportingSuccess();
    void printIntoFullDiskFailsAndKeepsThePreviousFile();

    void printerListTakesSystemDefaultAndIsBuiltOnce();
    void printerListWithoutPrintersHoldsPlaceholderUntilOneIsInstalled();
    void printerNamedDefaultIsFoundInAnyCase();

    void typedZoom_data();
    void typedZoom();
    void fittedZoomModesFollowTheVisibleArea();
    void zoomStaysWithinLimits();
};

void TestPrintPlan::pageSelection_data()
{
    // Page numbers are one-based text and the expected indexes are zero-based: "1,3,5-12" over 14
    // pages gives 0, 2 and 4 to 11.
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QString>("pageNumbers");
    QTest::addColumn<int>("printPages");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<Pages>("expected");

    QTest::newRow("all pages") << 3 << "" << int(ppAll) << false << Pages{0, 1, 2};
    QTest::newRow("list with range") << 14 << "1,3,5-12" << int(ppAll) << false
                                     << Pages{0, 2, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("blanks around pieces") << 5 << " 2 , 4 - 5 " << int(ppAll) << false << Pages{1, 3, 4};
    // A backward range gives the same pages as the forward one, still in ascending order: "4-2"
    // yields indexes 1, 2, 3.
    QTest::newRow("backward range") << 5 << "4-2" << int(ppAll) << false << Pages{1, 2, 3};
    QTest::newRow("open range runs to the end") << 4 << "3-" << int(ppAll) << false << Pages{2, 3};
    // A range end far past the page count is cut to the pages the report has, so the plan holds
    // only 0 and 1.
    QTest::newRow("huge range costs nothing") << 2 << "1-2000000000" << int(ppAll) << false << Pages{0, 1};
    QTest::newRow("list beyond the pages") << 1 << "2" << int(ppAll) << false << Pages{};
    // Pieces without a plain number (letters, a lone dash, a signed number) select nothing, and an
    // empty list means the plan prints nothing.
    QTest::newRow("no number in the list") << 3 << "abc,-,+1" << int(ppAll) << false << Pages{};
    // Odd and even refer to one-based page numbers: of five pages, 1, 3 and 5 are indexes 0, 2 and
    // 4.
    QTest::newRow("odd") << 5 << "" << int(ppOdd) << false << Pages{0, 2, 4};
    QTest::newRow("even of one page") << 1 << "" << int(ppEven) << false << Pages{};
    // The range is applied before the even filter and the reversal: pages 2 to 7, even ones 2, 4
    // and 6, are indexes 1, 3 and 5, then reversed.
    QTest::newRow("even within a list, reversed") << 8 << "2-7" << int(ppEven) << true << Pages{5, 3, 1};
    QTest::newRow("reverse") << 3 << "" << int(ppAll) << true << Pages{2, 1, 0};
}

void TestPrintPlan::pageSelection()
{
    QFETCH(int, pageCount);
    QFETCH(QString, pageNumbers);
    QFETCH(int, printPages);
    QFETCH(bool, reverse);
    QFETCH(Pages, expected);

    // Only the fields under test are set; every other option keeps its default.
    PrintOptions options;
    options.pageNumbers = pageNumbers;
    options.printPages = TfrxPrintPages(printPages);
    options.reverse = reverse;
    const PrintPlan plan = planPrint(options, pageCount);
    QCOMPARE(plan.pageIndexes, expected);
    // isEmpty must agree with the index list, because an empty plan starts no print job at all.
    QCOMPARE(plan.isEmpty(), expected.isEmpty());
}

void TestPrintPlan::copiesBecomePassesPrinterCopiesOrRepeatedPages_data()
{
    // One copy count splits three ways: whole passes over the pages, copies the printer makes, or
    // pages repeated in the output.
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("toFile");
    QTest::addColumn<int>("passes");
    QTest::addColumn<int>("printerCopies");
    QTest::addColumn<int>("pageRepeats");

    // Collated copies become passes. Uncollated copies go to the printer, except into a file,
    // where each page is repeated instead.
    QTest::newRow("three collated") << 3 << true << false << 3 << 1 << 1;
    QTest::newRow("three uncollated") << 3 << false << false << 1 << 3 << 1;
    // Zero and negative copy counts are both treated as a single copy.
    QTest::newRow("zero counts as one") << 0 << true << false << 1 << 1 << 1;
    QTest::newRow("negative uncollated counts as one") << -5 << false << false << 1 << 1 << 1;
    QTest::newRow("three collated into a file") << 3 << true << true << 3 << 1 << 1;
    QTest::newRow("three uncollated into a file: pages repeated") << 3 << false << true << 1 << 1 << 3;
}

void TestPrintPlan::copiesBecomePassesPrinterCopiesOrRepeatedPages()
{
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(int, passes);
    QFETCH(bool, toFile);
    QFETCH(int, printerCopies);
    QFETCH(int, pageRepeats);

    PrintOptions options;
    options.copies = copies;
    options.collate = collate;
    options.toFile = toFile;
    // A one-page report is enough here, since only the copy split is compared.
    const PrintPlan plan = planPrint(options, 1);
    QCOMPARE(plan.passes, passes);
    QCOMPARE(plan.printerCopies, printerCopies);
    QCOMPARE(plan.pageRepeats, pageRepeats);
}

void TestPrintPlan::dialogChoiceBecomesOptions()
{
    // With CurrentPage the page list comes from the current page argument (3), not from
    // pageNumbers, and the copies text "-2" yields one copy.
    PrintDialogChoice choice;
    choice.copiesText = QStringLiteral("-2");
    choice.range = PrintDialogChoice::CurrentPage;
    choice.pageNumbers = QStringLiteral("7");
    QCOMPARE(printOptionsFrom(choice, 3).copies, 1);
    QCOMPARE(printOptionsFrom(choice, 3).pageNumbers, QStringLiteral("3"));

    // A leading blank is accepted (" 4" gives 4), while a trailing blank is refused in the test
    // below.
    choice.copiesText = QStringLiteral(" 4");
    choice.range = PrintDialogChoice::ListedPages;
    QCOMPARE(printOptionsFrom(choice, 3).copies, 4);
    QCOMPARE(printOptionsFrom(choice, 3).pageNumbers, QStringLiteral("7"));

    // AllPages leaves pageNumbers empty, which planPrint reads as every page.
    choice.range = PrintDialogChoice::AllPages;
    QVERIFY(printOptionsFrom(choice, 3).pageNumbers.isEmpty());
}

void TestPrintPlan::copiesEntryThatIsNoWholeNumberFails_data()
{
    QTest::addColumn<QString>("copiesText");
    // Each entry must throw EConvertError quoting the text: "2,5" is a fraction, and "99999999999"
    // does not fit an int.
    QTest::newRow("empty") << "";
    QTest::newRow("fraction") << "2,5";
    QTest::newRow("trailing blank") << "3 ";
    QTest::newRow("letters") << "három";
    QTest::newRow("too large") << "99999999999";
}

void TestPrintPlan::copiesEntryThatIsNoWholeNumberFails()
{
    QFETCH(QString, copiesText);
    PrintDialogChoice choice;
    choice.copiesText = copiesText;
    // QFAIL is reached only when nothing is thrown. An exception of another type leaves the test
    // and fails it.
    try {
        printOptionsFrom(choice, 1);
        QFAIL("the copies entry was accepted");
    } catch (const EConvertError &error) {
        QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid integer value").arg(copiesText));
    }
}

void TestPrintPlan::copiesBeyondWhatOnePrintTakesFail()
{
    PrintDialogChoice choice;
    // mostCopies itself is the largest count accepted. A larger whole number parses, but is
    // refused with a plain Exception carrying a fixed message.
    choice.copiesText = QString::number(mostCopies);
    QCOMPARE(printOptionsFrom(choice, 1).copies, mostCopies);
    choice.copiesText = QStringLiteral("111111111");
    try {
        printOptionsFrom(choice, 1);
        QFAIL("the copies entry was accepted");
    } catch (const Exception &error) {
        QCOMPARE(error.message(), QStringLiteral("Egyszerre legfeljebb 9999 másolat nyomtatható."));
    }
}

void TestPrintPlan::arrowsStepCopiesWithinOneToHundred_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("expected");
    // steppedCopies adds the arrow steps to the parsed text and keeps the result within 1 to 100.
    // Unparsable text gives 1, and 250 stepped down once clamps to 100, not 249.
    QTest::newRow("up") << "1" << 1 << 2;
    QTest::newRow("down stops at 1") << "1" << -1 << 1;
    QTest::newRow("up stops at 100") << "100" << 1 << 100;
    QTest::newRow("typed beyond 100 comes back") << "250" << -1 << 100;
    QTest::newRow("no number becomes 1") << "x" << 5 << 1;
    // Adding INT_MAX to INT_MAX would overflow an int, yet the result must still clamp to 100.
    QTest::newRow("extreme steps do not overflow") << "2147483647" << 2147483647 << 100;
}

void TestPrintPlan::arrowsStepCopiesWithinOneToHundred()
{
    QFETCH(QString, text);
    QFETCH(int, steps);
    QFETCH(int, expected);
    QCOMPARE(steppedCopies(text, steps), expected);
}

void TestPrintPlan::printFileGetsPrnExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    // Only the last suffix of the file name becomes .prn, or .prn is appended. Dots in folder
    // names do not count: "x.tar.gz" becomes "x.tar.prn".
    QTest::newRow("other extension") << "/tmp/a/bevallas.pdf" << "/tmp/a/bevallas.prn";
    QTest::newRow("no extension") << "/tmp/a/bevallas" << "/tmp/a/bevallas.prn";
    QTest::newRow("dot in the folder only") << "/tmp/a.b/bevallas" << "/tmp/a.b/bevallas.prn";
    QTest::newRow("last extension only") << "/tmp/x.tar.gz" << "/tmp/x.tar.prn";
    QTest::newRow("already prn") << "/tmp/x.prn" << "/tmp/x.prn";
}

void TestPrintPlan::printFileGetsPrnExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QCOMPARE(printFileName(chosen), expected);
}

void TestPrintPlan::printLoopStartsJobAtFirstPrintedPage_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<Pages>("pageIndexes");
    QTest::addColumn<int>("passes");
    QTest::addColumn<int>("printerCopies");
    QTest::addColumn<QStringList>("expectedLog");
    QTest::addColumn<Pages>("expectedDrawn");

    // RecordingDevice logs "job <title>" at the start, then "page copies=N" and "end page" for
    // each page, and "end job" at the end.
    const QString job = QStringLiteral("job KRV11007");
    const QString endPage = QStringLiteral("end page");
    const QString endJob = QStringLiteral("end job");
    const QString page1 = QStringLiteral("page copies=1");
    // An empty index list still makes run return true, but begins no job and logs nothing, even
    // with three passes.
    QTest::newRow("nothing selected starts no job") << 1 << Pages{} << 3 << 1 << QStringList{} << Pages{};
    // Two passes over two pages draw four pages, all inside one job, in the order 0, 1, 0, 1.
    QTest::newRow("collated passes in one job")
        << 2 << Pages{0, 1} << 2 << 1
        << QStringList{job, page1, endPage, page1, endPage, page1, endPage, page1, endPage, endJob}
        << Pages{0, 1, 0, 1};
    QTest::newRow("uncollated copies go to the printer")
        << 1 << Pages{0} << 1 << 3 << QStringList{job, QStringLiteral("page copies=3"), endPage, endJob}
        << Pages{0};
    // Index 5 is past a one-page report, so it is skipped with no log entry and no drawing.
    QTest::newRow("pages the report does not have are skipped")
        << 1 << Pages{5, 0} << 1 << 1 << QStringList{job, page1, endPage, endJob} << Pages{0};
}

void TestPrintPlan::printLoopStartsJobAtFirstPrintedPage()
{
    QFETCH(int, pageCount);
    QFETCH(Pages, pageIndexes);
    QFETCH(int, passes);
    QFETCH(int, printerCopies);
    QFETCH(QStringList, expectedLog);
    QFETCH(Pages, expectedDrawn);

    FakePages pages(pageCount);
    QStringList log;
    RecordingDevice device(log);
    int eventPumps = 0;
    // The callback runs once per drawn page, so its count must equal the number of pages drawn.
    PrintLoop loop(pages, device, [&eventPumps] { ++eventPumps; });
    PrintPlan plan;
    plan.pageIndexes = pageIndexes;
    plan.passes = passes;
    plan.printerCopies = printerCopies;

    // run returns true when every page has been printed, and the title passed here appears in the
    // "job" log line.
    QVERIFY(loop.run(plan, QStringLiteral("KRV11007")));
    QCOMPARE(log, expectedLog);
    QCOMPARE(pages.printed, expectedDrawn);
    QCOMPARE(eventPumps, expectedDrawn.size());
}

void TestPrintPlan::printLoopDrawsAtDeviceResolutionAndSheetOrigin()
{
    // Records the origin passed to drawPage on top of the resolution FakePages keeps; the field is
    // mutable because drawPage is const.
    struct OriginPages : FakePages
    {
        void drawPage(int pageIndex, QPainter &painter, double dpiX, double dpiY, QPointF origin) const override
        {
            FakePages::drawPage(pageIndex, painter, dpiX, dpiY, origin);
            lastOrigin = origin;
        }
        mutable QPointF lastOrigin;
    } pages;
    QStringList log;
    RecordingDevice device(log);
    // An empty callback: the loop must run without one.
    PrintLoop loop(pages, device, {});
    PrintPlan plan;
    plan.pageIndexes = {0};

    loop.run(plan, QString());
    // The 600 dpi and the (-12, -8) origin are what RecordingDevice reports; the loop must hand
    // both to drawPage unchanged.
    QCOMPARE(pages.lastDotsPerInch, QSizeF(600, 600));
    QCOMPARE(pages.lastOrigin, QPointF(-12, -8));
}

void TestPrintPlan::printLoopAbortsWhenCancelledBetweenPages()
{
    FakePages pages(3);
    QStringList log;
    RecordingDevice device(log);
    // The callback needs the loop it belongs to, which does not exist yet when the callback is
    // built, so the pointer is filled in right after.
    PrintLoop *running = nullptr;
    // The pump cancels after the first page, so run stops before page 1. The job ends with "abort
    // job" instead of "end job", and run returns false.
    PrintLoop loop(pages, device, [&running] { running->cancel(); });
    running = &loop;
    PrintPlan plan;
    plan.pageIndexes = {0, 1, 2};

    QVERIFY(!loop.run(plan, QStringLiteral("t")));
    QCOMPARE(log, (QStringList{QStringLiteral("job t"), QStringLiteral("page copies=1"), QStringLiteral("end page"),
                               QStringLiteral("abort job")}));
    QCOMPARE(pages.printed, Pages{0});
}

void TestPrintPlan::printIntoUnwritableFileFailsInsteadOfReportingSuccess()
{
    FakePages pages;
    const QString target = QStringLiteral("/nonexistent-folder/bevallas.prn");
    // The target folder does not exist, so opening or writing the file must fail.
    const std::unique_ptr<PrintDevice> device = makePrintFileDevice(target);
    PrintLoop loop(pages, *device, {});
    PrintPlan plan;
    plan.pageIndexes = {0};
    // The failure must surface as an Exception naming the path, rather than run returning true.
    try {
        loop.run(plan, QStringLiteral("KRV11007"));
        QFAIL("printing into a file that cannot be written succeeded");
    } catch (const Exception &error) {
        QVERIFY2(error.message().contains(target), qPrintable(error.message()));
    }
}

void TestPrintPlan::printIntoFullDiskFailsAndKeepsThePreviousFile()
{
    // QTemporaryDir removes the folder and its contents when it goes out of scope.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("bevallas.prn"));
    // The earlier print is written first; a failed print must leave it intact.
    const QByteArray previous = "az előző nyomtatás";
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(previous);
    }
    FakePages pages;
    const std::unique_ptr<PrintDevice> device = makePrintFileDevice(target);
    PrintLoop loop(pages, *device, {});
    PrintPlan plan;
    plan.pageIndexes = {0};
    {
        // Room for the previous file, not for the page.
        FileSizeLimit fullDisk(512);
        // FileSizeLimit caps the size of written files while this block lasts; isSet confirms the
        // cap took effect before the print is tried.
        QVERIFY(fullDisk.isSet());
        try {
            loop.run(plan, QStringLiteral("KRV11007"));
            QFAIL("printing onto a full disk reported success");
        } catch (const Exception &error) {
            QVERIFY2(error.message().contains(target), qPrintable(error.message()));
        }
    }
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), previous);
    // No other file, hidden ones included, may be left in the folder after the failed print.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bevallas.prn")});
}

void TestPrintPlan::printerListTakesSystemDefaultAndIsBuiltOnce()
{
    // Two printers with "Office" as the system default; the list starts on that default, at index
    // 1.
    FakePrintSystem counted(
        QList<PrinterEntry>{{QStringLiteral("Laser"), QStringLiteral("usb")}, {QStringLiteral("Office"), {}}},
        QStringLiteral("Office"));
    PrinterList list(counted);

    QVERIFY(list.hasPrinters());
    QCOMPARE(list.current().name, QStringLiteral("Office"));
    // An index past the end (7) is ignored, so the selection stays on "Laser" from the previous
    // call.
    list.setCurrentIndex(0);
    list.setCurrentIndex(7);
    QCOMPARE(list.current(), (PrinterEntry{QStringLiteral("Laser"), QStringLiteral("usb")}));
    QCOMPARE(list.printers().size(), 2);
    // Several queries enumerate the system's printers only once.
    QCOMPARE(counted.enumerations, 1);
}

// A printer installed while the program runs is found by the next print, not only after a restart;
// once there are printers, the list is kept.
void TestPrintPlan::printerListWithoutPrintersHoldsPlaceholderUntilOneIsInstalled()
{
    // Without printers, the list holds a single placeholder entry. selectNamed will not pick it,
    // because it is no real printer.
    FakePrintSystem source(QList<PrinterEntry>{}, QStringLiteral("Office"));
    PrinterList list(source);
    QVERIFY(!list.hasPrinters());
    QCOMPARE(list.printers(), (QList<PrinterEntry>{{QStringLiteral("Virtuális"), {}}}));
    QVERIFY(!list.selectNamed(QStringLiteral("Virtuális")));
    QCOMPARE(source.enumerations, 1);

    // Once printers appear, the next hasPrinters enumerates again and picks the default. After
    // that the list is kept even when the system reports none, so there are two enumerations in
    // all.
    source.setPrinters({{QStringLiteral("Laser"), {}}, {QStringLiteral("Office"), {}}});
    QVERIFY(list.hasPrinters());
    QCOMPARE(list.current().name, QStringLiteral("Office"));
    list.setCurrentIndex(0);
    source.setPrinters({});
    QVERIFY(list.hasPrinters());
    QCOMPARE(list.current().name, QStringLiteral("Laser"));
    QCOMPARE(source.enumerations, 2);
}

void TestPrintPlan::printerNamedDefaultIsFoundInAnyCase()
{
    // The entry named "dEfAuLt" is matched by name regardless of case, but only as a whole name.
    FakePrintSystem system(QList<PrinterEntry>{{QStringLiteral("Laser"), {}}, {QStringLiteral("dEfAuLt"), {}}},
                           QStringLiteral("Laser"));
    PrinterList list(system);
    // The system default "Laser" is selected first, at index 0.
    QCOMPARE(list.currentIndex(), 0);
    QVERIFY(list.selectNamed(QStringLiteral("Default")));
    QCOMPARE(list.currentIndex(), 1);
    // A failed lookup leaves the current selection where it was.
    QVERIFY(!list.selectNamed(QStringLiteral("Defaults")));
    QCOMPARE(list.currentIndex(), 1);
}

void TestPrintPlan::typedZoom_data()
{
    QTest::addColumn<QString>("text");
    // typedZoom returns an optional; an empty result means the text is refused, and the test maps
    // it to 0.
    QTest::addColumn<double>("expected"); // 0: refused
    // The percent sign is optional and the number is divided by 100; a decimal comma and a blank
    // before % are accepted. Zero, negative, non-numeric and infinite values are refused.
    QTest::newRow("percent") << "150%" << 1.5;
    QTest::newRow("bare number") << "80" << 0.8;
    QTest::newRow("decimal comma and blank") << "37,5 %" << 0.375;
    QTest::newRow("zero") << "0%" << 0.0;
    QTest::newRow("negative") << "-50" << 0.0;
    QTest::newRow("words") << "Nagy" << 0.0;
    QTest::newRow("infinite") << "inf" << 0.0;
}

void TestPrintPlan::typedZoom()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(::typedZoom(text).value_or(0.0), expected);
}

void TestPrintPlan::fittedZoomModesFollowTheVisibleArea()
{
    // Two pages of 200 x 400 units in a viewport of 820 x 420 pixels.
    PreviewLayout layout({QSizeF(200, 400), QSizeF(200, 400)});
    layout.setViewportSize(QSize(820, 420));

    // Page width: (820 - 2 × 10) / 200 = 4, so page 0 is 800 x 1600 at (10, 10), and page 1 begins
    // at 1620, past the page and the gap.
    layout.setZoomMode(zmPageWidth);
    QCOMPARE(layout.zoom(), 4.0);
    QCOMPARE(layout.pageRect(0), QRect(10, 10, 800, 1600));
    QCOMPARE(layout.pageRect(1).top(), 1620);

    // Whole page: (420 - 20) / 400 = 1, and the page is centred at (820 - 200) / 2 = 310. pageAt
    // maps a vertical position to a page: 420 is page 1's top.
    layout.setZoomMode(zmWholePage);
    QCOMPARE(layout.zoom(), 1.0);
    QCOMPARE(layout.pageRect(0), QRect(310, 10, 200, 400)); // centred
    QCOMPARE(layout.pageAt(0), 0);
    QCOMPARE(layout.pageAt(420), 1);

    // Many pages puts the pages side by side in one row, pageGap pixels apart; QRect::right is the
    // last pixel, hence the minus one.
    layout.setZoomMode(zmManyPages);
    QCOMPARE(layout.pageRect(0).top(), layout.pageRect(1).top());
    QCOMPARE(layout.pageRect(1).left() - layout.pageRect(0).right() - 1, PreviewLayout::pageGap);

    // An explicit zoom drops the fitted mode back to zmDefault, and 0.5 halves the page to 100 x
    // 200; zoomText shows it as a percent.
    layout.setZoom(0.5);
    QCOMPARE(layout.zoomMode(), zmDefault);
    QCOMPARE(layout.pageRect(0).size(), QSize(100, 200));
    QCOMPARE(zoomText(layout.zoom()), QStringLiteral("50%"));
}

void TestPrintPlan::zoomStaysWithinLimits()
{
    PreviewLayout layout({QSizeF(794, 1123)});
    // An oversized zoom is clamped to largestZoom. A zero viewport would fit the page at zoom 0,
    // which is clamped up to smallestZoom.
    layout.setZoom(100000);
    QCOMPARE(layout.zoom(), PreviewLayout::largestZoom);
    layout.setViewportSize(QSize(0, 0));
    layout.setZoomMode(zmWholePage);
    QCOMPARE(layout.zoom(), PreviewLayout::smallestZoom);
}

QTEST_MAIN(TestPrintPlan)
#include "tst_printplan.moc"
