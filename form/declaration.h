#pragma once

#include "common/decimalnumber.h"
#include "form/catalogue.h"

#include <QDate>
#include <QString>

#include <array>

// What one field holds; only the member that belongs to the kind of its component means anything.
struct FieldValue
{
    QString text;         // text, numeric (its text, not its number) and masked fields, computed results
    QDate date;           // date fields (the date only)
    int optionIndex = -1; // the option group; -1 when no option is chosen
    bool checked = false; // the check box

    bool operator==(const FieldValue &) const = default;
};

// The nine fields of an address, in their roles.
struct AddressPieces
{
    QString postcode;
    QString city;
    QString streetName;
    QString streetKind;
    QString houseNumber;
    QString building;
    QString staircase;
    QString floor;
    QString door;
};

enum class Address { Seat, Mailing };

// The whole declaration as one value, apart from any window: every field and the three computed
// results. The window hands it out and takes it back; saving, loading, the computation, the checks and
// the printed page work on it.
class Declaration
{
public:
    // The declaration as the window starts: the catalogue's initial values, masked fields blank.
    Declaration();

    const FieldValue &value(Field field) const { return m_values[index(field)]; }
    FieldValue &value(Field field) { return m_values[index(field)]; }

    QString text(Field field) const { return value(field).text; }
    void setText(Field field, const QString &text) { value(field).text = text; }
    QDate date(Field field) const { return value(field).date; }
    void setDate(Field field, QDate date) { value(field).date = date; }
    int optionIndex(Field field) const { return value(field).optionIndex; }
    void setOptionIndex(Field field, int index) { value(field).optionIndex = index; }
    bool isChecked(Field field) const { return value(field).checked; }
    void setChecked(Field field, bool checked) { value(field).checked = checked; }

    // A numeric field's number, digit for digit as its text says in the regional settings; fails with
    // EConvertError when the text does not read as a number.
    DecimalNumber number(Field field) const;

    AddressPieces address(Address address) const;

    bool operator==(const Declaration &) const = default;

private:
    static std::size_t index(Field field) { return std::size_t(field); }

    std::array<FieldValue, fieldCount> m_values;
};
