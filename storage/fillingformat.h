#pragma once

#include "form/declaration.h"

#include <QString>
#include <QStringList>

// The plaintext of a saved filling: the marker line, then one line "name_value" per saved field whose
// value is not empty, in component order; each further line of a multi-line value follows as a
// continuation line "$name_line". Every line ends in CR LF. The check box comes last, after the 38
// fields, as "CheckBox1_0" or "CheckBox1_1": a reader that knows only the fields finds a check box
// there and sets nothing, and a filling without that line leaves the box as it is.
namespace fillingformat {

// The first line of every plaintext; finding it tells the loader that the password was right.
QString markerLine();

// Whether the saved filling holds the value of a component of this kind.
bool isSavedKind(ComponentKind kind);

// How a saved field's value travels as text: dates as date text with a four-digit year, option indexes
// in decimal, the check box as 1 (checked) or 0.
QString valueText(ComponentKind kind, const FieldValue &value);

// The plaintext lines of the declaration, marker line first.
QStringList plaintextLines(const Declaration &declaration);

// The lines joined with CR LF after each, the last one included.
QString joinLines(const QStringList &lines);

// The text split at each CR LF; the CR LF after the last line does not start another line.
QStringList splitLines(const QString &text);

// The declaration with the values that the field lines (the plaintext lines after the marker line)
// give it; what no line names keeps its value. Every "$" is dropped from a line; a line without "_"
// continues the field named last; names match without regard to letter case; lines naming no field
// are skipped. A field named on several lines keeps the value of its last one. Converts every value
// before returning, so a failure ("'%s' is not a valid date", "'%s' is not a valid integer value",
// "Failed to set calendar date or time") leaves nothing half-loaded.
Declaration loadedDeclaration(const QStringList &fieldLines, Declaration base);

} // namespace fillingformat
