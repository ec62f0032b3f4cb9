/*
 * Tests the pieces that turn a declaration into the texts on the printed page. The processor text,
 * the print identifier built from it, the rounding and grouping of amounts and the address layout
 * are each checked on their own. PageVariables answers page variables by name, with today's date
 * fixed at 2024-05-31. init sets the shared regional settings before every test, because every
 * expected amount and date is written in that format.
 */
#include "common/exception.h"
#include "common/regionalsettings.h"
#include "print/pagevariables.h"
#include "print/processor.h"
#include "tests/print/filleddeclaration.h"

#include <QTest>

#include <limits>

namespace {

// The leaf-1 values of the worked example.
constexpr ProcessorRegisters exampleProcessor{198313, 1050624, 2147154879, 3219913727};

// A fixed date makes the "datum" variable the same on every run.
const QDate today(2024, 5, 31);

// Builds a fresh PageVariables for each call, so no answer depends on an earlier one.
std::optional<QString> pageAnswer(const QString &variableName, const Declaration &declaration,
                                  const QString &printIdentifier = QString())
{
    return PageVariables(declaration, printIdentifier, today).answer(variableName);
}

} // namespace

class TestPrintVariables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void processorTextJoinsEcxEbxEdxEaxUnsigned();
    void identifierTakesLastSixProcessorCharactersAndChecksum_data();
    void identifierTakesLastSixProcessorCharactersAndChecksum();
    void processorIdentificationIsStable();

    void amountTextRoundsHalfAwayAndGroups_data();
    void amountTextRoundsHalfAwayAndGroups();
    void addressText_data();
    void addressText();

    void answersEveryPageVariable_data();
    void answersEveryPageVariable();
    void namesAreMatchedExactly_data();
    void namesAreMatchedExactly();
    void reasonOfReturn_data();
    void reasonOfReturn();
    void reasonWithoutChosenOptionFails();
    void privateIndividualAnswersAreDashesWhenUnchecked();
    void computedResultsPrintEveryDigit_data();
    void computedResultsPrintEveryDigit();
    void unreadableAmountFailsWithTheConversionMessage();
    void addressGroupsReadTheirOwnFields();
};

void TestPrintVariables::init()
{
    // The expected texts use a decimal comma, a space between groups and "yyyy.MM.dd." dates.
    Regional::instance().setSettings({u',', u' ', QStringLiteral("yyyy.MM.dd.")});
}

void TestPrintVariables::processorTextJoinsEcxEbxEdxEaxUnsigned()
{
    // The text joins the third, second, fourth and first register values: 2147154879, 1050624,
    // 3219913727, then 198313.
    QCOMPARE(processorText(exampleProcessor), QStringLiteral("214715487910506243219913727198313"));
    // Zero registers still give one digit each, so the text is never empty.
    QCOMPARE(processorText({0, 0, 0, 0}), QStringLiteral("0000"));
    // The largest quint32 prints as 4294967295, which shows the values are read unsigned; joined
    // in the same order, the text is "4294967295", "2", "3", "1".
    QCOMPARE(processorText({1, 2, std::numeric_limits<quint32>::max(), 3}), QStringLiteral("4294967295231"));
}

void TestPrintVariables::identifierTakesLastSixProcessorCharactersAndChecksum_data()
{
    QTest::addColumn<ProcessorRegisters>("registers");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("identifier");

    // The processor text ends in "198313", which is kept; "4D5" is the checksum of the name.
    QTest::newRow("worked example, first byte outside ASCII")
        << exampleProcessor << QStringLiteral("Árvíz Bt.") << QStringLiteral("1983134D5");
    // The tails fit a hexadecimal sum of character codes with the first counted twice: 2 × 0x41
    // gives 0x82.
    QTest::newRow("one character counts twice") << exampleProcessor << QStringLiteral("A") << QStringLiteral("19831382");
    QTest::newRow("only the first character counts twice")
        << exampleProcessor << QStringLiteral("AB") << QStringLiteral("198313C4");
    // These registers give the text "1324", shorter than six, so all of it is kept before the
    // checksum 82.
    QTest::newRow("processor text shorter than six") << ProcessorRegisters{4, 3, 1, 2} << QStringLiteral("A")
                                                     << QStringLiteral("132482");
}

void TestPrintVariables::identifierTakesLastSixProcessorCharactersAndChecksum()
{
    QFETCH(ProcessorRegisters, registers);
    QFETCH(QString, name);
    QFETCH(QString, identifier);
    QCOMPARE(makePrintIdentifier(registers, name), identifier);
}

