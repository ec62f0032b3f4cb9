/*
 * Tests the preview window and its print dialog against a fake print system, with no real printer.
 * PrintBench builds fake pages, a fake print system, a printer list over it and a preview form,
 * and hands the form print services that record each request (properties shown, file asked,
 * replacement confirmed, device opened) in lists the tests compare afterwards. Each dialog is
 * answered by a handler set up with whenModalOpens before the action that opens it, since the
 * tests read their results as soon as that action returns. The recording device logs job and page
 * lines; with realPrintDevice a real print file is written instead and read back with pdftotext.
 */
#include "fakepages.h"
#include "fakeprintsystem.h"

#include "common/failure.h"
#include "dialogs/dialogs.h"
#include "tests/support/whenmodalopens.h"
#include "print/preview/previewform.h"
#include "print/preview/previewpages.h"
#include "print/preview/printdialog.h"
#include "print/preview/printerlist.h"
#include "print/preview/showpreview.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

namespace {

// Each entry is a printer name and the location the print dialog shows in WhereL; "Tinta" has
// none. The order matters: from the bench's default "Tinta", one Down key reaches "Színes" and one
// Up key reaches "Laser".
const QList<PrinterEntry> threePrinters{{QStringLiteral("Laser"), QStringLiteral("Iroda")},
                                        {QStringLiteral("Tinta"), QString()},
                                        {QStringLiteral("Színes"), QStringLiteral("2. emelet")}};


// Looks up a child by object name and ends the whole run with qFatal when it is missing, so a
// renamed widget stops the tests with its name rather than with a null dereference.
template<typename T>
T *child(QObject *parent, const char *name)
{
    // findChild searches recursively, so controls inside layouts and toolbars are found from the
    // window itself.
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// One preview window with a fake printing system behind it.
struct PrintBench
{
    // Members are built in declaration order: pages, printSystem, printerList over that system,
    // and form last. The form therefore gets a printer list whose print system already exists.
    // With no arguments it has one page, the three printers and "Tinta" as the system default.
    explicit PrintBench(int pageCount = 1, QList<PrinterEntry> printers = threePrinters,
                        QString systemDefault = QStringLiteral("Tinta"))
        : pages(pageCount)
        , printSystem(std::move(printers), std::move(systemDefault))
        , printerList(printSystem)
        , form(pages, printerList, services())
    {
        // Shown so that visibility, focus and painting behave as in a real window; several tests
        // check afterwards that the form is still visible.
        form.show();
    }

    // The hooks capture this and read the bench's fields only when the form calls them, so a test
    // can change chosenFile, replaceAnswer or betweenPages after construction.
    PrintServices services()
    {
        PrintServices services;
        // Only the printer name is recorded; no properties window opens.
        services.showPrinterProperties = [this](QWidget *, const QString &name) { propertiesShownFor.append(name); };
        // An empty chosenFile stands for a cancelled file dialog;
        // printToFileUsesPrnExtensionAndItsCancelStops expects no device and no job then.
        services.askPrintFile = [this](QWidget *) { return chosenFile; };
        // Receives the bare file name, e.g. "bevallas.prn" without its folder, and answers with
        // replaceAnswer, which is false by default.
        services.confirmReplacing = [this](QWidget *, const QString &fileName) {
            replacementsAsked.append(fileName);
            return replaceAnswer;
        };
        // Records "printer|file" for each job, e.g. "Tinta|" when printing to the printer and
        // "Tinta|/tmp/kimenet/bevallas.prn" when printing to a file.
        services.openDevice = [this](const QString &printer, const QString &file) -> std::unique_ptr<PrintDevice> {
            openedOn.append(printer + u'|' + file);
            // A real print file is needed where the test reads the written pages back; otherwise
            // every device appends its steps to log.
            if (realPrintDevice)
                return makePrintFileDevice(file);
            return std::make_unique<RecordingDevice>(log);
        };
        // Called while a print runs; escapeAndCloseCancelRunningPrintWithoutClosing uses it to
        // press keys in the middle of a job.
        services.handlePendingEvents = [this] {
            if (betweenPages)
                betweenPages();
        };
        return services;
    }

    // Presses the print button and answers the print dialog with `fill`, then OK (or "Mégsem").
    void print(std::function<void(TfrxPrintDialog *)> fill, bool confirm = true)
    {
        // The dialog is filled and closed inside its own modal loop; the trigger below returns
        // only after that.
        whenModalOpens<TfrxPrintDialog>([fill, confirm](TfrxPrintDialog *dialog) {
            fill(dialog);
            // Cancel is pressed with confirm false, so a test can inspect the dialog without
            // starting a job.
            QTest::mouseClick(child<QPushButton>(dialog, confirm ? "OkB" : "CancelB"), Qt::LeftButton);
        });
        // Triggers the toolbar action, not a click, so the test does not depend on where the
        // button lies.
        child<QAction>(&form, "PrintB")->trigger();
    }

    FakePages pages;
    FakePrintSystem printSystem;
    PrinterList printerList;
    // What the recording device writes; the tests expect lines such as "job KRV11007", "page
    // copies=3", "end job" and "abort job".
    QStringList log;
    // Names of the printers whose properties the dialog asked for, in order.
    QStringList propertiesShownFor;
    // One "printer|file" entry per opened device; empty when no job started.
    QStringList openedOn;
    QString chosenFile;
    QStringList replacementsAsked;
    bool replaceAnswer = false;
    bool realPrintDevice = false; // a Qt print job instead of the recorder
    // Empty by default; handlePendingEvents then does nothing.
    std::function<void()> betweenPages;
    // Declared last so that it is built after every field that its services and printer list use.
    TfrxPreviewForm form;
};

// Keeps only the page lines, e.g. {"page copies=1", "page copies=1", "page copies=1"} for three
// collated copies of one page.
QStringList pagesOf(const QStringList &log)
{
    return log.filter(QStringLiteral("page copies"));
}

// The whole text is selected first, so typing "3" replaces the "1" the box starts with instead of
// making "13".
void setCopies(TfrxPrintDialog *dialog, const QString &text)
{
    auto *copies = child<CopiesSpinBox>(dialog, "CopiesE");
    copies->selectAll();
    QTest::keyClicks(copies, text);
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showPreviewOpensMaximizedAt100WithOnlyItsButtons();
    void zoomBoxItemsAndTypedPercentage();
    void wheelScrollsThePages();
    void printingWithoutPrinterShowsErrorBox();
    void copiesAndCollation_data();
    void copiesAndCollation();
    void pageListAndParityThatMissEveryPageStartNoJob_data();
    void pageListAndParityThatMissEveryPageStartNoJob();
    void reverseOrderAndCurrentPage();
    void printerNamedDefaultIsCurrentWhenDialogOpens();
    void cancellingKeepsThePreviousPrinter();
    void chosenPrinterStaysForTheNextPrint();
    void copiesEntryThatIsNoNumberFailsInDefaultErrorBox();
    void copiesArrowsAndPageEntryChooseTheirOptions();
    void printToFileUsesPrnExtensionAndItsCancelStops();
    void printToFileAsksBeforeReplacingAFileNotChosen_data();
    void printToFileAsksBeforeReplacingAFileNotChosen();
    void printToFileHoldsEveryCopy_data();
    void printToFileHoldsEveryCopy();
    void escapeAndCloseCancelRunningPrintWithoutClosing();
    void keyboardAloneReachesAndPressesTheToolbar();
};

void TestPreview::showPreviewOpensMaximizedAt100WithOnlyItsButtons()
{
    FakePages pages;
    bool checked = false;
    // ShowPreview runs the form modally, so it is examined and closed from this handler; checked
    // proves the handler ran at all.
    whenModalOpens<TfrxPreviewForm>([&](TfrxPreviewForm *form) {
        checked = true;
        QCOMPARE(form->windowTitle(), QStringLiteral("Előkép"));
        QVERIFY(form->isModal());
        QVERIFY(form->windowState() & Qt::WindowMaximized);
        QCOMPARE(child<QLabel>(form, "StatusL")->text(), QStringLiteral("1. oldal 1 oldalból"));
        QCOMPARE(child<QComboBox>(form, "ZoomCB")->currentText(), QStringLiteral("100%"));
        QCOMPARE(child<QComboBox>(form, "ZoomCB")->toolTip(), QStringLiteral("Nagyít"));
        QCOMPARE(child<QToolButton>(form, "CancelB")->text(), QStringLiteral("Bezár"));
        // The page area, which takes the focus as the preview opens, is named for screen readers.
        auto *pageArea = child<QScrollArea>(form, "PreviewScroll");
        QCOMPARE(QAccessible::queryAccessibleInterface(pageArea)->text(QAccessible::Name),
                 QStringLiteral("Nyomtatási kép"));

        // Five buttons, the zoom box and "Bezár"; nothing else. Each button's picture is drawn at the
        // toolbar's size for a screen at scale 1 and 2, not stretched from another size.
        QStringList hints;
        // Actions without an object name are the embedded widgets, the zoom box and "Bezár",
        // counted apart from the buttons.
        int widgets = 0;
        auto *toolBar = child<QToolBar>(form, "ToolBar");
        for (QAction *action : toolBar->actions()) {
            if (action->isSeparator())
                continue;
            if (action->objectName().isEmpty()) {
                ++widgets;
                continue;
            }
            hints.append(action->toolTip());
            for (const qreal ratio : {1.0, 2.0})
                QCOMPARE(action->icon().pixmap(toolBar->iconSize(), ratio).size(), toolBar->iconSize() * ratio);
        }
        QCOMPARE(hints, (QStringList{QStringLiteral("Nyomtat"), QStringLiteral("Teljes oldal"),
                                     QStringLiteral("Oldalszélesség"), QStringLiteral("100%"),
                                     QStringLiteral("Két oldal")}));
        QCOMPARE(widgets, 2);

        // The page is drawn at the screen's resolution at 100 %.
        auto *view = child<PreviewPages>(form, "PreviewPages");
        // Grabbing paints the view, which makes the fake pages record the resolution they were
        // drawn at.
        view->grab();
        QCOMPARE(pages.lastDotsPerInch, QSizeF(view->logicalDpiX(), view->logicalDpiY()));
        // 210 mm is the A4 width: 210 / 25.4 ≈ 8.27 inches, about 794 pixels at 96 dpi.
        QCOMPARE(view->width() >= qRound(210 / 25.4 * view->logicalDpiX()), true);

        // Escape closes the modal preview so ShowPreview returns and the checks below run.
        QTest::keyClick(form, Qt::Key_Escape);
    });
    ShowPreview(pages, nullptr);
    QVERIFY(checked);
    // No modal window may be left behind once the preview is closed.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestPreview::zoomBoxItemsAndTypedPercentage()
{
    PrintBench bench;
    auto *zoomBox = child<QComboBox>(&bench.form, "ZoomCB");
    auto *view = child<PreviewPages>(&bench.form, "PreviewPages");
    QStringList items;
    for (int i = 0; i < zoomBox->count(); ++i)
        items.append(zoomBox->itemText(i));
    // The six percentages come before the two fitting modes, and this exact order is expected.
    QCOMPARE(items, (QStringList{"25%", "50%", "75%", "100%", "150%", "200%", "Oldal széles", "Teljes oldal"}));

    // The A4 width in pixels at 100 %, e.g. qRound(8.27 × 96) = 794.
    const int fullWidth = qRound(210 / 25.4 * view->logicalDpiX());
    // Derives the drawn sheet width from the resolution the pages were last painted at: drawn at
    // 48 dpi on a 96 dpi screen it gives 48 / 96 × 794 = 397.
    const auto sheetWidth = [&] {
        view->grab();
        return qRound(bench.pages.lastDotsPerInch.width() / view->logicalDpiX() * fullWidth);
    };
    QCOMPARE(sheetWidth(), fullWidth);

    // Emits the activation signal directly, as picking the item from the list would.
    zoomBox->textActivated(QStringLiteral("50%"));
    QCOMPARE(sheetWidth(), qRound(fullWidth * 0.5));

    zoomBox->lineEdit()->selectAll();
    // Digits alone are accepted and shown with a percent sign, giving "137%" and a sheet of
    // qRound(794 × 1.37) = 1088 pixels at 96 dpi.
    QTest::keyClicks(zoomBox->lineEdit(), QStringLiteral("137"));
    QTest::keyClick(zoomBox->lineEdit(), Qt::Key_Return);
    QCOMPARE(zoomBox->currentText(), QStringLiteral("137%"));
    QCOMPARE(sheetWidth(), qRound(fullWidth * 1.37));

    zoomBox->lineEdit()->selectAll();
    // Text that is no number is refused, and the box goes back to the last valid zoom.
    QTest::keyClicks(zoomBox->lineEdit(), QStringLiteral("sok"));
    QTest::keyClick(zoomBox->lineEdit(), Qt::Key_Return);
    QCOMPARE(zoomBox->currentText(), QStringLiteral("137%"));

    // A known window size gives the fitting modes a viewport to fit.
    bench.form.resize(800, 600);
    zoomBox->textActivated(QStringLiteral("Teljes oldal"));
    const QRect viewport = view->parentWidget()->rect();
    QVERIFY(view->height() <= viewport.height());
    zoomBox->textActivated(QStringLiteral("Oldal széles"));
    // Page width leaves PreviewLayout::pageGap free on each side of the viewport.
    QCOMPARE(sheetWidth(), viewport.width() - 2 * PreviewLayout::pageGap);
}

void TestPreview::wheelScrollsThePages()
{
    // Two pages, so that scrolling can move the status from the first page to the second.
    PrintBench bench(2);
    bench.form.resize(700, 500);
    // The viewport has its real size only once the window is exposed; the page-width zoom below
    // depends on it.
    QVERIFY(QTest::qWaitForWindowExposed(&bench.form));
    // At page width the pages are taller than the viewport, so the wheel has something to scroll.
    child<QAction>(&bench.form, "ZoomPageWidthB")->trigger();
    auto *view = child<PreviewPages>(&bench.form, "PreviewPages");
    auto *status = child<QLabel>(&bench.form, "StatusL");
    QCOMPARE(status->text(), QStringLiteral("1. oldal 2 oldalból"));

    const int startY = view->mapToParent(QPoint()).y();
    // Forty notches of -120, each one step down, are sent to the scroll area's viewport rather
    // than to the view, which lies inside it.
    for (int notch = 0; notch < 40; ++notch) {
        QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->parentWidget(), &wheel); // the scroll area's viewport
    }
    // The view moves up inside the scroll area as it scrolls down.
    QVERIFY(view->mapToParent(QPoint()).y() < startY);
    QCOMPARE(status->text(), QStringLiteral("2. oldal 2 oldalból"));
}

void TestPreview::printingWithoutPrinterShowsErrorBox()
{
    QList<MessDlgs::MessageBoxRequest> boxes;
    // Message boxes are collected instead of shown, each answered with mrOk, so no box waits for a
    // user.
    const MessDlgs::MessageBoxFunction realBox = MessDlgs::setMessageBoxFunction(
        [&boxes](const MessDlgs::MessageBoxRequest &request) {
            boxes.append(request);
            return int(mrOk);
        });
    // No printers and no system default.
    PrintBench bench(1, {}, QString());
    bool dialogOpened = false;
    // Runs once the event loop turns; if a print dialog had opened after all, closing it keeps the
    // test from hanging.
    QTimer::singleShot(0, [&dialogOpened] {
        if (auto *dialog = qobject_cast<TfrxPrintDialog *>(QApplication::activeModalWidget())) {
            dialogOpened = true;
            dialog->close();
        }
    });
    child<QAction>(&bench.form, "PrintB")->trigger();
    // Lets the single-shot timer above run before its result is checked.
    QTest::qWait(10);
    // Restored before any comparison, because a failing QCOMPARE returns from the test at once and
    // would leave the fake in place.
    MessDlgs::setMessageBoxFunction(realBox);
    QVERIFY(!dialogOpened);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, QStringLiteral("Nincs nyomtató telepítve"));
    QCOMPARE(boxes.first().type, mtError);
    // The error box offers OK alone, in Hungarian.
    QVERIFY(boxes.first().buttons == TMsgDlgButtons({mbOK}));
    QCOMPARE(boxes.first().language, int(MessDlgs::Hungarian));
    QVERIFY(bench.openedOn.isEmpty());
    QVERIFY(bench.form.isVisible());
}

void TestPreview::copiesAndCollation_data()
{
    QTest::addColumn<QString>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QStringList>("pages");

    const QString once = QStringLiteral("page copies=1");
    // Collated copies are printed as separate passes of the whole document, each page once per
    // pass.
    QTest::newRow("three collated: three passes") << "3" << true << QStringList{once, once, once};
    // Uncollated copies are asked of the printer, one page line carrying the count.
    QTest::newRow("three uncollated: printer copies")
        << "3" << false << QStringList{QStringLiteral("page copies=3")};
    // A count of zero is printed as one copy.
    QTest::newRow("zero counts as one") << "0" << true << QStringList{once};
}

void TestPreview::copiesAndCollation()
{
    QFETCH(QString, copies);
    QFETCH(bool, collate);
    QFETCH(QStringList, pages);

    PrintBench bench;
    bench.print([&](TfrxPrintDialog *dialog) {
        setCopies(dialog, copies);
        child<QCheckBox>(dialog, "CollateCB")->setChecked(collate);
        QCOMPARE(child<CollatePicture>(dialog, "CollateImg")->isCollated(), collate);
    });
    // The system default printer, with no file because printing to a file is off.
    QCOMPARE(bench.openedOn, QStringList{QStringLiteral("Tinta|")});
    QCOMPARE(pagesOf(bench.log), pages);
    // Every pass shares one job: a single job line first and "end job" last.
    QCOMPARE(bench.log.first(), QStringLiteral("job KRV11007"));
    QCOMPARE(bench.log.last(), QStringLiteral("end job"));
    QCOMPARE(bench.log.filter(QStringLiteral("job KRV11007")).size(), 1);
}

void TestPreview::pageListAndParityThatMissEveryPageStartNoJob_data()
{
    QTest::addColumn<QString>("pageNumbers");
    QTest::addColumn<int>("printPages");
    // The bench has one page, so page 2 names no page that exists; ppAll and ppEven are indices of
    // PrintPagesCB.
    QTest::newRow("page list 2") << "2" << int(ppAll);
    // With one page, the even pages are none at all.
    QTest::newRow("even pages") << "" << int(ppEven);
}

void TestPreview::pageListAndParityThatMissEveryPageStartNoJob()
{
    QFETCH(QString, pageNumbers);
    QFETCH(int, printPages);

    PrintBench bench;
    bench.print([&](TfrxPrintDialog *dialog) {
        if (!pageNumbers.isEmpty()) {
            child<QRadioButton>(dialog, "PageNumbersRB")->setChecked(true);
            child<QLineEdit>(dialog, "PageNumbersE")->setText(pageNumbers);
        }
        child<QComboBox>(dialog, "PrintPagesCB")->setCurrentIndex(printPages);
    });
    // Nothing was selected, so no job starts, not even an empty one.
    QVERIFY(bench.log.isEmpty());
    QVERIFY(bench.pages.printed.isEmpty());
}

void TestPreview::reverseOrderAndCurrentPage()
{
    PrintBench bench(4);
    bench.print([](TfrxPrintDialog *dialog) {
        child<QCheckBox>(dialog, "ReverseCB")->setChecked(true);
        // Odd pages of four are the zero-based pages 0 and 2; reversed they are printed as 2, 0.
        child<QComboBox>(dialog, "PrintPagesCB")->setCurrentIndex(1); // "Páratlan oldalak"
    });
    QCOMPARE(bench.pages.printed, (QList<int>{2, 0}));

    bench.pages.printed.clear();
    // The preview shows its first page, so the current page is page 0.
    bench.print([](TfrxPrintDialog *dialog) { child<QRadioButton>(dialog, "CurPageRB")->setChecked(true); });
    QCOMPARE(bench.pages.printed, QList<int>{0});
}

void TestPreview::printerNamedDefaultIsCurrentWhenDialogOpens()
{
    // A printer named "DEFAULT" is preselected over the system default "Laser".
    PrintBench bench(1, {{QStringLiteral("Laser"), {}}, {QStringLiteral("DEFAULT"), QStringLiteral("lpt1")}},
                     QStringLiteral("Laser"));
    bench.print([](TfrxPrintDialog *dialog) {
        QCOMPARE(child<QComboBox>(dialog, "PrintersCB")->currentText(), QStringLiteral("DEFAULT"));
        // TypeL shows the printer's name, and WhereL its location.
        QCOMPARE(child<QLabel>(dialog, "TypeL")->text(), QStringLiteral("DEFAULT"));
        QCOMPARE(child<QLabel>(dialog, "WhereL")->text(), QStringLiteral("lpt1"));
    });
    QCOMPARE(bench.openedOn, QStringList{QStringLiteral("DEFAULT|")});
}

void TestPreview::cancellingKeepsThePreviousPrinter()
{
    PrintBench bench;
    bench.print(
        [](TfrxPrintDialog *dialog) {
            auto *printers = child<QComboBox>(dialog, "PrintersCB");
            QCOMPARE(printers->currentText(), QStringLiteral("Tinta"));
            printers->setFocus();
            // One step down from "Tinta" reaches "Színes", whose location the dialog shows at
            // once.
            QTest::keyClick(printers, Qt::Key_Down);
            QCOMPARE(child<QLabel>(dialog, "TypeL")->text(), QStringLiteral("Színes"));
            QCOMPARE(child<QLabel>(dialog, "WhereL")->text(), QStringLiteral("2. emelet"));
            // Properties are asked for the printer chosen in the box, even though the dialog is
            // then cancelled.
            QTest::mouseClick(child<QPushButton>(dialog, "PropButton"), Qt::LeftButton);
        },
        false);
    QCOMPARE(bench.propertiesShownFor, QStringList{QStringLiteral("Színes")});
    // Cancelling keeps the printer that was current before the dialog opened.
    QCOMPARE(bench.printerList.current().name, QStringLiteral("Tinta"));
    QVERIFY(bench.openedOn.isEmpty());
    QVERIFY(bench.log.isEmpty());
    QVERIFY(bench.form.isVisible());
}

void TestPreview::chosenPrinterStaysForTheNextPrint()
{
    PrintBench bench;
    bench.print([](TfrxPrintDialog *dialog) {
        auto *printers = child<QComboBox>(dialog, "PrintersCB");
        printers->setFocus();
        // One step up from "Tinta" reaches "Laser", which confirming the dialog makes current.
        QTest::keyClick(printers, Qt::Key_Up);
    });
    bench.print([](TfrxPrintDialog *dialog) {
        // The second dialog opens on the printer the first one chose, and both jobs go to it.
        QCOMPARE(child<QComboBox>(dialog, "PrintersCB")->currentText(), QStringLiteral("Laser"));
    });
    QCOMPARE(bench.openedOn, (QStringList{QStringLiteral("Laser|"), QStringLiteral("Laser|")}));
}

void TestPreview::copiesEntryThatIsNoNumberFailsInDefaultErrorBox()
{
    QStringList reported;
    // Failures are collected instead of shown in the default error box.
    const failure::Reporter previous =
        failure::setReporter([&reported](const QString &message) { reported.append(message); });
    PrintBench bench;
    // A decimal count is refused, with the message quoting the text as typed.
    bench.print([](TfrxPrintDialog *dialog) { setCopies(dialog, QStringLiteral("2,5")); });
    failure::setReporter(previous);

    QCOMPARE(reported, QStringList{QStringLiteral("'2,5' is not a valid integer value")});
    // The refused count starts no job and leaves the preview open.
    QVERIFY(bench.openedOn.isEmpty());
    QVERIFY(bench.form.isVisible());
}

void TestPreview::copiesArrowsAndPageEntryChooseTheirOptions()
{
    PrintBench bench;
    bench.print(
        [](TfrxPrintDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Nyomtat"));
            QVERIFY(child<QRadioButton>(dialog, "AllRB")->isChecked());
            QVERIFY(child<QCheckBox>(dialog, "CollateCB")->isChecked());
            auto *copies = child<CopiesSpinBox>(dialog, "CopiesE");
            QCOMPARE(copies->text(), QStringLiteral("1"));
            copies->setFocus();
            // One is the lowest count, so the down arrow leaves it at 1.
            QTest::keyClick(copies, Qt::Key_Down);
            QCOMPARE(copies->text(), QStringLiteral("1"));
            QTest::keyClick(copies, Qt::Key_Up);
            QCOMPARE(copies->text(), QStringLiteral("2"));
            // 500 copies are accepted as typed.
            setCopies(dialog, QStringLiteral("500"));
            QCOMPARE(copies->text(), QStringLiteral("500"));

            // Focus events reach a window only once it is active, which the platform makes it in its own time.
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            auto *pageNumbers = child<QLineEdit>(dialog, "PageNumbersE");
            // Focusing the page entry selects the "page numbers" range by itself.
            pageNumbers->setFocus();
            QVERIFY(child<QRadioButton>(dialog, "PageNumbersRB")->isChecked());
            QAccessibleInterface *pageEntry = QAccessible::queryAccessibleInterface(pageNumbers);
            QCOMPARE(pageEntry->text(QAccessible::Name), QStringLiteral("Oldalak:"));
            // Screen readers get the entry's label as its name and the explanation below it as its
            // description.
            QCOMPARE(pageEntry->text(QAccessible::Description), child<QLabel>(dialog, "DescrL")->text());
            // What the dialog would hand over if confirmed; it is closed with Cancel afterwards.
            const PrintDialogChoice choice = dialog->choice();
            QCOMPARE(choice.copiesText, QStringLiteral("500"));
            QCOMPARE(choice.range, PrintDialogChoice::ListedPages);
        },
        false);
}

void TestPreview::printToFileUsesPrnExtensionAndItsCancelStops()
{
    PrintBench bench;
    // A file chosen with another extension is written with ".prn" in its place, in the same
    // folder.
    bench.chosenFile = QStringLiteral("/tmp/kimenet/bevallas.pdf");
    bench.print([](TfrxPrintDialog *dialog) { child<QCheckBox>(dialog, "FileCB")->setChecked(true); });
    QCOMPARE(bench.openedOn, QStringList{QStringLiteral("Tinta|/tmp/kimenet/bevallas.prn")});

    // An empty chosen file means the file dialog was cancelled; the second print opens nothing and
    // logs nothing.
    bench.chosenFile.clear();
    bench.log.clear();
    bench.print([](TfrxPrintDialog *dialog) { child<QCheckBox>(dialog, "FileCB")->setChecked(true); });
    QCOMPARE(bench.openedOn.size(), 1);
    QVERIFY(bench.log.isEmpty());
}

void TestPreview::printToFileAsksBeforeReplacingAFileNotChosen_data()
{
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("printed");

    // Rows give the name chosen in the file dialog, the answer to the replace question, whether
    // that question is asked and whether a job is printed.
    QTest::newRow("other extension, kept") << "bevallas.pdf" << false << true << false;
    QTest::newRow("other extension, replaced") << "bevallas.pdf" << true << true << true;
    QTest::newRow("no extension, kept") << "bevallas" << false << true << false;
    // When the chosen file is the very file to be written, the file dialog has already asked about
    // replacing it, so it is not asked again.
    QTest::newRow("the file itself, asked by the file dialog") << "bevallas.prn" << false << false << true;
}

void TestPreview::printToFileAsksBeforeReplacingAFileNotChosen()
{
    QFETCH(QString, chosenName);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, printed);
    QTemporaryDir folder;
    const QString written = folder.filePath(QStringLiteral("bevallas.prn"));
    // An empty file already present where the print would write.
    QFile previous(written);
    QVERIFY(previous.open(QIODevice::WriteOnly));
    previous.close();

