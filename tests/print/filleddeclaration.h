#pragma once

#include "form/declaration.h"
#include "print/pagevariables.h"
#include "print/report.h"

#include <utility>

// A filled-in declaration whose every answer fits its box on the page. The allowance is typed with a
// decimal comma, as the tests' regional settings read it.
inline Declaration filledDeclaration()
{
    using F = Field;
    const std::pair<Field, const char *> texts[] = {
        {F::Headcount, "12"},
        {F::MunicipalHeadcount, "7"},
        {F::Allowance, "1234,5"},
        {F::Advance, "10000"},
        {F::TopUp, "0"},
        {F::Tax, "14700"},
        {F::Liability, "13466"},
        {F::Difference, "-52500"},
        {F::TaxpayerName, "Árvíz Bt."},
        {F::BirthPlace, "Győr"},
        {F::MotherName, "Kiss Ilona"},
        {F::TaxIdentificationNumber, "8123456789"},
        {F::TaxNumber, "12345678-2-08"},
        {F::StatisticalCode, "12345678-6810-113-08"},
        {F::BankAccount, "11773016-12345678-********"},
        {F::SeatPostcode, "1234"},
        {F::SeatCity, "Minta"},
        {F::SeatStreetName, "Fő"},
        {F::SeatStreetKind, "utca"},
        {F::SeatHouseNumber, "12"},
        {F::SeatBuilding, "A"},
        {F::SeatStaircase, "2"},
        {F::SeatFloor, "3"},
        {F::SeatDoor, "4"},
        {F::MailingPostcode, "9021"},
        {F::MailingCity, "Győr"},
        {F::MailingStreetName, "Kossuth"},
        {F::MailingStreetKind, "tér"},
        {F::MailingHouseNumber, "5"},
        {F::Phone, "06-1-234-5678"},
        {F::Email, "arviz@example.hu"},
    };
    Declaration declaration;
    for (const auto &[field, text] : texts)
        declaration.setText(field, QString::fromUtf8(text));
    declaration.setDate(F::BirthDate, QDate(1970, 3, 15));
    return declaration;
}

// The report's variable handler answering from the page's variables, as the print command hands them on.
inline TfrxGetValueEvent answersFrom(const PageVariables &variables)
{
    return [variables](const QString &name, QVariant &value) {
        if (const std::optional<QString> answer = variables.answer(name))
            value = *answer;
    };
}
