/*
 * Converts between DecimalNumber and the text a numeric field shows. formatNumber first rounds to
 * 18 significant digits and then to the field's fraction digits. It writes fixed notation unless
 * the exponent is above 18, and then switches to the general form with 15 significant digits.
 * readNumber drops thousands separators and maps an empty text to 0 and a lone "-" to -0. It then
 * rewrites the text into C number syntax with cNumberSyntax and parses it, throwing EConvertError
 * when either step fails.
 */
#include "form/numedit/numberformat.h"

#include "common/exception.h"
#include "common/messagevalue.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr int freeFractionDigits = 14;
constexpr int extendedSignificantDigits = 18;
constexpr int generalSignificantDigits = 15;
constexpr int largestFixedExponent = 18;

QString signOf(const DecimalNumber &number)
{
    return number.isNegative() ? QStringLiteral("-") : QString();
}

QString fractionPart(std::string fraction, int mandatoryDigits, QChar decimalSeparator)
{
    // Pads with zeros up to the mandatory count and leaves a longer fraction as it is. An empty
    // result omits the separator as well: "5" with 2 mandatory digits and a comma gives ",50".
    if (int(fraction.size()) < mandatoryDigits)
        fraction.resize(std::size_t(mandatoryDigits), '0');
    return fraction.empty() ? QString() : decimalSeparator + QString::fromLatin1(fraction);
}

// The first digit, then the others as the fraction and the exponent: 1E20, 1,5E30.
QString generalForm(const DecimalNumber &number, QChar decimalSeparator)
{
    const std::string &digits = number.digits();
    const QChar first = digits.empty() ? u'0' : QChar::fromLatin1(digits.front());
    const std::string fraction = digits.empty() ? std::string() : digits.substr(1);
    // Zero is written with exponent 0; otherwise the exponent is one less than the number's own
    // exponent.
    const int exponent = number.isZero() ? 0 : number.exponent() - 1;
    return signOf(number) + first + fractionPart(fraction, 0, decimalSeparator) + QStringLiteral("E")
        + QString::number(exponent);
}

QString fixedForm(const DecimalNumber &number, int mandatoryFractionDigits, QChar decimalSeparator)
{
    return signOf(number) + QString::fromLatin1(number.integerDigits())
        + fractionPart(number.fractionDigits(), mandatoryFractionDigits, decimalSeparator);
}

QString nonFiniteText(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

bool isAsciiDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

// Translates a text of the conversion's grammar into the C library's own number syntax; returns an
// empty string when the text does not follow the grammar.
std::string cNumberSyntax(const QString &text, QChar decimalSeparator)
{
    std::string number;
    int at = 0;
    const int size = int(text.size());
    const auto skipBlanks = [&] {
        while (at < size && text[at] == u' ')
            ++at;
    };
    const auto takeDigits = [&] {
        const int start = at;
        while (at < size && isAsciiDigit(text[at]))
            number.push_back(char(text[at++].unicode()));
        return at - start;
    };
    const auto takeSign = [&] {
        if (at < size && (text[at] == u'+' || text[at] == u'-'))
            number.push_back(char(text[at++].unicode()));
    };

    skipBlanks();
    takeSign();
    // Digits are copied as they are, so leading zeros pass through to the parser.
    const int integerDigits = takeDigits();
    bool separator = false;
    int fractionDigits = 0;
    if (at < size && text[at] == decimalSeparator) {
        separator = true;
        ++at;
        number.push_back('.');
        fractionDigits = takeDigits();
    }
    // A separator with no digits on either side still reads as zero: "-," becomes "-.0". With
    // neither digits nor a separator, the text is refused.
    if (integerDigits == 0 && fractionDigits == 0) {
        if (!separator)
            return {};
        number.push_back('0');
    }
    if (at < size && (text[at] == u'E' || text[at] == u'e')) {
        ++at;
        // An E with no digits after it is dropped together with any sign that followed, so "5E"
        // and "5E-" both read as 5.
        std::string mantissa = number;
        number.push_back('e');
        takeSign();
        if (takeDigits() == 0)
            number = mantissa;
    }
    skipBlanks();
    // Any character left over other than trailing blanks makes the whole text invalid.
    return at == size ? number : std::string();
}

} // namespace

QString formatNumber(const DecimalNumber &value, int decimals, const RegionalSettings &regional)
{
    const DecimalNumber number = value.roundedToSignificantDigits(extendedSignificantDigits);
    // With decimals -1, up to 14 fraction digits are kept, and fixedForm is asked for no mandatory
    // ones. With 3, exactly three are kept and padded.
    const DecimalNumber kept = number.roundedToFraction(decimals < 0 ? freeFractionDigits : decimals);
    if (kept.exponent() > largestFixedExponent)
        return generalForm(kept.roundedToSignificantDigits(generalSignificantDigits), regional.decimalSeparator);
    return fixedForm(kept, std::max(decimals, 0), regional.decimalSeparator);
}

QString formatNumber(long double value, int decimals, const RegionalSettings &regional)
{
    // Non-finite values never reach DecimalNumber; they are written out as text directly.
    if (!std::isfinite(value))
        return nonFiniteText(value);
    return formatNumber(DecimalNumber::fromExtended(value), decimals, regional);
}

DecimalNumber readNumber(const QString &text, const RegionalSettings &regional)
{
    QString converted = text;
    // Every thousands separator is removed wherever it stands, so with "." as that separator
    // "1.2.3" reads as 123.
    converted.remove(regional.thousandSeparator);
    if (converted.isEmpty())
        converted = QStringLiteral("0");
    else if (converted == u"-")
        converted = QStringLiteral("-0");

    const std::string number = cNumberSyntax(converted, regional.decimalSeparator);
    // An empty syntax string marks a grammar failure and an empty optional marks a parse failure;
    // both end in the same exception.
    const std::optional<DecimalNumber> value = number.empty() ? std::nullopt : DecimalNumber::parse(number);
    if (!value)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(messagevalue::shortened(converted)));
    return *value;
}
