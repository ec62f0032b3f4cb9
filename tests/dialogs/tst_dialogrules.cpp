/*
 * Checks the dialog layout rules as pure functions: dialog units turned into pixels, the sizes and
 * places of a message box's icon, text and buttons, button widening for long captions, when kept
 * line breaks must give way to wrapping, the input box layout, centring on a screen, which buttons
 * act as default and cancel, and the English and Hungarian text table. Most layout cases use
 * fixedUnits, so every expected rectangle follows by hand from margins, spacings and button sizes.
 * Fonts come from QApplication::font() only where real text is measured, so those checks compare
 * against QFontMetrics rather than fixed numbers.
 */
#include "dialogs/dialoggeometry.h"
#include "dialogs/dialogtables.h"
#include "dialogs/languagetable.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

using namespace MessDlgs;

// QTest data columns and QFETCH need these types registered with the meta-type system; without it
// the _data functions do not compile.
Q_DECLARE_METATYPE(TMsgDlgButtons)
Q_DECLARE_METATYPE(std::optional<TMsgDlgBtn>)

namespace {

// A font whose letters average 6 pixels and whose lines are 13 pixels high.
constexpr DialogUnits fixedUnits{6, 13};

// A list of three lines, the last the longest.
const QString keptLines = QStringLiteral("Ezek az adatok hibásnak látszanak:\n\n"
                                         "Székhely irányítószáma: nincs minden számjegye kitöltve.");

// Measures only the last line of keptLines, taken by section at the final line break, with the
// application font, matching the width the kept-lines layout must give its longest line.
int longestKeptLineWidth()
{
    return QFontMetrics(QApplication::font())
        .boundingRect(QRect(), Qt::AlignLeft, keptLines.section(u'\n', -1))
        .width();
}

} // namespace

// Each slot pairs with a _data slot where one exists, so every row runs the same check against its
// own expected values.
class TestDialogRules : public QObject
{
    Q_OBJECT

private slots:
    void dialogUnitsRoundToNearestPixel_data();
    void dialogUnitsRoundToNearestPixel();
    void messageBoxGeometry_data();
    void messageBoxGeometry();
    void messageTextWrapsAtHalfTheScreenWidth();
    void buttonWidensToItsCaption_data();
    void buttonWidensToItsCaption();
    void widenedButtonsStayCentredAndWidenTheBox();
    void keptLinesWrapOnlyOnAScreenTooNarrow_data();
    void keptLinesWrapOnlyOnAScreenTooNarrow();
    void inputBoxGeometry();
    void centredPosition_data();
    void centredPosition();
    void defaultAndCancelButtons_data();
    void defaultAndCancelButtons();
    void englishAndHungarianRows_data();
    void englishAndHungarianRows();
    void everyRowHasTitlesAndCaptions();
    void languageOutsideTheTableFallsBackToEnglish();
};

void TestDialogRules::dialogUnitsRoundToNearestPixel_data()
{
    QTest::addColumn<int>("averageCharWidth");
    QTest::addColumn<int>("charHeight");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");

    // Halves round up, anything less down.
    QTest::newRow("8 units of 6 x 16") << 6 << 16 << 8 << 12 << 16;
    // Horizontal is width times units over 4, vertical height times units over 8: 5 * 10 / 4 =
    // 12.5 rounds to 13, 13 * 10 / 8 = 16.25 to 16.
    QTest::newRow("10 units of 5 x 13") << 5 << 13 << 10 << 13 << 16;  // 12.5, 16.25
    QTest::newRow("14 units of 7 x 13") << 7 << 13 << 14 << 25 << 23;  // 24.5, 22.75
    QTest::newRow("50 units of 7 x 12") << 7 << 12 << 50 << 88 << 75;  // 87.5, 75
    QTest::newRow("1 unit of 5 x 12") << 5 << 12 << 1 << 1 << 2;       // 1.25, 1.5
    // Zero units gives zero pixels whatever the font.
    QTest::newRow("0 units") << 7 << 15 << 0 << 0 << 0;
}

void TestDialogRules::dialogUnitsRoundToNearestPixel()
{
    QFETCH(int, averageCharWidth);
    QFETCH(int, charHeight);
    QFETCH(int, units);
    const DialogUnits dialogUnits{averageCharWidth, charHeight};
    // QTEST compares against the named column of the current row, so the expected values need no
    // QFETCH.
    QTEST(dialogUnits.horizontal(units), "horizontal");
    QTEST(dialogUnits.vertical(units), "vertical");
}

