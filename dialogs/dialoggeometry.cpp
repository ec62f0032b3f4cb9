/*
 * Turns a font's metrics into pixel sizes and lays out the message box and the input box from
 * them. DialogUnits::of measures the font once. The layout functions take those units together
 * with text sizes that are measured separately, by messageTextSize or keptLinesText and by
 * messageLabelHeight, and with the button widths, so all measuring comes first. centredPosition
 * then places the finished window size on a screen. All results are integer pixels, rounded
 * through roundedQuotient.
 */
#include "dialogs/dialoggeometry.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <numeric>

namespace MessDlgs {

namespace {

const QString averagingLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// Side of the square icon in pixels, not in dialog units, so it is added to pixel values as it
// stands.
constexpr int iconSize = 32;

// Divides with halves rounded upward for non-negative inputs: 70 / 4 gives (140 + 4) / 8 = 18,
// where plain division gives 17.
int roundedQuotient(int numerator, int denominator)
{
    return (2 * numerator + denominator) / (2 * denominator);
}

} // namespace

DialogUnits DialogUnits::of(const QFont &font)
{
    const QFontMetrics metrics(font);
    // The average width is an integer division over the 52 letters: a total advance of 364 gives
    // 7.
    return {metrics.horizontalAdvance(averagingLetters) / int(averagingLetters.size()), metrics.height()};
}

int DialogUnits::horizontal(int units) const
{
    // Units times the average width over 4, rounded: with a width of 7, 8 units give 14 pixels and
    // 10 units give 18.
    return roundedQuotient(units * averageCharWidth, 4);
}

int DialogUnits::vertical(int units) const
{
    // Units times the height over 8, rounded: with a height of 16, 14 units give 28 pixels.
    return roundedQuotient(units * charHeight, 8);
}

QSize messageTextSize(const QFont &dialogFont, const QString &text, int screenWidth)
{
    // The zero height lets boundingRect grow the rectangle to fit however many wrapped lines the
    // text needs.
    return QFontMetrics(dialogFont).boundingRect(QRect(0, 0, screenWidth / 2, 0), Qt::TextWordWrap, text).size();
}

int messageLabelHeight(const QFont &messageFont, const QString &text, int width)
{
    return QFontMetrics(messageFont).boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text).height();
}

KeptLinesText keptLinesText(const QFont &messageFont, const QString &text, const DialogUnits &units, int screenWidth,
                            bool hasIcon)
{
    // One margin more than the box has, for the window frame.
    const int iconRoom = hasIcon ? iconSize + units.horizontal(10) : 0;
    // With a width of 7 on a 1024-pixel screen and an icon, this is 1024 - (32 + 18) - 3 * 14 =
    // 932 pixels.
    const int widestText = screenWidth - iconRoom - 3 * units.horizontal(8);
    const QFontMetrics metrics(messageFont);
    const QSize unwrapped = metrics.boundingRect(QRect(), Qt::AlignLeft, text).size();
    // A screen too narrow to leave any room keeps the text unwrapped rather than wrapping it at
    // zero or negative width.
    if (widestText <= 0 || unwrapped.width() <= widestText)
        return {unwrapped, false};
    return {metrics.boundingRect(QRect(0, 0, widestText, 0), Qt::TextWordWrap, text).size(), true};
}

int standardButtonWidth(const DialogUnits &units)
{
    return units.horizontal(50);
}

int captionButtonWidth(const DialogUnits &units, int captionWidth)
{
    return std::max(standardButtonWidth(units), captionWidth + 2 * units.horizontal(8));
}

MessageBoxGeometry messageBoxGeometry(const DialogUnits &units, QSize textSize, int labelHeight, bool hasIcon,
                                      const QList<int> &buttonWidths)
{
    const int horizontalMargin = units.horizontal(8);
    const int verticalMargin = units.vertical(8);
    const int horizontalSpacing = units.horizontal(10);
    const int verticalSpacing = units.vertical(10);
    const int buttonHeight = units.vertical(14);
    const int buttonSpacing = units.horizontal(4);

    // The icon sits left of the text, with one horizontal spacing between them.
    const int iconTextWidth = hasIcon ? textSize.width() + iconSize + horizontalSpacing : textSize.width();
    const int iconTextHeight = hasIcon ? std::max(textSize.height(), iconSize) : textSize.height();
    const int contentHeight = std::max(iconTextHeight, labelHeight);
    // Two buttons of 88 with a spacing of 7 give 88 + 88 + 7 = 183; an empty list gives 0 and no
    // spacing.
    const int buttonRowWidth = buttonWidths.isEmpty() ? 0
                                                      : std::accumulate(buttonWidths.begin(), buttonWidths.end(), 0)
                                                            + int(buttonWidths.size() - 1) * buttonSpacing;

    MessageBoxGeometry geometry;
    geometry.clientSize = QSize(std::max(iconTextWidth, buttonRowWidth) + 2 * horizontalMargin,
                                contentHeight + buttonHeight + verticalSpacing + 2 * verticalMargin);
    if (hasIcon)
        geometry.iconRect = QRect(horizontalMargin, verticalMargin, iconSize, iconSize);
    // Without an icon this is just the margin; with one, the text starts after the icon and its
    // spacing.
    geometry.messageRect = QRect(iconTextWidth - textSize.width() + horizontalMargin, verticalMargin,
                                 textSize.width(), std::max(2 * textSize.height(), labelHeight));

    // The buttons start below the tallest of icon, text and label, so a tall label pushes the
    // whole row down.
    const int buttonTop = contentHeight + verticalMargin + verticalSpacing;
    // Centres the row in the client width, which the max above keeps at least as wide as the row
    // plus both margins.
    int buttonLeft = (geometry.clientSize.width() - buttonRowWidth) / 2;
    for (int buttonWidth : buttonWidths) {
        geometry.buttonRects.append(QRect(buttonLeft, buttonTop, buttonWidth, buttonHeight));
        buttonLeft += buttonWidth + buttonSpacing;
    }
    return geometry;
}

InputBoxGeometry inputBoxGeometry(const DialogUnits &units, int editHeight)
{
    // The input box is a fixed layout in dialog units; only the edit height comes in as pixels.
    const int buttonTop = units.vertical(41);
    const QSize buttonSize(units.horizontal(50), units.vertical(14));
    return {
        QSize(units.horizontal(180), units.vertical(63)),
        QPoint(units.horizontal(8), units.vertical(8)),
        QRect(units.horizontal(8), units.vertical(19), units.horizontal(164), editHeight),
        QRect(QPoint(units.horizontal(38), buttonTop), buttonSize),
        QRect(QPoint(units.horizontal(92), buttonTop), buttonSize),
    };
}

QPoint centredPosition(QSize windowSize, const QRect &screen)
{
    // Adding the screen's top-left keeps a screen that is not at the origin centred; each half is
    // truncated on its own.
    return screen.topLeft()
           + QPoint(screen.width() / 2 - windowSize.width() / 2, screen.height() / 2 - windowSize.height() / 2);
}

} // namespace MessDlgs
