/*
 * Turns a declaration into the plaintext lines of a saved filling and back. plaintextLines walks
 * the catalogue and writes each saved field's valueText as lines tied to the field's name, and
 * joinLines ends every line with CR LF. splitLines undoes joinLines. loadedDeclaration then
 * matches each field line to a catalogue row and converts the value by component kind in load. It
 * writes onto a by-value copy of the base declaration, so a conversion that throws leaves the
 * caller's declaration as it was.
 */
#include "storage/fillingformat.h"

#include "common/exception.h"
#include "common/integertext.h"
#include "common/regionalsettings.h"
#include "storage/saveddate.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {

const QChar nameSeparator = u'_';
const QChar continuationMark = u'$';
const QString lineEnd = QStringLiteral("\r\n");

// A value may hold line breaks of any convention; each further line is saved on a line of its own.
QStringList valueLines(const QString &value)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return value.split(lineBreak);
}

// Every line of a value is tied to its own field: an empty first line or a "_" in a further line must not
// let that line be read as another field's.
void appendFieldLines(QStringList &lines, const CatalogueRow &row, const FieldValue &value)
{
    const QString name = QString::fromLatin1(row.name);
    const QStringList parts = valueLines(fillingformat::valueText(row.kind, value));
    for (qsizetype index = 0; index < parts.size(); ++index) {
        // Empty lines write nothing, so an empty value leaves no line and a load keeps the base's
        // value for that field.
        if (parts.at(index).isEmpty())
            continue;
        // A value "a\nb" of field X is written as "X_a" then "$X_b".
        const QString prefix = index == 0 ? QString() : QString(continuationMark);
        lines.append(prefix + name + nameSeparator + parts.at(index));
    }
}

QDate loadedDate(const QString &value)
{
    // Read with the same regional short date format that valueText writes with.
    const QDate date = saveddate::parseDateText(value, Regional::settings().shortDateFormat);
    if (date < earliestFieldDate() || date > latestFieldDate())
        throw Exception(QStringLiteral("Failed to set calendar date or time"));
    return date;
}

// An index below the first option clears the selection; one beyond the last selects the last.
int loadedOptionIndex(const CatalogueRow &row, const QString &value)
{
    // With three captions lastOption is 2: "5" loads as 2, "-4" as -1.
    const int lastOption = int(optionCaptions(row).size()) - 1;
    return std::clamp(parseIntegerText(value), -1, lastOption);
}

// Writes what a line gives the field; false when the line sets nothing.
bool load(FieldValue &field, const CatalogueRow &row, const QString &value)
{
    switch (row.kind) {
    case ComponentKind::TEdit:
    case ComponentKind::TPBNumEdit:
    case ComponentKind::TLMDMaskEdit:
        field.text = value;
        return true;
    case ComponentKind::TDateTimePicker:
        field.date = loadedDate(value);
        return true;
    case ComponentKind::TLMDRadioGroup:
        // An empty value leaves the group's index as it was.
        if (value.isEmpty())
            return false;
        field.optionIndex = loadedOptionIndex(row, value);
        return true;
    case ComponentKind::TCheckBox:
        if (value.isEmpty())
            return false;
        // Any nonzero integer checks the box: "2" loads as checked.
        field.checked = parseIntegerText(value) != 0;
        return true;
    default:
        return false;
    }
}

} // namespace

namespace fillingformat {

QString markerLine()
{
    return QStringLiteral("kőfaragók");
}

bool isSavedKind(ComponentKind kind)
{
    return kind == ComponentKind::TEdit || kind == ComponentKind::TPBNumEdit || kind == ComponentKind::TLMDMaskEdit
           || kind == ComponentKind::TDateTimePicker || kind == ComponentKind::TLMDRadioGroup
           || kind == ComponentKind::TCheckBox;
}

QString valueText(ComponentKind kind, const FieldValue &value)
{
    if (kind == ComponentKind::TDateTimePicker)
        return saveddate::dateText(value.date, Regional::settings().shortDateFormat);
    if (kind == ComponentKind::TLMDRadioGroup)
        return QString::number(value.optionIndex);
    if (kind == ComponentKind::TCheckBox)
        return value.checked ? QStringLiteral("1") : QStringLiteral("0");
    return value.text;
}

QStringList plaintextLines(const Declaration &declaration)
{
    QStringList lines{markerLine()};
    for (const CatalogueRow &row : catalogue()) {
        // Rows without a field, or of a kind not saved, write nothing.
        if (row.field != Field::None && isSavedKind(row.kind))
            appendFieldLines(lines, row, declaration.value(row.field));
    }
    return lines;
}

QString joinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + lineEnd;
    return text;
}

QStringList splitLines(const QString &text)
{
    QStringList lines = text.split(lineEnd);
    // "a\r\nb\r\n" splits into a, b and a trailing empty part, which is dropped; empty text yields
    // one empty part, also dropped.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

Declaration loadedDeclaration(const QStringList &fieldLines, Declaration base)
{
    QString rememberedName;
    for (QString line : fieldLines) {
        // Every "$" is removed, not just the leading mark: "$X_a$b" becomes "X_ab".
        line.remove(continuationMark);
        if (!line.contains(nameSeparator)) {
            // Before any named line there is no field to continue, so the line is ignored.
            if (rememberedName.isEmpty())
                continue;
            // After "X_a", a line "b" becomes "X_b", and like any repeated name it replaces the
            // value loaded before.
            line = rememberedName + nameSeparator + line;
        }
        // The first "_" ends the name, so the value itself may hold underscores.
        const qsizetype separator = line.indexOf(nameSeparator);
        const CatalogueRow *row = findCatalogueRow(line.left(separator));
        if (!row)
            continue;
        if (row->field != Field::None)
            load(base.value(row->field), *row, line.mid(separator + 1));
        // A row without a field is remembered too, so the unnamed lines after it resolve to that
        // row and load nothing.
        rememberedName = QString::fromLatin1(row->name);
    }
    return base;
}

} // namespace fillingformat