void TestPrintVariables::processorIdentificationIsStable()
{
    const ProcessorRegisters first = cpuidLeaf1();
    const ProcessorRegisters second = cpuidLeaf1();
    // Two reads in one run must give the same text, or the printed identifier would change between
    // prints.
    QCOMPARE(processorText(first), processorText(second));
#if defined(__x86_64__) || defined(__i386__)
    // Only checked on x86, where leaf 1 is known to fill EAX.
    QVERIFY2(first.eax != 0, "every x86 processor reports its family and model in EAX");
#endif
}

void TestPrintVariables::amountTextRoundsHalfAwayAndGroups_data()
{
    QTest::addColumn<QString>("value"); // in C's number syntax
    QTest::addColumn<QString>("text");

    // The sign stays in front of the first group.
    QTest::newRow("negative difference") << "-52500" << "-52 500 Ft.";
    QTest::newRow("half rounds up") << "1234.5" << "1 235 Ft.";
    // Halves round away from zero on both sides, so -1234.5 goes to -1235 and not to -1234.
    QTest::newRow("negative half rounds down") << "-1234.5" << "-1 235 Ft.";
    QTest::newRow("two and a half") << "2.5" << "3 Ft.";
    QTest::newRow("below a half") << "1234.49" << "1 234 Ft.";
    // Parsed as a decimal, this value is just below a half; a double would read it as exactly 0.5
    // and round it up.
    QTest::newRow("just below a half, beyond a double's digits") << "0.49999999999999999999" << "0 Ft.";
    // A carry that passes through all 21 nines adds a 22nd digit.
    QTest::newRow("a half rounds a carry through every digit") << "999999999999999999999.5"
                                                               << "1 000 000 000 000 000 000 000 Ft.";
    // A negative value that rounds to zero prints without a minus sign.
    QTest::newRow("small negative rounds to plain zero") << "-0.4" << "0 Ft.";
    QTest::newRow("zero") << "0" << "0 Ft.";
    QTest::newRow("three digits have no group") << "999" << "999 Ft.";
    QTest::newRow("four digits") << "1000" << "1 000 Ft.";
    QTest::newRow("seven digits") << "-1234567" << "-1 234 567 Ft.";

    // Where a double or extended precision would print other digits.
    QTest::newRow("seventeen nines") << "99999999999999999" << "99 999 999 999 999 999 Ft.";
    QTest::newRow("2^53 + 1") << "9007199254740993" << "9 007 199 254 740 993 Ft.";
    // One past the largest signed 64-bit integer, so the amount cannot be held in an int64.
    QTest::newRow("2^63") << "9223372036854775808" << "9 223 372 036 854 775 808 Ft.";
    QTest::newRow("-2^63 - 1") << "-9223372036854775809" << "-9 223 372 036 854 775 809 Ft.";
    QTest::newRow("2^64 + 1") << "18446744073709551617" << "18 446 744 073 709 551 617 Ft.";
    // 1e28 has 29 digits: "10" and nine groups of three.
    QTest::newRow("ten to the 28th") << "1e28" << "10" + QString(" 000").repeated(9) + " Ft.";
    // 19 significant digits plus 1638 groups of three zeros make 4933 digits, the size of a number
    // near 10^4932.
    QTest::newRow("largest number the fields accept") << "-1.18973149535723176e4932"
                                                       << "-1 189 731 495 357 231 760" + QString(" 000").repeated(1638)
            + " Ft.";
}

void TestPrintVariables::amountTextRoundsHalfAwayAndGroups()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    // Parsing must succeed for every row, or the rows themselves are wrong.
    const std::optional<DecimalNumber> number = DecimalNumber::parse(value.toStdString());
    QVERIFY(number);
    QCOMPARE(amountText(*number, u' '), text);
    // With a null separator the digits stay ungrouped but " Ft." keeps its space: "-52 500 Ft."
    // becomes "-52500 Ft.".
    QCOMPARE(amountText(*number, QChar()), QString(text).remove(u' ').replace(QStringLiteral("Ft."), QStringLiteral(" Ft.")));
}

void TestPrintVariables::addressText_data()
{
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("text");

    QTest::newRow("every piece") << QStringList{"1234", "Minta", "Fő", "utca", "12", "A", "2", "3", "4"}
                                 << QStringLiteral("1234 Minta, Fő utca 12. A ép. 2. lh. 3. em. 4 ajtó ");
    QTest::newRow("without the optional pieces") << QStringList{"1234", "Minta", "Fő", "utca", "12", "", "", "", ""}
                                                 << QStringLiteral("1234 Minta, Fő utca 12. ");
    // With only postcode and city, the spaces and the dot of the empty pieces still print.
    QTest::newRow("postcode and city only") << QStringList{"1234", "Minta", "", "", "", "", "", "", ""}
                                            << QStringLiteral("1234 Minta,   . ");
    // A door is printed even when building, staircase and floor are empty.
    QTest::newRow("door without floor") << QStringList{"1234", "Minta", "Fő", "utca", "12", "", "", "", "4"}
                                        << QStringLiteral("1234 Minta, Fő utca 12. 4 ajtó ");
    // An empty city replaces the whole address with a single dash, whatever else is filled.
    QTest::newRow("empty city hides everything") << QStringList{"1234", "", "Fő", "utca", "12", "A", "2", "3", "4"}
                                                 << QStringLiteral("-");
}

