/*
 * Tests the reading of integer texts and the recomputation of a declaration's tax, liability and
 * difference from its headcount, allowance, advance and top-up. Each computing test fills a
 * Declaration through setText, calls recomputeTax and reads the results back as texts. Refused
 * input must raise an exception with an exact message. The failure rows first seed known captions,
 * so the test can see which results were written before the failure and which were left alone.
 */
#include "common/exception.h"
#include "common/integertext.h"
#include "form/declaration.h"
#include "form/taxcomputation.h"

#include <QTest>

namespace {

using F = Field;

// Tax, liability and difference in that order, which is the order of every results column below.
QStringList results(const Declaration &declaration)
{
    return {declaration.text(F::Tax), declaration.text(F::Liability), declaration.text(F::Difference)};
}

} // namespace

class TestTaxComputation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertsIntegers_data();
    void convertsIntegers();
    void refusesWhatIsNotAWholeNumber_data();
    void refusesWhatIsNotAWholeNumber();
    void computesTaxLiabilityAndDifference_data();
    void computesTaxLiabilityAndDifference();
    void changesOnlyTheResultsItsInputsChange();
    void failureKeepsEarlierCaptionsAndLeavesLaterOnes_data();
    void failureKeepsEarlierCaptionsAndLeavesLaterOnes();
};

// Accepted forms: leading spaces, one sign, then decimal digits or hex digits after $, x, X, 0x or
// 0X. Eight hex digits are read as a 32-bit pattern, so $FFFFFFFF is -1, and leading zeros do not
// count towards the eight.
void TestTaxComputation::convertsIntegers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "21000" << 21000;
    QTest::newRow("leading spaces") << "   42" << 42;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("negative") << "-500" << -500;
    QTest::newRow("leading zeros") << "000123" << 123;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // The literal 2147483648 does not fit an int, so the smallest value is written as a long long
    // and narrowed.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483648LL);
    QTest::newRow("dollar hex") << "$1F" << 31;
    QTest::newRow("x hex") << "x10" << 16;
    QTest::newRow("X hex") << "Xff" << 255;
    QTest::newRow("0x hex") << "0x7FFFFFFF" << 2147483647;
    QTest::newRow("0X hex") << "0Xa" << 10;
    QTest::newRow("hex pattern is -1") << "$FFFFFFFF" << -1;
    QTest::newRow("hex leading zeros do not count") << "$000000001" << 1;
    QTest::newRow("negated hex") << "-$10" << -16;
}

void TestTaxComputation::convertsIntegers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(parseIntegerText(text), value);
}

// Only leading spaces are skipped, which is why the tab and the trailing space are refused;
// $123456789 has nine significant hex digits.
void TestTaxComputation::refusesWhatIsNotAWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("spaces only") << "   ";
    QTest::newRow("sign only") << "-";
    QTest::newRow("trailing space") << "12 ";
    QTest::newRow("tab before") << "\t12";
    QTest::newRow("fraction") << "12,5";
    QTest::newRow("full stop") << "12.5";
    QTest::newRow("thousands separator") << "1 000";
    QTest::newRow("above range") << "2147483648";
    QTest::newRow("below range") << "-2147483649";
    QTest::newRow("hex mark alone") << "$";
    QTest::newRow("0x alone") << "0x";
    QTest::newRow("nine hex digits") << "$123456789";
    QTest::newRow("hex digit in decimal") << "12A";
    QTest::newRow("two signs") << "--1";
    QTest::newRow("exponent") << "12E3";
}

