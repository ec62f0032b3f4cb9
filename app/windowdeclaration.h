#pragma once

#include "form/declaration.h"

class TForm1;

// The declaration as the window's components hold it: taken from them in one place, and given back to
// them in one place.
Declaration takeDeclaration(const TForm1 &form);

// Gives every component the value the declaration holds for it. A component that already shows its
// value is left alone, so that its cursor, selection and undo steps stay; a masked field fits the text
// to its mask, and a date field keeps its time of day.
void applyDeclaration(TForm1 &form, const Declaration &declaration);