    PrintBench bench;
    bench.chosenFile = folder.filePath(chosenName);
    bench.replaceAnswer = answer;
    bench.print([](TfrxPrintDialog *dialog) { child<QCheckBox>(dialog, "FileCB")->setChecked(true); });

    // Asked only by bare name, and only when the written file differs from the one chosen.
    QCOMPARE(bench.replacementsAsked, asked ? QStringList{QStringLiteral("bevallas.prn")} : QStringList());
    // Refusing the replacement starts no job; agreeing, or choosing the .prn itself, prints into
    // the written file.
    QCOMPARE(bench.openedOn, printed ? QStringList{QStringLiteral("Tinta|") + written} : QStringList());
    QVERIFY(bench.form.isVisible());
}

void TestPreview::printToFileHoldsEveryCopy_data()
{
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QStringList>("pages");

    // With two pages and three copies, collated output repeats the whole set three times.
    QTest::newRow("collated: the set three times") << true << QStringList{"1", "2", "1", "2", "1", "2"};
    // Uncollated output holds each page three times before the next page, all copies in the file
    // itself.
    QTest::newRow("uncollated: each page three times") << false << QStringList{"1", "1", "1", "2", "2", "2"};
}

void TestPreview::printToFileHoldsEveryCopy()
{
    QFETCH(bool, collate);
    QFETCH(QStringList, pages);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is needed");

    QTemporaryDir folder;
    PrintBench bench(2);
    bench.realPrintDevice = true;
    // No extension is given; the file is written as "bevallas.prn" in the same folder.
    bench.chosenFile = folder.filePath(QStringLiteral("bevallas"));
    bench.print([collate](TfrxPrintDialog *dialog) {
        child<QCheckBox>(dialog, "FileCB")->setChecked(true);
        setCopies(dialog, QStringLiteral("3"));
        child<QCheckBox>(dialog, "CollateCB")->setChecked(collate);
    });

    QProcess process;
    // UTF-8 output keeps the Hungarian letters intact.
    process.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                              folder.filePath(QStringLiteral("bevallas.prn")), QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    // pdftotext ends every page with a form feed.
    const QStringList pageTexts = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    QStringList printed;
    for (const QString &text : pageTexts) {
        // Each page's text is collapsed to single spaces; its last word is taken as the page
        // number the data rows expect.
        const QString trimmed = text.simplified();
        if (!trimmed.isEmpty())
            printed.append(trimmed.section(u' ', -1));
    }
    QCOMPARE(printed, pages);
}