void TestPrintVariables::addressText()
{
    QFETCH(QStringList, pieces);
    QFETCH(QString, text);
    const AddressPieces address{pieces[0], pieces[1], pieces[2], pieces[3], pieces[4],
                                pieces[5], pieces[6], pieces[7], pieces[8]};
    // The :: prefix calls the free function, which the test slot of the same name would otherwise
    // hide.
    QCOMPARE(::addressText(address), text);
}

void TestPrintVariables::answersEveryPageVariable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("answer");

    QTest::newRow("m1") << "m1" << "Bevallás";
    // The period prints as two dates in the regional format joined by an en dash.
    QTest::newRow("m2") << "m2" << "2010.01.01. – 2010.12.31.";
    QTest::newRow("m3") << "m3" << "12";
    QTest::newRow("m4") << "m4" << "7";
    QTest::newRow("m5") << "m5" << "14 700 Ft.";
    QTest::newRow("m6") << "m6" << "1 235 Ft.";
    QTest::newRow("m7") << "m7" << "13 466 Ft.";
    QTest::newRow("m8") << "m8" << "10 000 Ft.";
    QTest::newRow("m9") << "m9" << "0 Ft.";
    QTest::newRow("m10") << "m10" << "-52 500 Ft.";
    QTest::newRow("m11") << "m11" << "Árvíz Bt.";
    QTest::newRow("m12") << "m12" << "Győr";
    QTest::newRow("m13") << "m13" << "1970.03.15.";
    QTest::newRow("m14") << "m14" << "Kiss Ilona";
    QTest::newRow("m15") << "m15" << "8123456789";
    QTest::newRow("m16") << "m16" << "12345678-2-08";
    QTest::newRow("m17") << "m17" << "12345678-6810-113-08";
    QTest::newRow("m18") << "m18" << "11773016-12345678-********";
    QTest::newRow("m19") << "m19" << "1234 Minta, Fő utca 12. A ép. 2. lh. 3. em. 4 ajtó ";
    QTest::newRow("m20") << "m20" << "9021 Győr, Kossuth tér 5. ";
    QTest::newRow("m21") << "m21" << "06-1-234-5678";
    QTest::newRow("m22") << "m22" << "arviz@example.hu";
    // "datum" is the fixed date in the regional format, not the current date.
    QTest::newRow("datum") << "datum" << "2024.05.31.";
    // "azon" is the identifier handed to PageVariables, returned unchanged.
    QTest::newRow("azon") << "azon" << "1983134D5";
}

void TestPrintVariables::answersEveryPageVariable()
{
    QFETCH(QString, name);
    QFETCH(QString, answer);
    // Every name in the table must have an answer; an empty optional fails before the text is
    // compared.
    const std::optional<QString> actual = pageAnswer(name, filledDeclaration(), QStringLiteral("1983134D5"));
    QVERIFY(actual.has_value());
    QCOMPARE(*actual, answer);
}

void TestPrintVariables::namesAreMatchedExactly_data()
{
    QTest::addColumn<QString>("name");
    // Names are case-sensitive, so "M1" does not reach m1.
    QTest::newRow("capital M") << "M1";
    QTest::newRow("capital D") << "Datum";
    // Names are not trimmed, so a space on either side makes them unknown.
    QTest::newRow("leading space") << " m1";
    QTest::newRow("trailing space") << "m1 ";
    // m22 is the last variable; m23 has no answer.
    QTest::newRow("beyond the table") << "m23";
    // The empty name is unknown as well, not an error.
    QTest::newRow("empty") << "";
}

void TestPrintVariables::namesAreMatchedExactly()
{
    QFETCH(QString, name);
    QVERIFY(!pageAnswer(name, filledDeclaration()).has_value());
}

void TestPrintVariables::reasonOfReturn_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("otherReason");
    QTest::addColumn<QString>("answer");

    QTest::newRow("return") << 0 << "ignored" << "Bevallás";
    // For the first two options the OtherReason text is ignored.
    QTest::newRow("final return") << 1 << "ignored" << "Záró bevallás";
    QTest::newRow("other takes the text field") << 2 << "Átalakulás" << "Átalakulás";
    // Option 2 prints the text field as it is, even when it is empty.
    QTest::newRow("other with an empty text field") << 2 << "" << "";
}

