/*
 * Checks the printed declaration page: the page template's geometry and objects, bracket
 * expansion, text wrapping, page preparation that asks a handler for each variable, and the print
 * command that numbers, prepares and previews the page. Before each test, `init` sets fixed
 * regional settings and replaces the message box with a recorder, and `cleanup` puts the previous
 * box function back. The `Answers` helper plays the print command's part: it turns a filled
 * declaration into variable answers and records every name the report asks for. Most preparation
 * tests judge by that record, where one clean preparation asks 25 names.
 */
#include "common/exception.h"
#include "common/regionalsettings.h"
#include "dialogs/dialogs.h"
#include "print/pagetemplate.h"
#include "print/printcommand.h"
#include "print/report.h"
#include "print/textexpansion.h"
#include "print/textwrap.h"
#include "tests/print/filleddeclaration.h"

#include <QTest>

namespace {

// The fixed register values that every print command test returns, so each run over the same
// declaration yields the same identifier.
constexpr ProcessorRegisters exampleProcessor{198313, 1050624, 2147154879, 3219913727};

// Answers the page's variables from a declaration, as the print command does, and counts calls.
struct Answers
{
    // Starts filled, so every variable the page asks for has an answer unless a test changes a
    // field.
    Declaration declaration = filledDeclaration();
    // Stays empty unless a test sets it; the preparation test sets it so that Memo14 has something
    // to show.
    QString printIdentifier;
    // Grows across preparations with every name asked, duplicates included, so two preparations
    // give 50 entries.
    QStringList asked;