void TestPreview::escapeAndCloseCancelRunningPrintWithoutClosing()
{
    // Three pages, so a cancel after the first leaves pages that must not print.
    PrintBench bench(3);
    int pagesSeen = 0;
    bench.betweenPages = [&] {
        ++pagesSeen;
        // On the first call, "Bezár", a close request and one Escape each cancel the running print
        // instead of closing the window; a second Escape follows.
        if (pagesSeen == 1) {
            QTest::mouseClick(child<QToolButton>(&bench.form, "CancelB"), Qt::LeftButton);
            bench.form.close();
            QVERIFY(bench.form.isVisible());
            QTest::keyClick(&bench.form, Qt::Key_Escape);
            QVERIFY(bench.form.isVisible());
            QTest::keyClick(&bench.form, Qt::Key_Escape);
        }
    };
    bench.print([](TfrxPrintDialog *) {});
    // The job ends aborted, not ended, after the first page alone.
    QCOMPARE(bench.log.last(), QStringLiteral("abort job"));
    QCOMPARE(bench.pages.printed, QList<int>{0});
    QVERIFY(bench.form.isVisible());

    // With no print running, "Bezár" closes the window.
    QTest::mouseClick(child<QToolButton>(&bench.form, "CancelB"), Qt::LeftButton);
    QVERIFY(!bench.form.isVisible());
}

