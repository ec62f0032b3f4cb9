#include "print/preview/printsystem.h"

#include <algorithm>
#include <iterator>

bool isFixedByEveryPrint(QStringView keyword)
{
    // A driver's names (PageSize, and PageRegion for manually fed paper) and the print system's own.
    static constexpr QStringView fixed[] = {
        u"PageSize", u"PageRegion", u"Collate", u"media", u"landscape", u"sides",
        u"copies", u"collate", u"multiple-document-handling", u"number-up", u"page-ranges", u"page-set",
        u"outputorder"};
    // Drivers name their two-sided printing and their page orientation in many ways (Duplex, EFDuplex,
    // KD03Duplex, manualduplex, contentorientation...).
    return std::find(std::begin(fixed), std::end(fixed), keyword) != std::end(fixed)
        || keyword.contains(u"duplex", Qt::CaseInsensitive) || keyword.contains(u"orientation", Qt::CaseInsensitive);
}