// With fixedUnits: margins 12 x 13, spacing 15 x 16, buttons 75 x 23, 6 apart.
void TestDialogRules::messageBoxGeometry_data()
{
    QTest::addColumn<QSize>("textSize");
    QTest::addColumn<int>("labelHeight");
    QTest::addColumn<bool>("hasIcon");
    QTest::addColumn<int>("buttonCount");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QRect>("messageRect");
    QTest::addColumn<QList<int>>("buttonLefts");
    QTest::addColumn<int>("buttonTop");

    // One line beside the icon: the icon decides the height, the text and icon the width.
    QTest::newRow("short text, icon, OK")
        << QSize(60, 13) << 26 << true << 1 << QSize(131, 97) << QRect(59, 13, 60, 26) << QList<int>{28} << 61;
    // Text wrapped to three lines at half the screen width: the text decides width and height.
    QTest::newRow("wrapped text, icon, three buttons")
        << QSize(400, 39) << 39 << true << 3 << QSize(471, 104) << QRect(59, 13, 400, 78)
        << QList<int>{117, 198, 279} << 68;
    // A narrow text without icon: the button row decides the width, the text sits at the margin.
    QTest::newRow("narrow custom text, four buttons")
        << QSize(20, 13) << 13 << false << 4 << QSize(342, 78) << QRect(12, 13, 20, 26)
        << QList<int>{12, 93, 174, 255} << 42;
    // The button row's height still counts without buttons: 13 + 13 + 16 gives 42, then 42 + 23 +
    // 13 gives 78.
    QTest::newRow("no buttons") << QSize(100, 13) << 13 << false << 0 << QSize(124, 78) << QRect(12, 13, 100, 26)
                                << QList<int>{} << 42;
    // The bold message font wraps onto more lines than the dialog font: the label and the button row
    // make room, so no line of the message hides behind the buttons.
    QTest::newRow("message font needs more lines")
        << QSize(400, 26) << 80 << true << 1 << QSize(471, 145) << QRect(59, 13, 400, 80) << QList<int>{198}
        << 109;
}

void TestDialogRules::messageBoxGeometry()
{
    QFETCH(QSize, textSize);
    QFETCH(int, labelHeight);
    QFETCH(bool, hasIcon);
    QFETCH(int, buttonCount);
    QFETCH(QList<int>, buttonLefts);
    QFETCH(int, buttonTop);

    // Every button gets the standard width here, so only the count changes the row; the widening
    // case is checked apart.
    const MessageBoxGeometry geometry =
        MessDlgs::messageBoxGeometry(fixedUnits, textSize, labelHeight, hasIcon,
                                     QList<int>(buttonCount, standardButtonWidth(fixedUnits)));

    QTEST(geometry.clientSize, "clientSize");
    QTEST(geometry.messageRect, "messageRect");
    // The icon sits at the top-left margin and is 32 pixels square; without one the rectangle is
    // null and the text moves to the margin.
    QCOMPARE(geometry.iconRect, hasIcon ? QRect(12, 13, 32, 32) : QRect());
    // Checking the count first keeps the loop from reading past either list.
    QCOMPARE(geometry.buttonRects.size(), buttonLefts.size());
    // Buttons share one top, 16 below the taller of icon, text and label: in the first row 13 + 32
    // + 16 = 61; their left edges centre the row, (131 - 75) / 2 = 28.
    for (qsizetype index = 0; index < buttonLefts.size(); ++index)
        QCOMPARE(geometry.buttonRects.at(index), QRect(buttonLefts.at(index), buttonTop, 75, 23));
}

void TestDialogRules::messageTextWrapsAtHalfTheScreenWidth()
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("A hosszú üzenet szavai addig követik egymást, amíg el nem érik a képernyő "
                                        "felét, onnan pedig a következő sorban folytatódnak tovább.");
    // A screen two thirds of the text's width gives half a screen of one third of the text, so the
    // message must take at least two lines.
    const int screenWidth = 2 * metrics.horizontalAdvance(text) / 3;

    const QSize wrapped = messageTextSize(font, text, screenWidth);
    QVERIFY(wrapped.width() <= screenWidth / 2);
    QVERIFY(wrapped.height() >= 2 * metrics.height());

    // On a screen four times the text's width, half the screen still holds the whole text on one
    // line of its natural width.
    const QSize oneLine = messageTextSize(font, text, 4 * metrics.horizontalAdvance(text));
    QCOMPARE(oneLine.width(), metrics.horizontalAdvance(text));
    QCOMPARE(oneLine.height(), metrics.height());
}

