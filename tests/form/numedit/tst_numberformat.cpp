/*
 * Tests the two-way conversion between numbers and text under regional settings. formatNumber
 * turns a long double into text, either with a fixed count of decimals or, with -1, in its
 * standard form. readNumber turns text into an exact DecimalNumber. hungarian() supplies the comma
 * and no-break space separators used by most rows. Reading rows compare against
 * DecimalNumber::parse of a string in C syntax, the round-trip rows pass readNumber's result
 * straight to formatNumber, and unreadable texts must throw EConvertError quoting the text. The
 * toString overload lets QCOMPARE print DecimalNumber values when a check fails.
 */
#include "common/exception.h"
#include "form/numedit/numberformat.h"

#include <QTest>

#include <limits>
#include <optional>
#include <string>

// Failure output: the number as digits and exponent.
char *toString(const DecimalNumber &number)
{
    // For example, digits "125", exponent 2 and no sign print as "0.125e2". QTest frees the
    // qstrdup copy.
    const std::string text =
        (number.isNegative() ? "-0." : "0.") + number.digits() + 'e' + std::to_string(number.exponent());
    return qstrdup(text.c_str());
}

namespace {

RegionalSettings hungarian()
{
    RegionalSettings settings;
    settings.decimalSeparator = u',';
    settings.thousandSeparator = QChar(0x00A0);
    return settings;
}

} // namespace

class TestNumberFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatting_data();
    void formatting();
    void separatorsComeFromTheRegionalSettings();
    void reading_data();
    void reading();
    void leavingKeepsWhatExtendedPrecisionHolds_data();
    void leavingKeepsWhatExtendedPrecisionHolds();
    void unreadableTextsFailWithTheConversionMessage_data();
    void unreadableTextsFailWithTheConversionMessage();
};

void TestNumberFormat::formatting_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // Rows built this way use -1 decimals, the standard form.
    const auto standard = [](const char *name, long double value, const char *expected) {
        QTest::newRow(name) << value << -1 << QString::fromUtf8(expected);
    };
    standard("integer", 705, "705");
    standard("negative", -5, "-5");
    standard("half", 12.5L, "12,5");
    standard("one third keeps fourteen digits", 1.0L / 3, "0,33333333333333");
    standard("two thirds round up", 2.0L / 3, "0,66666666666667");
    standard("one tenth", 0.1L, "0,1");
    standard("zero", 0, "0");
    standard("negative zero has no sign", -0.0L, "0");
    standard("rounds to zero without a sign", -1e-20L, "0");
    standard("fraction rounding carries into the integer", 0.999999999999999L, "1");
    standard("no more digits than extended precision holds", 123456789012.3L, "123456789012,3");
    standard("eighteen integer digits stay fixed", 999999999999999999.0L, "999999999999999999");
    // Eighteen integer digits stay in fixed notation, while nineteen switch to the form with E and
    // no plus sign.
    standard("nineteen integer digits go general", 1e18L, "1E18");
    standard("ten to the twentieth", 1e20L, "1E20");
    // The general form keeps fifteen significant digits, where the fixed fractions above keep
    // fourteen after the separator.
    standard("twenty digits keep fifteen significant", 12345678901234567890.0L, "1,23456789012346E19");
    standard("negative general form", -2.5e30L, "-2,5E30");
    standard("infinity", std::numeric_limits<long double>::infinity(), "INF");
    standard("not a number", std::numeric_limits<long double>::quiet_NaN(), "NAN");

    // Decimals of zero or more pad with zeros, and rounding to them goes half away from zero for
    // both signs.
    QTest::newRow("fixed decimals pad") << 12.5L << 3 << QStringLiteral("12,500");
    QTest::newRow("integers round half away from zero") << 2.5L << 0 << QStringLiteral("3");
    QTest::newRow("negative half rounds away too") << -2.5L << 0 << QStringLiteral("-3");
}