    // Answers from the declaration as it stands now.
    TfrxGetValueEvent handler()
    {
        // The answer is built when `handler()` is called, so a test that changes `declaration`
        // afterwards calls `handler()` again, as the error-recovery test does.
        const TfrxGetValueEvent answer =
            answersFrom(PageVariables(declaration, printIdentifier, QDate::currentDate()));
        // Captures `this`, so the `Answers` object must outlive any preparation that uses the
        // handler.
        return [this, answer](const QString &name, QVariant &value) {
            asked << name;
            answer(name, value);
        };
    }
};

// Keeps the filled declaration and replaces only the taxpayer name; an empty name is passed to
// test the print command's unnamed case.
Declaration declarationNamed(const QString &taxpayerName)
{
    Declaration declaration = filledDeclaration();
    declaration.setText(Field::TaxpayerName, taxpayerName);
    return declaration;
}

// Gives "name=text" entries in object order, so comparing two lists checks the order as well as
// the texts.
QStringList texts(const TfrxReportPage &page)
{
    QStringList result;
    for (const TfrxView &view : page.objects)
        result << view.name + u'=' + view.text;
    return result;
}

// Reads only the first prepared page, so at least one page must be prepared. A missing object
// gives "<missing>", which fails the comparison readably instead of dereferencing null.
QString preparedText(const TfrxReport &report, const char *objectName)
{
    const TfrxView *view = report.PreparedPages().front().findObject(QString::fromLatin1(objectName));
    return view ? view->text : QStringLiteral("<missing>");
}

// Each character one unit wide, so that wrapping can be followed by counting.
double characterCount(QStringView text)
{
    // For example, "aaa bbb" measures 7, so it fits a width of 7 but wraps at 6.
    return double(text.size());
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pageIsA4WithItsMargins();
    void objectsFollowTheTableOrder();
    void headingsAreWhiteOnBlackWithWideGap();
    void picturesAreDecodedJpegsOnePixelPerUnit();
    void everyVariableIsBracketedAsThePageNeeds();

    void expandBrackets_data();
    void expandBrackets();
    void wrapText_data();
    void wrapText();
    void wrapTextOfAPastedMegabyteMeasuresOnlyWhatItShows_data();
    void wrapTextOfAPastedMegabyteMeasuresOnlyWhatItShows();

    void preparationExpandsEveryVariableAndKeepsTheTemplate();
    void nameWithLeadingSpaceFailsWithTheErrorBox();
    void handlerFailureBecomesTheErrorLine();
    void engineNamesNeverReachTheHandler_data();
    void engineNamesNeverReachTheHandler();
    void answersAreNotExpandedAgain();
    void twoPreparationsGiveTheSamePage();
    void preparingWithoutClearingAddsAPage();

    void printCommandRenewsIdentifierAndPreviews();
    void printCommandWithEmptyNameKeepsIdentifier();
    void printCommandShowsNoPreviewWhenPreparationFails();

private:
    // Every box the code under test requests is recorded here instead of being shown, so tests can
    // count boxes and check their fields.
    QList<MessDlgs::MessageBoxRequest> m_messageBoxes;
    // Holds the function that was installed before `init`, so `cleanup` can restore it.
    MessDlgs::MessageBoxFunction m_previousMessageBox;
};

void TestReport::init()
{
    // Comma and space separators and a dotted year-month-day date. Expected strings such as "-52
    // 500 Ft." and "2010.01.01." rest on these, and so does the rejection of "1,2,3" as a number.
    Regional::instance().setSettings({u',', u' ', QStringLiteral("yyyy.MM.dd.")});
    m_messageBoxes.clear();
    // Returning `mrOk` lets code that waits on the box go on as if OK were pressed.
    m_previousMessageBox = MessDlgs::setMessageBoxFunction([this](const MessDlgs::MessageBoxRequest &request) {
        m_messageBoxes << request;
        return int(mrOk);
    });
}

void TestReport::cleanup()
{
    MessDlgs::setMessageBoxFunction(m_previousMessageBox);
}

void TestReport::pageIsA4WithItsMargins()
{
    const TfrxReportPage page = Page1();
    QCOMPARE(page.name, QStringLiteral("Page1"));
    QCOMPARE(page.paperMm, QSizeF(210.0, 297.0));
    QCOMPARE(page.paperSize, 9);
    QVERIFY(page.portrait);
    QCOMPARE(page.leftMarginMm, 22.0);
    QCOMPARE(page.rightMarginMm, 20.0);
    QCOMPARE(page.topMarginMm, 10.0);
    QCOMPARE(page.bottomMarginMm, 25.0);
    // The footer rule: 256 mm into the area, 168 mm long, drawn along its top edge.
    const TfrxView *footerRule = page.findObject(QStringLiteral("Line5"));
    QVERIFY(footerRule);
    QCOMPARE(footerRule->kind, TfrxObjectKind::Line);
    QCOMPARE(footerRule->frame, ftTop);
    // The rule has zero height, because it is drawn only along its top edge.
    QCOMPARE(footerRule->bounds, QRectF(0, mmToUnits(256.0), mmToUnits(168.0), 0));
    QCOMPARE(page.findObject(QStringLiteral("Line21"))->frame, ftLeft);
}

void TestReport::objectsFollowTheTableOrder()
{
    const TfrxReportPage page = Page1();
    QStringList names;
    for (const TfrxView &view : page.objects)
        names << view.name;
    // That is 120 objects. Index 84 is the 85th, so Memo13 closes the first 85, and Line2 and
    // Line9 follow it; `mid(116)` takes the last four.
    QCOMPARE(names.size(), 85 + 31 + 2 + 2);
    QCOMPARE(names.first(), QStringLiteral("Memo1"));
    QCOMPARE(names.mid(84, 3), (QStringList{"Memo13", "Line2", "Line9"}));
    QCOMPARE(names.mid(116), (QStringList{"Picture1", "Picture2", "Memo5", "BarCode1"}));
    // `removeDuplicates` returns how many entries it removed, so 0 proves that every object name
    // is distinct.
    QCOMPARE(names.removeDuplicates(), 0);

    for (const TfrxView &view : page.objects)
        QCOMPARE(view.visible, view.name != QLatin1String("Memo5") && view.name != QLatin1String("BarCode1"));
    const TfrxView *stamp = page.findObject(QStringLiteral("Memo5"));
    QCOMPARE(stamp->text, QStringLiteral("illetékbélyeg\r\nhelye"));
    // The stamp starts 1 mm above the printable area.
    QCOMPARE(stamp->bounds.top(), mmToUnits(-1.0));
    QCOMPARE(page.findObject(QStringLiteral("BarCode1"))->text, QStringLiteral("12345678"));

    const TfrxView *title = page.findObject(QStringLiteral("Memo1"));
    QCOMPARE(title->text, QStringLiteral("Bevallás\r\na vállalkozók kommunális adójáról"));
    QCOMPARE(title->font.family, QStringLiteral("Tahoma"));
    QCOMPARE(title->font.height, 15.0);
    QVERIFY(title->font.bold);
    QCOMPARE(title->hAlign, haCenter);
    QCOMPARE(title->vAlign, vaTop);
    const TfrxView *footerNumber = page.findObject(QStringLiteral("Memo12"));
    QCOMPARE(footerNumber->font.family, QStringLiteral("Franklin Gothic Medium"));
    QCOMPARE(footerNumber->vAlign, vaCenter);
    QCOMPARE(page.findObject(QStringLiteral("Memo87"))->hAlign, haRight);
    QCOMPARE(page.findObject(QStringLiteral("Memo87"))->vAlign, vaBottom);
}

void TestReport::headingsAreWhiteOnBlackWithWideGap()
{
    const TfrxReportPage page = Page1();
    for (const TfrxView &view : page.objects) {
        const bool heading = QStringList{"Memo4", "Memo37", "Memo28"}.contains(view.name);
        // Exactly the three listed headings have a fill. Every other object has no fill and a gap
        // of 2.
        QCOMPARE(view.fill.has_value(), heading);
        QCOMPARE(view.gapX, heading ? 10.0 : 2.0);
        if (heading) {
            QCOMPARE(*view.fill, QColor(Qt::black));
            QCOMPARE(view.font.color, QColor(Qt::white));
            QVERIFY(view.font.bold);
        }
    }
}

void TestReport::picturesAreDecodedJpegsOnePixelPerUnit()
{
    const TfrxReportPage page = Page1();
    const TfrxView *crest = page.findObject(QStringLiteral("Picture1"));
    const TfrxView *seal = page.findObject(QStringLiteral("Picture2"));
    QCOMPARE(crest->picture.size(), QSize(60, 62));
    QCOMPARE(seal->picture.size(), QSize(90, 62));
    // Bounds equal the decoded pixel size, one unit per pixel; only Picture2 is moved, 19 mm to
    // the right.
    QCOMPARE(crest->bounds, QRectF(0, 0, 60, 62));
    QCOMPARE(seal->bounds, QRectF(mmToUnits(19.0), 0, 90, 62));
}

void TestReport::everyVariableIsBracketedAsThePageNeeds()
{
    QStringList bracketed;
    for (const TfrxView &view : Page1().objects)
        ::expandBrackets(view.text, [&](const QString &name) {
            bracketed << name;
            return QString();
        });
    QStringList expected;
    for (int variable = 1; variable <= 22; ++variable)
        expected << QStringLiteral("m%1").arg(variable);
    // That gives 22 m-names plus "datum" twice and "azon" once, 25 in all, the same count that one
    // preparation asks. Sorting both lists makes the check independent of object order.
    expected << "datum" << "datum" << "azon";
    bracketed.sort();
    expected.sort();
    QCOMPARE(bracketed, expected);
}

void TestReport::expandBrackets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expanded");