void TestDialogRules::buttonWidensToItsCaption_data()
{
    QTest::addColumn<int>("captionWidth");
    QTest::addColumn<int>("buttonWidth");

    // With fixedUnits: a margin of 12 either side of the caption, and never narrower than 75.
    QTest::newRow("short caption keeps the standard width") << 40 << 75;
    // 51 + 12 + 12 is exactly 75, so the standard width still holds; 52 needs 76.
    QTest::newRow("caption that just fits") << 51 << 75;
    QTest::newRow("one pixel more widens") << 52 << 76;
    QTest::newRow("long caption") << 100 << 124;
}

void TestDialogRules::buttonWidensToItsCaption()
{
    QFETCH(int, captionWidth);
    QTEST(captionButtonWidth(fixedUnits, captionWidth), "buttonWidth");
}

void TestDialogRules::widenedButtonsStayCentredAndWidenTheBox()
{
    // Two buttons of 75 and 124 with a gap of 6 plus both margins give 12 + 75 + 6 + 124 + 12 =
    // 229, wider than the text and icon need.
    const MessageBoxGeometry geometry = MessDlgs::messageBoxGeometry(fixedUnits, QSize(60, 13), 13, true, {75, 124});
    QCOMPARE(geometry.clientSize, QSize(229, 97));
    QCOMPARE(geometry.buttonRects, (QList<QRect>{QRect(12, 61, 75, 23), QRect(93, 61, 124, 23)}));
    // The text keeps its place beside the icon.
    QCOMPARE(geometry.messageRect, QRect(59, 13, 60, 26));
}

// With fixedUnits the icon takes 32 + 15 pixels of the screen's width, the margins and the frame 36.
void TestDialogRules::keptLinesWrapOnlyOnAScreenTooNarrow_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<bool>("hasIcon");
    QTest::addColumn<bool>("wraps");

    // The row widths are derived from the measured line so the cases stay on the fit boundary in
    // any font.
    const int lineWidth = longestKeptLineWidth();
    // With an icon 32 + 15 + 36 = 83 pixels go to other things, so lineWidth + 83 leaves exactly
    // the line's width.
    QTest::newRow("the longest line just fits") << lineWidth + 83 << true << false;
    QTest::newRow("a pixel too narrow") << lineWidth + 82 << true << true;
    QTest::newRow("without icon the line has its room") << lineWidth + 36 << false << false;
    // When the screen leaves no width at all for text, the lines are kept rather than wrapped into
    // nothing.
    QTest::newRow("no room at all keeps the lines") << 83 << true << false;
}

void TestDialogRules::keptLinesWrapOnlyOnAScreenTooNarrow()
{
    QFETCH(int, screenWidth);
    QFETCH(bool, hasIcon);
    QFETCH(bool, wraps);

    const QFontMetrics metrics(QApplication::font());
    const KeptLinesText text = keptLinesText(QApplication::font(), keptLines, fixedUnits, screenWidth, hasIcon);
    QCOMPARE(text.wraps, wraps);
    // A wrapped text must fit the room left and, with fewer characters per line, take more than
    // the three lines it had.
    if (wraps) {
        QVERIFY(text.size.width() <= screenWidth - 83);
        QVERIFY(text.size.height() > 3 * metrics.height());
    } else {
        // Unwrapped, the text is as wide as its longest line and keeps its three lines, so it
        // stays under four line heights.
        QCOMPARE(text.size.width(), longestKeptLineWidth());
        QVERIFY(text.size.height() < 4 * metrics.height());
    }
}

void TestDialogRules::inputBoxGeometry()
{
    // The edit spans the client width less both margins, 270 - 24 = 246; OK and Cancel with their
    // gap of 6 take 156, centred at (270 - 156) / 2 = 57.
    const InputBoxGeometry geometry = MessDlgs::inputBoxGeometry(fixedUnits, 21);
    QCOMPARE(geometry.clientSize, QSize(270, 102));
    QCOMPARE(geometry.promptPosition, QPoint(12, 13));
    QCOMPARE(geometry.editRect, QRect(12, 31, 246, 21));
    QCOMPARE(geometry.okRect, QRect(57, 67, 75, 23));
    QCOMPARE(geometry.cancelRect, QRect(138, 67, 75, 23));
}

void TestDialogRules::centredPosition_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("position");

    QTest::newRow("even screen") << QSize(131, 97) << QRect(0, 0, 1024, 768) << QPoint(447, 336);
    // The screen and window are halved apart, 1024 / 2 - 131 / 2 = 512 - 65 = 447, so one more
    // screen pixel does not shift the result.
    QTest::newRow("halves by integer division") << QSize(131, 97) << QRect(0, 0, 1025, 769) << QPoint(447, 336);
    // The screen's own origin is added: 1920 + 640 - 100 = 2460, 512 - 50 = 462.
    QTest::newRow("second screen") << QSize(200, 100) << QRect(1920, 0, 1280, 1024) << QPoint(2460, 462);
}

