#include "print/preview/printoptions.h"

#include "common/exception.h"
#include "common/integertext.h"

#include <QPageRanges>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr int fewestArrowCopies = 1;
constexpr int mostArrowCopies = 100;

std::optional<int> wholeNumber(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// A number that is only digits, so that "+3" or " 3" inside a page list does not pass as a page.
std::optional<int> pageNumber(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || !std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return wholeNumber(trimmed);
}

// One piece of a page list as a range of pages: "7", "5-12", "12-5" or "5-", which runs to the last page.
std::optional<QPageRanges::Range> rangeOf(QStringView piece)
{
    const qsizetype dash = piece.indexOf(u'-');
    if (dash < 0) {
        const auto page = pageNumber(piece);
        return page ? std::optional(QPageRanges::Range{*page, *page}) : std::nullopt;
    }
    const auto first = pageNumber(piece.left(dash));
    const QStringView rest = piece.mid(dash + 1);
    const auto last = rest.trimmed().isEmpty() ? std::optional(std::numeric_limits<int>::max()) : pageNumber(rest);
    if (!first || !last)
        return std::nullopt;
    return QPageRanges::Range{std::min(*first, *last), std::max(*first, *last)};
}

// A page list such as "1,3,5-12". Ranges are kept as bounds, so a list like "1-2000000000" costs nothing.
// A piece that is not a number or a range of numbers selects no page, where QPageRanges::fromString
// refuses the whole list; so the pieces that name pages are handed on alone, all at once, and Qt merges
// them in one go (added one by one, each addition sorts all the ranges again).
QPageRanges pageRangesOf(const QString &text)
{
    QStringList namingPages;
    for (const QStringView piece : QStringView(text).split(u',', Qt::SkipEmptyParts)) {
        const std::optional<QPageRanges::Range> range = rangeOf(piece);
        if (range && range->to >= 1)
            namingPages.append(QStringLiteral("%1-%2").arg(std::max(range->from, 1)).arg(range->to));
    }
    return QPageRanges::fromString(namingPages.join(u','));
}

bool wantedParity(int pageNumber, TfrxPrintPages printPages)
{
    switch (printPages) {
    case ppOdd:
        return pageNumber % 2 == 1;
    case ppEven:
        return pageNumber % 2 == 0;
    case ppAll:
        break;
    }
    return true;
}

} // namespace

PrintPlan planPrint(const PrintOptions &options, int pageCount)
{
    const bool everyPage = options.pageNumbers.trimmed().isEmpty();
    const QPageRanges listed = pageRangesOf(options.pageNumbers);

    PrintPlan plan;
    for (int index = 0; index < pageCount; ++index) {
        const int number = index + 1;
        if ((everyPage || listed.contains(number)) && wantedParity(number, options.printPages))
            plan.pageIndexes.append(index);
    }
    if (options.reverse)
        std::reverse(plan.pageIndexes.begin(), plan.pageIndexes.end());

    const int copies = std::max(options.copies, 1);
    const int uncollatedCopies = options.collate ? 1 : copies;
    plan.passes = options.collate ? copies : 1;
    plan.printerCopies = options.toFile ? 1 : uncollatedCopies;
    plan.pageRepeats = options.toFile ? uncollatedCopies : 1;
    return plan;
}

PrintOptions printOptionsFrom(const PrintDialogChoice &choice, int currentPageNumber)
{
    PrintOptions options;
    options.copies = std::max(parseIntegerText(choice.copiesText), 1);
    // Every copy of a file, and every collated copy, is drawn into the job, which is held in memory until
    // it is sent: a held key or a few zeros too many would fill the memory and end the program, taking
    // the unsaved filling with it.
    if (options.copies > mostCopies)
        throw Exception(QStringLiteral("Egyszerre legfeljebb %1 másolat nyomtatható.").arg(mostCopies));
    options.collate = choice.collate;
    options.printPages = choice.printPages;
    options.reverse = choice.reverse;
    options.toFile = choice.toFile;
    switch (choice.range) {
    case PrintDialogChoice::AllPages:
        break;
    case PrintDialogChoice::CurrentPage:
        options.pageNumbers = QString::number(currentPageNumber);
        break;
    case PrintDialogChoice::ListedPages:
        options.pageNumbers = choice.pageNumbers;
        break;
    }
    return options;
}

int steppedCopies(const QString &text, int steps)
{
    int current = 0;
    try {
        current = parseIntegerText(text);
    } catch (const EConvertError &) {
        // An entry that holds no number is put back to the first valid count.
        return fewestArrowCopies;
    }
    const qint64 stepped = qint64(current) + steps;
    return int(std::clamp<qint64>(stepped, fewestArrowCopies, mostArrowCopies));
}

QString printFileName(const QString &chosenName)
{
    const qsizetype dot = chosenName.lastIndexOf(u'.');
    const qsizetype separator = chosenName.lastIndexOf(u'/');
    const QString base = dot > separator ? chosenName.left(dot) : chosenName;
    return base + QStringLiteral(".prn");
}