    QTest::newRow("plain text") << "Oldal: 1/1" << "Oldal: 1/1";
    QTest::newRow("one name") << "[m1]" << "<m1>";
    QTest::newRow("inside literal parentheses") << "([azon])" << "(<azon>)";
    QTest::newRow("two names") << "[a] and [b]" << "<a> and <b>";
    // Brackets are counted by depth, so the inner pair stays inside the outer expression rather
    // than ending it.
    QTest::newRow("nested pairs belong to one expression") << "x[a[b]c]y" << "x<a[b]c>y";
    QTest::newRow("expression kept untrimmed") << "[ m1 ]" << "< m1 >";
    QTest::newRow("empty expression") << "[]" << "<>";
    // The first opener never closes, so it stays literal text and only the inner "[c]" expands.
    QTest::newRow("unmatched opening bracket stays") << "a[b[c]" << "a[b<c>";
    QTest::newRow("lone opening bracket") << "a[bc" << "a[bc";
    QTest::newRow("closing bracket alone stays") << "a]b" << "a]b";
    QTest::newRow("lines joined by CR LF") << "[a]\r\n[b]" << "<a>\r\n<b>";
}

void TestReport::expandBrackets()
{
    QFETCH(QString, text);
    QFETCH(QString, expanded);
    // The callback wraps each expression in angle brackets, so every expansion and its untrimmed
    // contents show in the result.
    QCOMPARE(::expandBrackets(text, [](const QString &expression) { return u'<' + expression + u'>'; }), expanded);
}

