/*
 * Computes the declaration's three derived amounts from its integer fields and answers the two
 * field rules. Each amount is written back as text and read again before the next step, so each
 * later step reads what the declaration now holds. All arithmetic runs in 64 bits and is narrowed
 * through checked.
 */
#include "form/taxcomputation.h"

#include "common/exception.h"
#include "common/integertext.h"
#include "form/declaration.h"

#include <cstdint>
#include <limits>

namespace {

// The third option of the reason, "Egyéb", takes its text from the free-text field.
constexpr int otherReasonOption = 2;

std::int32_t checked(std::int64_t value)
{
    // For example, a headcount of 50000 times a rate of 50000 gives 2500000000, which exceeds
    // 2147483647 and throws.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw Exception(QStringLiteral("Integer overflow"));
    return std::int32_t(value);
}

std::int64_t integer(const Declaration &declaration, Field field)
{
    return parseIntegerText(declaration.text(field));
}

} // namespace

void recomputeTax(Declaration &declaration)
{
    using F = Field;
    const std::int64_t headcount = integer(declaration, F::MunicipalHeadcount);
    const std::int64_t rate = integer(declaration, F::TaxRate);
    declaration.setText(F::Tax, QString::number(checked(headcount * rate)));

    const std::int64_t tax = integer(declaration, F::Tax);
    const std::int64_t allowance = integer(declaration, F::Allowance);
    declaration.setText(F::Liability, QString::number(checked(tax - allowance)));

    const std::int64_t liability = integer(declaration, F::Liability);
    const std::int64_t advance = integer(declaration, F::Advance);
    const std::int64_t topUp = integer(declaration, F::TopUp);
    // Each subtraction is checked on its own: liability 100, advance 30 and top-up 20 give 70,
    // then 50.
    declaration.setText(F::Difference, QString::number(checked(checked(liability - advance) - topUp)));
}

bool otherReasonApplies(const Declaration &declaration)
{
    return declaration.optionIndex(Field::Reason) == otherReasonOption;
}

bool personalDataApplies(const Declaration &declaration)
{
    return declaration.isChecked(Field::PrivateIndividual);
}
