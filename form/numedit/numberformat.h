#pragma once

#include "common/decimalnumber.h"
#include "common/regionalsettings.h"

#include <QString>

// Writes the number as a field with the given decimals shows it: an optional "-", the integer digits and,
// by the decimals, up to fourteen fraction digits without trailing zeros (-1), none (0) or exactly that
// many (1 to 14), with the regional decimal separator and never a thousands separator. The number is
// rounded half away from zero to the kept digits (and never to more than the 18 significant digits that
// extended precision holds); a number with 19 or more integer digits is written in the general form with
// at most 15 significant digits instead (1E20); zero and numbers that round to zero carry no sign.
QString formatNumber(const DecimalNumber &value, int decimals, const RegionalSettings &regional);
// The same for a number set from code; infinities and NaN are written INF, -INF and NAN.
QString formatNumber(long double value, int decimals, const RegionalSettings &regional);

// Reads a field's text as a number, exactly as it is written: thousands separators are dropped, an
// empty text reads as 0 and a lone "-" as -0; otherwise the text must be blanks, an optional sign,
// digits with an optional decimal separator, an optional exponent and blanks. Throws EConvertError for
// any other text, and for a number beyond the range of extended precision.
DecimalNumber readNumber(const QString &text, const RegionalSettings &regional);