void TestPreview::keyboardAloneReachesAndPressesTheToolbar()
{
    PrintBench bench;
    bench.form.resize(800, 600);
    // The offscreen platform gives the activation back to no window when a dialog closes.
    const auto activate = [&bench] {
        bench.form.activateWindow();
        return QTest::qWaitForWindowActive(&bench.form);
    };
    QVERIFY(activate());
    int dialogsOpened = 0;
    // Sets up a handler that counts the print dialog and cancels it with Escape; it must be set up
    // before each key that opens the dialog.
    const auto cancelPrintDialog = [&dialogsOpened] {
        whenModalOpens<TfrxPrintDialog>([&dialogsOpened](TfrxPrintDialog *dialog) {
            ++dialogsOpened;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    };

    cancelPrintDialog();
    // Ctrl+P opens the print dialog, like the print button.
    QTest::keyClick(&bench.form, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(dialogsOpened, 1);
    QVERIFY(activate());

    // Tab goes round every control of the window; on the way it reaches each toolbar button, which
    // names itself in its tool tip and to screen readers.
    QList<QToolButton *> reached;
    // Twenty presses are enough to go round every control; each distinct tool button is kept in
    // the order reached.
    for (int press = 0; press < 20; ++press) {
        QWidget *focused = QApplication::focusWidget();
        // The form takes the key while nothing has focus.
        QTest::keyClick(focused ? focused : &bench.form, Qt::Key_Tab);
        if (auto *button = qobject_cast<QToolButton *>(QApplication::focusWidget()); button && !reached.contains(button))
            reached.append(button);
    }
    QStringList names;
    for (QToolButton *button : reached) {
        const QString name = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        // "Bezár" is not held to the tool tip rule; only its name is checked.
        if (button->objectName() != QStringLiteral("CancelB"))
            QCOMPARE(button->toolTip(), name);
        names.append(name);
    }
    QCOMPARE(names, (QStringList{QStringLiteral("Nyomtat"), QStringLiteral("Teljes oldal"),
                                 QStringLiteral("Oldalszélesség"), QStringLiteral("100%"),
                                 QStringLiteral("Két oldal"), QStringLiteral("Bezár")}));

    // Return presses the first button, print, which opens the dialog a second time.
    reached[0]->setFocus();
    cancelPrintDialog();
    QTest::keyClick(reached[0], Qt::Key_Return);
    QCOMPARE(dialogsOpened, 2);
    QVERIFY(activate());

    auto *zoomBox = child<QComboBox>(&bench.form, "ZoomCB");
    QCOMPARE(zoomBox->currentText(), QStringLiteral("100%"));
    reached[1]->setFocus();
    // Space presses "Teljes oldal", which changes the zoom away from 100 %.
    QTest::keyClick(reached[1], Qt::Key_Space);
    QVERIFY(zoomBox->currentText() != QStringLiteral("100%"));
    reached[3]->setFocus();
    // Enter presses the "100%" button, which brings the zoom back.
    QTest::keyClick(reached[3], Qt::Key_Enter);
    QCOMPARE(zoomBox->currentText(), QStringLiteral("100%"));

    reached[5]->setFocus();
    // Return on "Bezár" closes the window; no job was ever started.
    QTest::keyClick(reached[5], Qt::Key_Return);
    QVERIFY(!bench.form.isVisible());
    QVERIFY(bench.log.isEmpty());
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