void TestDialogRules::centredPosition()
{
    QFETCH(QSize, windowSize);
    QFETCH(QRect, screen);
    QTEST(MessDlgs::centredPosition(windowSize, screen), "position");
}

void TestDialogRules::defaultAndCancelButtons_data()
{
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<std::optional<TMsgDlgBtn>>("defaultButton");
    QTest::addColumn<std::optional<TMsgDlgBtn>>("cancelButton");

    const std::optional<TMsgDlgBtn> none;
    // A lone OK both confirms and cancels the box.
    QTest::newRow("OK alone") << TMsgDlgButtons{mbOK} << std::optional(mbOK) << std::optional(mbOK);
    QTest::newRow("OK, Cancel") << TMsgDlgButtons{mbOK, mbCancel} << std::optional(mbOK) << std::optional(mbCancel);
    QTest::newRow("Yes, No, Cancel") << TMsgDlgButtons{mbYes, mbNo, mbCancel} << std::optional(mbYes)
                                     << std::optional(mbCancel);
    QTest::newRow("Yes, No") << TMsgDlgButtons{mbYes, mbNo} << std::optional(mbYes) << std::optional(mbNo);
    QTest::newRow("Retry, Cancel") << TMsgDlgButtons{mbRetry, mbCancel} << std::optional(mbRetry)
                                   << std::optional(mbCancel);
    // With neither a confirming nor a cancelling button in the set, both stay empty.
    QTest::newRow("Abort, Ignore") << TMsgDlgButtons{mbAbort, mbIgnore} << none << none;
}

void TestDialogRules::defaultAndCancelButtons()
{
    QFETCH(TMsgDlgButtons, buttons);
    QTEST(defaultButtonOf(buttons), "defaultButton");
    QTEST(cancelButtonOf(buttons), "cancelButton");
}

void TestDialogRules::englishAndHungarianRows_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("hungarian");

    // Expected pairs in entry order; the empty pair is the one entry everyRowHasTitlesAndCaptions
    // requires to be empty in each language.
    const char *const rows[][2] = {
        {"Cancel", "Mégsem"},        {"Warning", "Figyelmeztetés"}, {"Error", "Hiba"},
        {"Information", "Információ"}, {"Confirm", "Megerősítés"},  {"", ""},
        {"Yes", "Igen"},             {"No", "Nem"},                 {"OK", "OK"},
        {"Cancel", "Mégsem"},        {"Abort", "Megszakít"},        {"Retry", "Újra"},
        {"Ignore", "Kihagy"},        {"All", "Mind"},               {"No to all", "Mindre nem"},
        {"Yes to all", "Mindre igen"}, {"Help", "Súgó"},
    };
    // Rows follow the table's own entry count, so each entry gets a named row such as "entry 5".
    for (int entry = 0; entry < languageEntryCount; ++entry)
        QTest::addRow("entry %d", entry) << entry << QString::fromUtf8(rows[entry][0])
                                         << QString::fromUtf8(rows[entry][1]);
}

void TestDialogRules::englishAndHungarianRows()
{
    QFETCH(int, entry);
    QTEST(languageText(English, entry), "english");
    QTEST(languageText(Hungarian, entry), "hungarian");
}

void TestDialogRules::everyRowHasTitlesAndCaptions()
{
    for (int language = 0; language < languageCount; ++language) {
        for (int entry = 0; entry < languageEntryCount; ++entry) {
            // Only the custom title entry may be empty, since its text comes from the caller;
            // every other entry needs text in every language.
            const bool customTitle = entry == entryCustomTitle;
            // The message names the language and entry so a failing cell can be found without a
            // debugger.
            QVERIFY2(languageText(language, entry).isEmpty() == customTitle,
                     qPrintable(QStringLiteral("language %1, entry %2").arg(language).arg(entry)));
        }
    }
}

void TestDialogRules::languageOutsideTheTableFallsBackToEnglish()
{
    // One past the last language and a negative one both land on the English text.
    QCOMPARE(languageText(languageCount, entryInformationTitle), QStringLiteral("Information"));
    QCOMPARE(languageText(-1, entryInputCancel), QStringLiteral("Cancel"));
}

QTEST_MAIN(TestDialogRules)
#include "tst_dialogrules.moc"
