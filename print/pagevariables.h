#pragma once

#include "common/decimalnumber.h"
#include "form/declaration.h"

#include <QChar>
#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

// The number rounded half away from zero, every integer digit grouped by threes with the separator,
// then " Ft.". A null separator groups nothing.
QString amountText(const DecimalNumber &value, QChar thousandSeparator);

// The address as the page writes it: "-" when the city is empty.
QString addressText(const AddressPieces &address);

// A page variable that prints what the user typed freely, with the field where it is typed and the
// caption its box goes by on the page.
struct FreeTextVariable
{
    Field field;
    QString caption;
};

// The variable's free text, or nothing for a variable that prints numbers, dates or identifiers.
std::optional<FreeTextVariable> freeTextVariable(const QString &variableName);

// The answers to the page's variables, worked out once from the declaration. Amounts use the
// thousands separator of the regional settings, dates their short date format.
class PageVariables
{
public:
    PageVariables(const Declaration &declaration, const QString &printIdentifier, QDate today);

    // The answer to a variable the page uses, matched case-sensitively; nothing for any other name.
    // Fails with the message of the reading that failed: a numeric field or a computed result that does
    // not convert, or "List index out of bounds (-1)" when the reason of the return has no chosen option.
    std::optional<QString> answer(const QString &variableName) const;

private:
    struct Answer
    {
        QString text;
        std::optional<QString> failure;
    };

    QHash<QString, Answer> m_answers;
};
