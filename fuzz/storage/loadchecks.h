#pragma once

#include "common/exception.h"
#include "form/catalogue.h"
#include "form/declaration.h"
#include "form/taxcomputation.h"
#include "storage/fillingformat.h"

// What every fuzz target of the saved filling holds a loaded declaration to.
namespace loadchecks {

// A failure's message is one short line.
inline void checkFailure(const Exception &failure)
{
    if (failure.message().isEmpty() || failure.message().size() > 200)
        __builtin_trap();
}

// The loaded value with the member its kind uses taken back from the value before; it must then be the
// value before, down to the members that mean nothing for the kind.
inline FieldValue withOwnMemberFrom(const CatalogueRow &row, FieldValue loaded, const FieldValue &before)
{
    switch (row.kind) {
    case ComponentKind::TEdit:
    case ComponentKind::TPBNumEdit:
    case ComponentKind::TLMDMaskEdit:
        loaded.text = before.text;
        break;
    case ComponentKind::TDateTimePicker:
        loaded.date = before.date;
        break;
    case ComponentKind::TLMDRadioGroup:
        loaded.optionIndex = before.optionIndex;
        break;
    case ComponentKind::TCheckBox:
        loaded.checked = before.checked;
        break;
    default:
        break;
    }
    return loaded;
}

inline bool holdable(const CatalogueRow &row, const FieldValue &value)
{
    if (row.kind == ComponentKind::TDateTimePicker)
        return value.date.isValid() && value.date >= earliestFieldDate() && value.date <= latestFieldDate();
    if (row.kind == ComponentKind::TLMDRadioGroup)
        return value.optionIndex >= -1 && value.optionIndex < optionCaptions(row).size();
    return true;
}

inline bool changesOnlySavedValues(const Declaration &before, const Declaration &loaded)
{
    for (const CatalogueRow &row : catalogue()) {
        if (row.field == Field::None)
            continue;
        const FieldValue &was = before.value(row.field);
        const FieldValue &is = loaded.value(row.field);
        if (!fillingformat::isSavedKind(row.kind) && is != was)
            return false;
        if (withOwnMemberFrom(row, is, was) != was || !holdable(row, is))
            return false;
    }
    return true;
}

// The window's steps after a load, each failure of the recomputation leaving the rules to run.
inline void recomputeAndApplyRules(Declaration &declaration)
{
    try {
        recomputeTax(declaration);
    } catch (const Exception &failure) {
        checkFailure(failure);
    }
    otherReasonApplies(declaration);
    personalDataApplies(declaration);
}

} // namespace loadchecks
