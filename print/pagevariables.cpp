/*
 * Works out the text of each bracketed variable on the printed page from a declaration.
 * variableRows pairs every name with a lambda over a Context that holds the declaration, the print
 * identifier and today's date. The PageVariables constructor runs every lambda once and stores
 * either its text or the message of the Exception it threw; answer later returns that text or
 * throws the stored message again. Amounts pass through resultNumber or the declaration's own
 * number and then amountText. The personal-data rows print "-" when personalDataApplies is false.
 */
#include "print/pagevariables.h"

#include "common/exception.h"
#include "common/messagevalue.h"
#include "common/regionalsettings.h"
#include "form/taxcomputation.h"

#include <functional>

namespace {

using F = Field;

// Printed in place of the birth place, birth date and mother's name when personal data does not
// apply.
const QString notPrivateIndividual = QStringLiteral("-");

// The computed results are plain decimal integers; reading them as numbers is what the page prints.
DecimalNumber resultNumber(const QString &caption)
{
    // The computed result is parsed as a decimal; the failure message quotes only a shortened form
    // of the caption, so a long value cannot make the message long.
    const std::optional<DecimalNumber> value = DecimalNumber::parse(caption.toStdString());
    if (!value) {
        throw EConvertError(
            QStringLiteral("'%1' is not a valid floating point value").arg(messagevalue::shortened(caption)));
    }
    return *value;
}

QString amount(const DecimalNumber &value)
{
    // The separator is read from the regional settings at the moment of the call, so amounts
    // follow whichever settings are current then.
    return amountText(value, Regional::settings().thousandSeparator);
}

QString reasonOfReturn(const Declaration &declaration)
{
    // When otherReasonApplies, the free text typed in OtherReason replaces the caption of the
    // chosen option.
    if (otherReasonApplies(declaration))
        return declaration.text(F::OtherReason);
    const int option = declaration.optionIndex(F::Reason);
    const QStringList captions = optionCaptions(catalogueRow(F::Reason));
    // No chosen option gives -1, and the message then reads "List index out of bounds (-1)", as
    // the header promises.
    if (option < 0 || option >= captions.size())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(option));
    return captions.at(option);
}

// What the page prints for a private individual's own data; a company has none.
QString personal(const Declaration &declaration, const std::function<QString()> &answer)
{
    // The answer is only called when personal data applies, so a company's birth date is never
    // read or formatted.
    return personalDataApplies(declaration) ? answer() : notPrivateIndividual;
}

// Holds references, so it must not outlive the declaration and identifier passed to the
// constructor; it only lives inside the constructor.
struct Context
{
    const Declaration &declaration;
    const QString &printIdentifier;
    QDate today;
};

// One variable of the page: its name as the page brackets it, how its answer is worked out, and for
// the free texts the field they are typed in and the caption of their box on the page.
struct VariableRow
{
    const char *name;
    std::function<QString(const Context &)> answer;
    Field typedIn = Field::None;
    const char *caption = nullptr; // UTF-8
};

QString text(const Context &context, Field field)
{
    return context.declaration.text(field);
}

// Names are matched case-sensitively against the brackets on the page. Only rows with a typedIn
// field count as free text; m19 and m20 name the city field of their address.
const VariableRow variableRows[] = {
    {"m1", [](const Context &c) { return reasonOfReturn(c.declaration); }, F::OtherReason,
     "A bevallás benyújtásának oka"},
    {"m2",
     [](const Context &c) {
         // Both dates go through dateText, so they follow the same regional short format, joined
         // by an en dash.
         return dateText(c.declaration.date(F::PeriodStart)) + QStringLiteral(" – ")
             + dateText(c.declaration.date(F::PeriodEnd));
     }},
    {"m3", [](const Context &c) { return text(c, F::Headcount); }},
    {"m4", [](const Context &c) { return text(c, F::MunicipalHeadcount); }},
    {"m5", [](const Context &c) { return amount(resultNumber(text(c, F::Tax))); }},
    {"m6", [](const Context &c) { return amount(c.declaration.number(F::Allowance)); }},
    {"m7", [](const Context &c) { return amount(resultNumber(text(c, F::Liability))); }},
    {"m8", [](const Context &c) { return amount(c.declaration.number(F::Advance)); }},
    {"m9", [](const Context &c) { return amount(c.declaration.number(F::TopUp)); }},
    {"m10", [](const Context &c) { return amount(resultNumber(text(c, F::Difference))); }},
    {"m11", [](const Context &c) { return text(c, F::TaxpayerName); }, F::TaxpayerName, "Adóalany neve (cégneve)"},
    {"m12", [](const Context &c) { return personal(c.declaration, [&] { return text(c, F::BirthPlace); }); },
     F::BirthPlace, "Születési helye"},
    {"m13",
     [](const Context &c) {
         return personal(c.declaration, [&] { return dateText(c.declaration.date(F::BirthDate)); });
     }},
    {"m14", [](const Context &c) { return personal(c.declaration, [&] { return text(c, F::MotherName); }); },
     F::MotherName, "Anyja neve"},
    {"m15", [](const Context &c) { return text(c, F::TaxIdentificationNumber); }},
    {"m16", [](const Context &c) { return text(c, F::TaxNumber); }},
    {"m17", [](const Context &c) { return text(c, F::StatisticalCode); }},
    {"m18", [](const Context &c) { return text(c, F::BankAccount); }},
    {"m19", [](const Context &c) { return addressText(c.declaration.address(Address::Seat)); }, F::SeatCity,
     "Székhelye, lakóhelye"},
    {"m20", [](const Context &c) { return addressText(c.declaration.address(Address::Mailing)); }, F::MailingCity,
     "Levelezési címe"},
    {"m21", [](const Context &c) { return text(c, F::Phone); }, F::Phone, "Telefonszáma"},
    {"m22", [](const Context &c) { return text(c, F::Email); }, F::Email, "E-mail címe"},
    {"datum", [](const Context &c) { return dateText(c.today); }},
    {"azon", [](const Context &c) { return c.printIdentifier; }},
};

} // namespace