void TestReport::wrapText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("fits") << "aaa bbb" << 7.0 << QStringList{"aaa bbb"};
    QTest::newRow("wraps at the space") << "aaa bbb" << 6.0 << QStringList{"aaa", "bbb"};
    QTest::newRow("keeps words together") << "aa bb cc dd" << 5.0 << QStringList{"aa bb", "cc dd"};
    QTest::newRow("breaks an over-long word") << "abcdefgh" << 3.0 << QStringList{"abc", "def", "gh"};
    // "x abc…" is wider than 3, so "x" stands alone; the long word is then cut into 3-character
    // pieces, and the last piece is "g".
    QTest::newRow("over-long word after a short one") << "x abcdefg" << 3.0 << QStringList{"x", "abc", "def", "g"};
    QTest::newRow("line breaks") << "a\r\nb\nc" << 10.0 << QStringList{"a", "b", "c"};
    QTest::newRow("empty line kept") << "a\r\n\r\nb" << 10.0 << QStringList{"a", "", "b"};
    QTest::newRow("empty text is one empty line") << "" << 10.0 << QStringList{""};
    QTest::newRow("trailing space kept") << "12. " << 10.0 << QStringList{"12. "};
    // With no usable width, each line still takes one character, so wrapping ends instead of
    // looping.
    QTest::newRow("no width still progresses") << "abc" << 0.0 << QStringList{"a", "b", "c"};
    QTest::newRow("negative width still progresses") << "ab" << -5.0 << QStringList{"a", "b"};
}

void TestReport::wrapText()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QStringList, lines);
    QCOMPARE(::wrapText(text, width, characterCount), lines);
}

