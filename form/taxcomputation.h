#pragma once

#include "form/catalogue.h"

class Declaration;

// Tax = headcount in the municipality x rate, liability = tax - allowance, difference = liability -
// advance - top-up, each written before the next is read. A text that does not convert, or a result
// outside the 32-bit range ("Integer overflow"), ends the recomputation; what was written stays.
void recomputeTax(Declaration &declaration);

// The two field rules: the free text of the reason counts only with "Egyéb" chosen, and the birth
// place, birth date and mother's name only for a private individual.
bool otherReasonApplies(const Declaration &declaration);
bool personalDataApplies(const Declaration &declaration);

// The fields the private-individual rule enables and disables.
inline constexpr Field personalDataFields[] = {Field::BirthPlace, Field::BirthDate, Field::MotherName};
