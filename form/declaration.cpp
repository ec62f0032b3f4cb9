/*
 * Builds a declaration from the catalogue's initial values and reads fields back as numbers or as
 * address pieces. The constructor fills every field a catalogue row names, choosing the FieldValue
 * member by the row's component kind. number parses a field's text with the current regional
 * settings, and address gathers nine text fields in AddressPieces order.
 */
#include "form/declaration.h"

#include "common/regionalsettings.h"
#include "form/numedit/numberformat.h"

namespace {

// Sets only the member the row's kind uses; the other members keep the FieldValue defaults (empty
// text, null date, -1, unchecked).
FieldValue initialValue(const CatalogueRow &row)
{
    FieldValue value;
    switch (row.kind) {
    case ComponentKind::TDateTimePicker:
        value.date = QDate(row.year, row.month, row.day);
        break;
    case ComponentKind::TLMDRadioGroup:
        value.optionIndex = row.itemIndex;
        break;
    case ComponentKind::TCheckBox:
        // Any set bit of the Checked mask in the row's flags makes the box checked.
        value.checked = row.flags & Checked;
        break;
    default:
        value.text = QString::fromUtf8(row.text);
        break;
    }
    return value;
}

} // namespace

Declaration::Declaration()
{
    for (const CatalogueRow &row : catalogue()) {
        // Rows with Field::None fill nothing; a field that no row names keeps the default
        // FieldValue.
        if (row.field != Field::None)
            value(row.field) = initialValue(row);
    }
}

DecimalNumber Declaration::number(Field field) const
{
    return readNumber(text(field), Regional::settings());
}

AddressPieces Declaration::address(Address address) const
{
    using F = Field;
    if (address == Address::Seat) {
        return {text(F::SeatPostcode),   text(F::SeatCity),     text(F::SeatStreetName),
                text(F::SeatStreetKind), text(F::SeatHouseNumber), text(F::SeatBuilding),
                text(F::SeatStaircase),  text(F::SeatFloor),    text(F::SeatDoor)};
    }
    // Any Address other than Seat yields the mailing pieces.
    return {text(F::MailingPostcode),   text(F::MailingCity),     text(F::MailingStreetName),
            text(F::MailingStreetKind), text(F::MailingHouseNumber), text(F::MailingBuilding),
            text(F::MailingStaircase),  text(F::MailingFloor),    text(F::MailingDoor)};
}