// Every paint of the preview wraps the page's texts again; measuring a pasted megabyte whole for each
// line broken off it held the window for minutes.
void TestReport::wrapTextOfAPastedMegabyteMeasuresOnlyWhatItShows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    // Ten five-letter words joined by single spaces make 59 characters, which fits 60. An eleventh
    // word would make 65, so each line holds exactly ten words.
    const QString tenWords = QStringLiteral("abcde ").repeated(10).chopped(1);
    // A million characters with no space are cut into 60-character pieces; only the first three
    // are asked for.
    QTest::newRow("one word") << QString(1'000'000, u'x') << QStringList(3, QString(60, u'x'));
    QTest::newRow("words") << QStringLiteral("abcde ").repeated(200'000) << QStringList(3, tenWords);
    QTest::newRow("lines") << QStringLiteral("abc\n").repeated(250'000) << QStringList(3, QStringLiteral("abc"));
}

void TestReport::wrapTextOfAPastedMegabyteMeasuresOnlyWhatItShows()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    qsizetype measured = 0;
    const TextMeasure countingMeasure = [&](QStringView piece) {
        measured += piece.size();
        return characterCount(piece);
    };
    // The fourth argument stops wrapping after three lines. `measured` sums the characters handed
    // to the measure and must stay far below the text's million characters.
    QCOMPARE(::wrapText(text, 60.0, countingMeasure, 3), lines);
    QVERIFY2(measured < 20'000, qPrintable(QString::number(measured)));
    // Wrapping just the first 1000 characters without a limit gives the same first three lines, so
    // the limit does not change the lines it keeps.
    QCOMPARE(::wrapText(text.left(1000), 60.0, characterCount).mid(0, 3), lines);
}

void TestReport::preparationExpandsEveryVariableAndKeepsTheTemplate()
{
    TfrxReport report;
    Answers answers;
    answers.printIdentifier = QStringLiteral("1983134D5");
    report.OnGetValue = answers.handler();

    QVERIFY(report.PreparePages(true));
    QVERIFY(report.Errors().isEmpty());
    QVERIFY(m_messageBoxes.isEmpty());
    QCOMPARE(report.pageCount(), 1);
    // 25 names are asked, matching the bracketed variables counted in the template test.
    QCOMPARE(answers.asked.size(), 25);
    QCOMPARE(preparedText(report, "Memo22"), QStringLiteral("Bevallás"));
    QCOMPARE(preparedText(report, "Memo29"), QStringLiteral("2010.01.01. – 2010.12.31."));
    QCOMPARE(preparedText(report, "Memo83"), QStringLiteral("-52 500 Ft."));
    QCOMPARE(preparedText(report, "Memo14"), QStringLiteral("(1983134D5)"));
    QCOMPARE(preparedText(report, "Memo10"), dateText(QDate::currentDate()));
    QCOMPARE(preparedText(report, "Memo13"), QStringLiteral("Oldal: 1/1"));
    // The template still holds "[m1]": preparation writes its answers only into the prepared page.
    QCOMPARE(report.FindObject(QStringLiteral("Memo22"))->text, QStringLiteral("[m1]"));
}

void TestReport::nameWithLeadingSpaceFailsWithTheErrorBox()
{
    TfrxReport report;
    Answers answers;
    report.OnGetValue = answers.handler();
    report.FindObject(QStringLiteral("Memo22"))->text = QStringLiteral("[ m1]");

    QVERIFY(!report.PreparePages(true));
    // The expression reaches the handler untrimmed, with its leading space.
    QVERIFY(answers.asked.contains(QStringLiteral(" m1")));
    QCOMPARE(report.Errors().size(), 1);
    // The error line is prefixed with the failing object's name.
    QVERIFY2(report.Errors().front().startsWith(QStringLiteral("Memo22: Hiba a kifejezésben ' m1': ")),
             qPrintable(report.Errors().front()));
    QCOMPARE(m_messageBoxes.size(), 1);
    const MessDlgs::MessageBoxRequest &box = m_messageBoxes.front();
    QCOMPARE(box.type, mtError);
    QCOMPARE(box.language, int(MessDlgs::Hungarian));
    QCOMPARE(box.buttons, (TMsgDlgButtons{mbOK}));
    // The box shows the error list between a fixed heading and a closing line break, in Hungarian,
    // with only an OK button.
    QCOMPARE(box.text, QStringLiteral("A következő hiba történt:\r\n") + report.Errors().front() + QStringLiteral("\r\n"));
}

void TestReport::handlerFailureBecomesTheErrorLine()
{
    TfrxReport report;
    Answers answers;
    // An option index of -1 makes answering fail while the report is being prepared.
    answers.declaration.setOptionIndex(Field::Reason, -1);
    report.OnGetValue = answers.handler();

    QVERIFY(!report.PreparePages(true));
    // Here the error line is the failure's own message, without an object-name prefix.
    QCOMPARE(report.Errors(), QStringList{QStringLiteral("List index out of bounds (-1)")});
    QCOMPARE(m_messageBoxes.size(), 1);
    QCOMPARE(m_messageBoxes.front().text,
             QStringLiteral("A következő hiba történt:\r\nList index out of bounds (-1)\r\n"));

    // The next preparation starts with an empty error list.
    answers.declaration.setOptionIndex(Field::Reason, 0);
    report.OnGetValue = answers.handler();
    QVERIFY(report.PreparePages(true));
    QVERIFY(report.Errors().isEmpty());
}

void TestReport::engineNamesNeverReachTheHandler_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expanded");

    const QString today = dateText(QDate::currentDate());
    // Date, page and total-page names are matched without regard to case and are answered by the
    // report itself.
    QTest::newRow("Date") << "[Date]" << today;
    QTest::newRow("DATE") << "[DATE]" << today;
    QTest::newRow("date") << "[date]" << today;
    QTest::newRow("Page#") << "[Page#]/[TotalPages#]" << "1/1";
    QTest::newRow("totalpages") << "[page] of [totalpages]" << "1 of 1";
}