void TestTaxComputation::refusesWhatIsNotAWholeNumber()
{
    QFETCH(QString, text);
    try {
        parseIntegerText(text);
        QFAIL("accepted");
    } catch (const EConvertError &error) {
        QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

// The rows fit a tax of 2100 per head, a liability of tax minus allowance, and a difference of
// liability minus advance minus top-up: 10 heads give 21000, less 1000 gives 20000, less 5000 and
// 2000 gives 13000.
void TestTaxComputation::computesTaxLiabilityAndDifference_data()
{
    QTest::addColumn<QStringList>("inputs"); // headcount in the municipality, allowance, advance, top-up
    QTest::addColumn<QStringList>("results");
    QTest::newRow("initial values") << QStringList{"0", "0", "0", "0"} << QStringList{"0", "0", "0"};
    QTest::newRow("worked example") << QStringList{"10", "1000", "5000", "2000"} << QStringList{"21000", "20000", "13000"};
    QTest::newRow("allowance above tax") << QStringList{"10", "21500", "0", "0"} << QStringList{"21000", "-500", "-500"};
    QTest::newRow("overpaid") << QStringList{"1", "0", "3000", "0"} << QStringList{"2100", "2100", "-900"};
}

void TestTaxComputation::computesTaxLiabilityAndDifference()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, results);
    Declaration declaration;
    declaration.setText(F::MunicipalHeadcount, inputs.at(0));
    declaration.setText(F::Allowance, inputs.at(1));
    declaration.setText(F::Advance, inputs.at(2));
    declaration.setText(F::TopUp, inputs.at(3));
    recomputeTax(declaration);
    // The global results is reached through :: because the fetched list of the same name hides it.
    QCOMPARE(::results(declaration), results);
}

// Whole declarations are compared, so a change to any field other than the results would show: on
// the defaults nothing changes, and a top-up of 5 changes only the difference, 0 - 0 - 5.
void TestTaxComputation::changesOnlyTheResultsItsInputsChange()
{
    Declaration declaration;
    recomputeTax(declaration);
    QCOMPARE(declaration, Declaration());
    declaration.setText(F::TopUp, QStringLiteral("5"));
    Declaration expected = declaration;
    expected.setText(F::Difference, QStringLiteral("-5"));
    recomputeTax(declaration);
    QCOMPARE(declaration, expected);
}

// The rows expect results written in the order tax, liability, difference, with a failure keeping
// those before it and leaving the seeded 1, 2, 3 after it. 1022612 heads times 2100 is 2147485200,
// past 2147483647, and 21000 minus -2147483648 overflows as well.
void TestTaxComputation::failureKeepsEarlierCaptionsAndLeavesLaterOnes_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("results");
    QTest::newRow("fraction in the headcount")
        << F::MunicipalHeadcount << "1,5" << "'1,5' is not a valid integer value" << QStringList{"1", "2", "3"};
    QTest::newRow("fraction in the allowance")
        << F::Allowance << "0,5" << "'0,5' is not a valid integer value" << QStringList{"21000", "2", "3"};
    QTest::newRow("advance beyond 32 bits")
        << F::Advance << "2147483648" << "'2147483648' is not a valid integer value"
        << QStringList{"21000", "21000", "3"};
    QTest::newRow("tax beyond 32 bits")
        << F::MunicipalHeadcount << "1022612" << "Integer overflow" << QStringList{"1", "2", "3"};
    QTest::newRow("difference beyond 32 bits")
        << F::Advance << "-2147483648" << "Integer overflow" << QStringList{"21000", "21000", "3"};
}

void TestTaxComputation::failureKeepsEarlierCaptionsAndLeavesLaterOnes()
{
    QFETCH(Field, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QStringList, results);
    Declaration declaration;
    declaration.setText(F::MunicipalHeadcount, QStringLiteral("10"));
    declaration.setText(F::Tax, QStringLiteral("1"));
    declaration.setText(F::Liability, QStringLiteral("2"));
    declaration.setText(F::Difference, QStringLiteral("3"));
    declaration.setText(field, text);
    try {
        recomputeTax(declaration);
        QFAIL("the recomputation went through");
    } catch (const Exception &error) {
        QCOMPARE(error.message(), message);
    }
    QCOMPARE(::results(declaration), results);
    // The refused text stays in its field.
    QCOMPARE(declaration.text(field), text);
}

QTEST_APPLESS_MAIN(TestTaxComputation)
#include "tst_taxcomputation.moc"