void TestNumberFormat::formatting()
{
    QFETCH(long double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(formatNumber(value, decimals, hungarian()), expected);
}

void TestNumberFormat::separatorsComeFromTheRegionalSettings()
{
    RegionalSettings english;
    english.decimalSeparator = u'.';
    english.thousandSeparator = u',';
    // Formatting adds no thousands separator, even where the settings define one.
    QCOMPARE(formatNumber(1234.5L, -1, english), QStringLiteral("1234.5"));
    // Reading drops the thousands separator.
    QCOMPARE(readNumber(QStringLiteral("1,234.5"), english), DecimalNumber::parse("1234.5"));
    // A comma is a thousands separator to English settings.
    QCOMPARE(readNumber(QStringLiteral("12,5"), english), DecimalNumber::parse("125"));
}

void TestNumberFormat::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // in C's number syntax

    QTest::newRow("decimal separator") << QStringLiteral("12,5") << "12.5";
    QTest::newRow("thousands separators are dropped") << QStringLiteral("1\u00A0234,5") << "1234.5";
    QTest::newRow("empty reads as zero") << QString() << "0";
    QTest::newRow("lone minus reads as zero") << QStringLiteral("-") << "0";
    QTest::newRow("blanks and sign") << QStringLiteral("  -12  ") << "-12";
    QTest::newRow("plus sign") << QStringLiteral("+7") << "7";
    // An E with no digits after it is ignored, so "1E" reads as 1.
    QTest::newRow("exponent without digits") << QStringLiteral("1E") << "1";
    QTest::newRow("small e") << QStringLiteral("12e3") << "12000";
    QTest::newRow("signed exponent") << QStringLiteral("1E-2") << "0.01";
    QTest::newRow("plus exponent") << QStringLiteral("1E+3") << "1000";
    QTest::newRow("lone separator") << QStringLiteral(",") << "0";
    QTest::newRow("leading separator") << QStringLiteral(",5") << "0.5";
    QTest::newRow("trailing separator") << QStringLiteral("5,") << "5";
    QTest::newRow("leading zeros") << QStringLiteral("0012") << "12";
    // The fifteen-digit general form reads back exactly, with zeros filling the rest of the
    // integer.
    QTest::newRow("general form reads back") << QStringLiteral("1,23456789012346E19") << "12345678901234600000";
    QTest::newRow("underflow reads as zero") << QStringLiteral("1E-5000") << "0";

    // Every digit counts, where a double keeps 15 to 17 and extended precision 18 to 19.
    QTest::newRow("seventeen nines") << QStringLiteral("99999999999999999") << "99999999999999999";
    QTest::newRow("2^53 + 1") << QStringLiteral("9007199254740993") << "9007199254740993";
    QTest::newRow("2^63") << QStringLiteral("9223372036854775808") << "9223372036854775808";
    QTest::newRow("-2^63 - 1") << QStringLiteral("-9223372036854775809") << "-9223372036854775809";
    QTest::newRow("2^64 + 1") << QStringLiteral("18446744073709551617") << "18446744073709551617";
    QTest::newRow("fraction beyond eighteen digits") << QStringLiteral("0,1234567890123456789012")
                                                     << "0.1234567890123456789012";
    QTest::newRow("ten to the 28th") << QStringLiteral("1E28") << "1e28";
    QTest::newRow("beyond a double's range") << QStringLiteral("-1E400") << "-1e400";
    QTest::newRow("just below the largest extended number") << QStringLiteral("1,18973149535723176E4932")
                                                           << "1.18973149535723176e4932";
    QTest::newRow("denormal of extended precision") << QStringLiteral("1E-4940") << "1e-4940";
}

void TestNumberFormat::reading()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Guards that the expected string itself parsed, before it is dereferenced.
    const std::optional<DecimalNumber> number = DecimalNumber::parse(expected.toStdString());
    QVERIFY(number);
    QCOMPARE(readNumber(text, hungarian()), *number);
}

// Each row types text, reads it, and formats the result in the standard form to get what is shown
// once the field is left.
void TestNumberFormat::leavingKeepsWhatExtendedPrecisionHolds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("seventeen nines") << "99999999999999999" << "99999999999999999";
    QTest::newRow("2^53 + 1") << "9007199254740993" << "9007199254740993";
    QTest::newRow("eighteen digits with a fraction round to eighteen") << "-123456789012345678,5"
                                                                       << "-123456789012345679";
    // Rounding to an integer gives 10^18, which has nineteen digits, so the general form is used.
    QTest::newRow("rounding up to nineteen digits goes general") << "999999999999999999,5" << "1E18";
    QTest::newRow("2^63 goes general") << "9223372036854775808" << "9,22337203685478E18";
    QTest::newRow("largest extended number") << "1,18973149535723176E4932" << "1,18973149535723E4932";
    QTest::newRow("fraction keeps fourteen digits") << "0,1234567890123456789012" << "0,12345678901235";
    // A negative denormal shows as 0 with no sign.
    QTest::newRow("a denormal shows as zero") << "-1E-4940" << "0";
}

void TestNumberFormat::leavingKeepsWhatExtendedPrecisionHolds()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(formatNumber(readNumber(typed, hungarian()), -1, hungarian()), shown);
}

void TestNumberFormat::unreadableTextsFailWithTheConversionMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");

    QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("abc");
    QTest::newRow("exponent alone") << QStringLiteral("E5") << QStringLiteral("E5");
    QTest::newRow("sign and exponent") << QStringLiteral("-E") << QStringLiteral("-E");
    QTest::newRow("two separators") << QStringLiteral("1,2,3") << QStringLiteral("1,2,3");
    QTest::newRow("foreign separator") << QStringLiteral("12.5") << QStringLiteral("12.5");
    QTest::newRow("two exponents") << QStringLiteral("1E5E") << QStringLiteral("1E5E");
    QTest::newRow("two signs") << QStringLiteral("--1") << QStringLiteral("--1");
    QTest::newRow("hexadecimal") << QStringLiteral("0x10") << QStringLiteral("0x10");
    QTest::newRow("infinity word") << QStringLiteral("inf") << QStringLiteral("inf");
    QTest::newRow("beyond extended range") << QStringLiteral("2E4932") << QStringLiteral("2E4932");
    QTest::newRow("just beyond the largest extended number")
        << QStringLiteral("1,18973149535723177E4932") << QStringLiteral("1,18973149535723177E4932");
    QTest::newRow("exponent beyond any range") << QStringLiteral("1E99999999999999999999")
                                               << QStringLiteral("1E99999999999999999999");
    // The quoted text leaves out the thousands separators: "1", no-break space, "2x" is quoted as
    // "12x".
    QTest::newRow("quoted without thousands separators") << QStringLiteral("1\u00A02x") << QStringLiteral("12x");
    // A loaded number text of any length reaches the recomputation; its message must stay short.
    QTest::newRow("long text quoted short")
        << QString(1000000, u'7') + u'x' << QString(50, u'7') + QStringLiteral("...");
}

void TestNumberFormat::unreadableTextsFailWithTheConversionMessage()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    // QFAIL runs only if readNumber returns without throwing.
    try {
        readNumber(text, hungarian());
        QFAIL("the text was read as a number");
    } catch (const EConvertError &error) {
        // The message quotes the text between single quotes in this exact wording.
        QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid floating point value").arg(quoted));
    }
}

// No QApplication is created, since no widgets are used.
QTEST_APPLESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