void TestPrintVariables::reasonOfReturn()
{
    QFETCH(int, option);
    QFETCH(QString, otherReason);
    QFETCH(QString, answer);
    Declaration declaration;
    declaration.setOptionIndex(Field::Reason, option);
    declaration.setText(Field::OtherReason, otherReason);
    // value() throws if m1 has no answer, so the comparison also checks that m1 is known.
    QCOMPARE(pageAnswer(QStringLiteral("m1"), declaration).value(), answer);
}

void TestPrintVariables::reasonWithoutChosenOptionFails()
{
    Declaration declaration;
    // An index of -1 means no option is chosen.
    declaration.setOptionIndex(Field::Reason, -1);
    try {
        pageAnswer(QStringLiteral("m1"), declaration);
        QFAIL("no chosen option must fail");
    } catch (const Exception &error) {
        // Asking for m1 must throw Exception carrying this exact message, not return an empty
        // text.
        QCOMPARE(error.message(), QStringLiteral("List index out of bounds (-1)"));
    }
}

void TestPrintVariables::privateIndividualAnswersAreDashesWhenUnchecked()
{
    Declaration declaration = filledDeclaration();
    // With the box cleared, the three private-individual variables print a dash instead of their
    // fields.
    declaration.setChecked(Field::PrivateIndividual, false);
    for (const char *name : {"m12", "m13", "m14"})
        QCOMPARE(pageAnswer(QString::fromLatin1(name), declaration).value(), QStringLiteral("-"));
}

void TestPrintVariables::computedResultsPrintEveryDigit_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("answer");

    QTest::newRow("negative difference") << "-52500" << "-52 500 Ft.";
    // The ends of the signed 32-bit range print every digit in groups.
    QTest::newRow("smallest difference") << "-2147483648" << "-2 147 483 648 Ft.";
    QTest::newRow("largest difference") << "2147483647" << "2 147 483 647 Ft.";
}

void TestPrintVariables::computedResultsPrintEveryDigit()
{
    QFETCH(QString, caption);
    QFETCH(QString, answer);
    Declaration declaration;
    // All three result fields get the same text, so each of m5, m7 and m10 must give the same
    // answer.
    for (const Field result : {Field::Tax, Field::Liability, Field::Difference})
        declaration.setText(result, caption);
    for (const char *name : {"m5", "m7", "m10"})
        QCOMPARE(pageAnswer(QString::fromLatin1(name), declaration).value(), answer);
}

void TestPrintVariables::unreadableAmountFailsWithTheConversionMessage()
{
    Declaration declaration;
    declaration.setText(Field::Advance, QStringLiteral("12a"));
    const PageVariables variables(declaration, QString(), today);
    try {
        // The field's text "12a" is not a number, so asking for m8 throws instead of printing a
        // guess.
        variables.answer(QStringLiteral("m8"));
        QFAIL("an unreadable value must fail");
    } catch (const Exception &error) {
        QCOMPARE(error.message(), QStringLiteral("'12a' is not a valid floating point value"));
    }
    // After the failure the same object still answers other variables; the empty field behind m5
    // prints "0 Ft.".
    QCOMPARE(variables.answer(QStringLiteral("m5")).value(), QStringLiteral("0 Ft."));
}

void TestPrintVariables::addressGroupsReadTheirOwnFields()
{
    // Each component holds its own number, so the address shows which field filled which piece.
    Declaration declaration;
    const auto fill = [&declaration](const QString &componentName, const QString &text) {
        // Looks up the catalogue row by component name and writes the text into that row's field.
        declaration.setText(findCatalogueRow(componentName)->field, text);
    };
    // Edit75 to Edit90 are sixteen fields, eight per address, each filled with its own number.
    for (int edit = 75; edit <= 90; ++edit)
        fill(QStringLiteral("Edit%1").arg(edit), QString::number(edit));
    // The two masked edits fill the postcodes, marked P32 and P33 so each can be traced.
    fill(QStringLiteral("LMDMaskEdit32"), QStringLiteral("P32"));
    fill(QStringLiteral("LMDMaskEdit33"), QStringLiteral("P33"));
    // m19 must read only Edit75 to Edit82 and the P32 postcode, in address order.
    QCOMPARE(pageAnswer(QStringLiteral("m19"), declaration).value(),
             QStringLiteral("P32 75, 76 77 78. 79 ép. 80. lh. 81. em. 82 ajtó "));
    // m20 reads the next eight fields, Edit83 to Edit90, and the P33 postcode.
    QCOMPARE(pageAnswer(QStringLiteral("m20"), declaration).value(),
             QStringLiteral("P33 83, 84 85 86. 87 ép. 88. lh. 89. em. 90 ajtó "));
}

// No widgets are needed here, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestPrintVariables)
#include "tst_printvariables.moc"