// Rounds to a whole number first, then inserts the separator before every position whose count of
// remaining digits is a multiple of three. For example, 1234567.5 becomes 1234568; with seven
// digits the separator goes before positions 1 and 4, giving "1 234 568 Ft." when the separator is
// a space.
QString amountText(const DecimalNumber &value, QChar thousandSeparator)
{
    const DecimalNumber rounded = value.roundedToFraction(0);
    const QString digits = QString::fromLatin1(rounded.integerDigits());
    QString text = rounded.isNegative() ? QStringLiteral("-") : QString();
    for (qsizetype position = 0; position < digits.size(); ++position) {
        // A null separator skips grouping entirely, which leaves "1234568 Ft.".
        if (position > 0 && (digits.size() - position) % 3 == 0 && !thousandSeparator.isNull())
            text += thousandSeparator;
        text += digits[position];
    }
    return text + QStringLiteral(" Ft.");
}

QString addressText(const AddressPieces &address)
{
    // An empty city prints "-" whatever the other pieces hold.
    if (address.city.isEmpty())
        return QStringLiteral("-");
    // Each optional piece below is added only when it is non-empty and ends with a space, so the
    // text always ends in a space.
    QString text = address.postcode + u' ' + address.city + QStringLiteral(", ") + address.streetName + u' '
        + address.streetKind + u' ' + address.houseNumber + QStringLiteral(". ");
    if (!address.building.isEmpty())
        text += address.building + QStringLiteral(" ép. ");
    if (!address.staircase.isEmpty())
        text += address.staircase + QStringLiteral(". lh. ");
    if (!address.floor.isEmpty())
        text += address.floor + QStringLiteral(". em. ");
    if (!address.door.isEmpty())
        text += address.door + QStringLiteral(" ajtó ");
    return text;
}

// A linear scan of the same table that builds the answers, so the free-text rows and the printed
// variables cannot get out of step.
std::optional<FreeTextVariable> freeTextVariable(const QString &variableName)
{
    for (const VariableRow &row : variableRows) {
        if (row.typedIn != Field::None && variableName == QLatin1String(row.name))
            return FreeTextVariable{row.typedIn, QString::fromUtf8(row.caption)};
    }
    return std::nullopt;
}

// Every row is evaluated, even for variables the page may not use. Only Exception is caught, so a
// failure in one row leaves the others answered; any other exception propagates out of the
// constructor.
PageVariables::PageVariables(const Declaration &declaration, const QString &printIdentifier, QDate today)
{
    const Context context{declaration, printIdentifier, today};
    for (const VariableRow &row : variableRows) {
        Answer answer;
        try {
            answer.text = row.answer(context);
        } catch (const Exception &failure) {
            answer.failure = failure.message();
        }
        // The table's names are all different, so no answer replaces another here.
        m_answers.insert(QString::fromLatin1(row.name), answer);
    }
}

// A stored failure is thrown again as a plain Exception carrying only its message, so the original
// exception type is not kept.
std::optional<QString> PageVariables::answer(const QString &variableName) const
{
    const auto found = m_answers.constFind(variableName);
    if (found == m_answers.cend())
        return std::nullopt;
    if (found->failure)
        throw Exception(*found->failure);
    return found->text;
}