void TestReport::engineNamesNeverReachTheHandler()
{
    QFETCH(QString, text);
    QFETCH(QString, expanded);
    TfrxReport report;
    Answers answers;
    report.OnGetValue = answers.handler();
    report.FindObject(QStringLiteral("Memo13"))->text = text;

    QVERIFY(report.PreparePages(true));
    QCOMPARE(preparedText(report, "Memo13"), expanded);
    // The count stays at 25, the same as for the unchanged page, so none of these names was passed
    // to the handler.
    QCOMPARE(answers.asked.size(), 25);
}

void TestReport::answersAreNotExpandedAgain()
{
    TfrxReport report;
    Answers answers;
    answers.declaration.setText(Field::TaxpayerName, QStringLiteral("[m1] & [Date] Kft.]"));
    report.OnGetValue = answers.handler();

    QVERIFY(report.PreparePages(true));
    // The taxpayer name comes out with its brackets intact, and "m1" is asked only once, so an
    // answer is not scanned for further brackets.
    QCOMPARE(preparedText(report, "Memo30"), QStringLiteral("[m1] & [Date] Kft.]"));
    QCOMPARE(answers.asked.count(QStringLiteral("m1")), 1);
}

void TestReport::twoPreparationsGiveTheSamePage()
{
    TfrxReport report;
    Answers answers;
    report.OnGetValue = answers.handler();

    QVERIFY(report.PreparePages(true));
    const QStringList first = texts(report.PreparedPages().front());
    QVERIFY(report.PreparePages(true));
    QCOMPARE(report.pageCount(), 1);
    QCOMPARE(texts(report.PreparedPages().front()), first);
    // Two preparations give 2 × 25 names, because `asked` is never cleared.
    QCOMPARE(answers.asked.size(), 50);
}

void TestReport::preparingWithoutClearingAddsAPage()
{
    TfrxReport report;
    Answers answers;
    report.OnGetValue = answers.handler();
    report.FindObject(QStringLiteral("Memo13"))->text = QStringLiteral("Oldal: [Page#]/[TotalPages#]");

    QVERIFY(report.PreparePages(true));
    QVERIFY(report.PreparePages(false));
    QCOMPARE(report.pageCount(), 2);
    // Preparing without clearing appends a page: the new one reads "2/2", while the first keeps
    // the "1/1" it got when it was prepared.
    QCOMPARE(report.PreparedPages().at(0).findObject(QStringLiteral("Memo13"))->text, QStringLiteral("Oldal: 1/1"));
    QCOMPARE(report.PreparedPages().at(1).findObject(QStringLiteral("Memo13"))->text, QStringLiteral("Oldal: 2/2"));
    // Preparing with clearing goes back to a single page.
    QVERIFY(report.PreparePages(true));
    QCOMPARE(report.pageCount(), 1);
}

void TestReport::printCommandRenewsIdentifierAndPreviews()
{
    TfrxReport report;
    int previews = 0;
    report.setPreviewWindow([&](const PageDrawer &pages, QWidget *) {
        ++previews;
        // The preview receives the single prepared page.
        QCOMPARE(pages.pageCount(), 1);
    });
    int processorQueries = 0;
    const ProcessorIdentification processor = [&] {
        ++processorQueries;
        return exampleProcessor;
    };

    const PrintCommand first(declarationNamed(QStringLiteral("Árvíz Bt.")), QString(), processor);
    first.run(report);
    QCOMPARE(first.printIdentifier(), QStringLiteral("1983134D5"));
    // The identifier is written into the template's barcode object, not only into the prepared
    // page.
    QCOMPARE(report.FindObject(QStringLiteral("BarCode1"))->text, QStringLiteral("1983134D5"));
    QCOMPARE(preparedText(report, "Memo14"), QStringLiteral("(1983134D5)"));
    // The processor is queried once per run.
    QCOMPARE(processorQueries, 1);
    QCOMPARE(previews, 1);

    const PrintCommand second(declarationNamed(QStringLiteral("Árvíz Bt.")), first.printIdentifier(), processor);
    second.run(report);
    QCOMPARE(second.printIdentifier(), QStringLiteral("1983134D5"));
    // A command that is given the previous identifier still queries the processor again and
    // arrives at the same identifier.
    QCOMPARE(processorQueries, 2);
    QCOMPARE(previews, 2);
}

void TestReport::printCommandWithEmptyNameKeepsIdentifier()
{
    TfrxReport report;
    report.setPreviewWindow([](const PageDrawer &, QWidget *) {});
    const ProcessorIdentification processor = [] {
        return exampleProcessor;
    };

    const PrintCommand unnamed(declarationNamed(QString()), QString(), processor);
    unnamed.run(report);
    // With an empty name, no identifier is made, the barcode keeps the template's value, and
    // Memo14 shows empty parentheses.
    QCOMPARE(unnamed.printIdentifier(), QString());
    QCOMPARE(report.FindObject(QStringLiteral("BarCode1"))->text, QStringLiteral("12345678"));
    QCOMPARE(preparedText(report, "Memo14"), QStringLiteral("()"));

    const PrintCommand named(declarationNamed(QStringLiteral("A")), unnamed.printIdentifier(), processor);
    named.run(report);
    const PrintCommand unnamedAgain(declarationNamed(QString()), named.printIdentifier(), processor);
    unnamedAgain.run(report);
    // An unnamed run keeps the identifier it was given, which here is the one from the run for
    // "A".
    QCOMPARE(unnamedAgain.printIdentifier(), QStringLiteral("19831382"));
    QCOMPARE(report.FindObject(QStringLiteral("BarCode1"))->text, QStringLiteral("19831382"));
}

void TestReport::printCommandShowsNoPreviewWhenPreparationFails()
{
    TfrxReport report;
    Declaration declaration = declarationNamed(QStringLiteral("A"));
    // "1,2,3" is not a number under the comma-decimal settings, so preparation fails.
    declaration.setText(Field::Allowance, QStringLiteral("1,2,3"));
    int previews = 0;
    report.setPreviewWindow([&](const PageDrawer &, QWidget *) { ++previews; });

    const PrintCommand command(declaration, QString(), [] { return exampleProcessor; });
    command.run(report);
    // A failed preparation shows one error box and no preview.
    QCOMPARE(previews, 0);
    QCOMPARE(m_messageBoxes.size(), 1);
    QCOMPARE(report.Errors(), QStringList{QStringLiteral("'1,2,3' is not a valid floating point value")});
    // The identifier is still renewed even though preparation failed.
    QCOMPARE(command.printIdentifier(), QStringLiteral("19831382"));
}

// `QTEST_MAIN` creates the application object that the widget-based preview and dialogs need, then
// runs every private slot above.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
