/*
 * Moves the declaration between the window's components and a Declaration value. Both directions
 * walk the catalogue() rows that carry a field, find each row's component in the form by the row's
 * name, and pick the getter or setter by the row's kind. A row of any kind not listed is read and
 * written as a QLabel's text. Writing reads each component first and sets only those whose shown
 * value differs.
 */
#include "app/windowdeclaration.h"

#include "app/tform1.h"
#include "form/contentbuilder.h"
#include "form/maskedit/tlmdmaskedit.h"
#include "form/numedit/tpbnumedit.h"
#include "form/widgets/tdatetimepicker.h"
#include "form/widgets/tedit.h"
#include "form/widgets/tlmdradiogroup.h"

#include <QCheckBox>
#include <QLabel>

namespace {

// Fills only the FieldValue member that the row's kind uses; the other members stay as a default
// FieldValue holds them, so reads of two components showing the same thing compare equal.
FieldValue shownValue(const CatalogueRow &row, QObject *component)
{
    FieldValue value;
    switch (row.kind) {
    case ComponentKind::TEdit:
        value.text = qobject_cast<TEdit *>(component)->text();
        break;
    case ComponentKind::TPBNumEdit:
        value.text = qobject_cast<TPBNumEdit *>(component)->text();
        break;
    case ComponentKind::TLMDMaskEdit:
        value.text = qobject_cast<TLMDMaskEdit *>(component)->text();
        break;
    case ComponentKind::TDateTimePicker:
        value.date = qobject_cast<TDateTimePicker *>(component)->date();
        break;
    case ComponentKind::TLMDRadioGroup:
        value.optionIndex = qobject_cast<TLMDRadioGroup *>(component)->itemIndex();
        break;
    case ComponentKind::TCheckBox:
        value.checked = qobject_cast<QCheckBox *>(component)->isChecked();
        break;
    default:
        value.text = qobject_cast<QLabel *>(component)->text();
        break;
    }
    return value;
}

// The writing counterpart of shownValue, pairing the same kinds with the same members; a text kind
// is given value.text whatever the other members hold.
void show(const CatalogueRow &row, QObject *component, const FieldValue &value)
{
    switch (row.kind) {
    case ComponentKind::TEdit:
        qobject_cast<TEdit *>(component)->setText(value.text);
        break;
    case ComponentKind::TPBNumEdit:
        qobject_cast<TPBNumEdit *>(component)->setText(value.text);
        break;
    case ComponentKind::TLMDMaskEdit:
        qobject_cast<TLMDMaskEdit *>(component)->setText(value.text);
        break;
    case ComponentKind::TDateTimePicker:
        qobject_cast<TDateTimePicker *>(component)->setDate(value.date);
        break;
    case ComponentKind::TLMDRadioGroup:
        qobject_cast<TLMDRadioGroup *>(component)->setItemIndex(value.optionIndex);
        break;
    case ComponentKind::TCheckBox:
        qobject_cast<QCheckBox *>(component)->setChecked(value.checked);
        break;
    default: {
        // A computed result is renamed with its new value for screen readers.
        auto *result = qobject_cast<QLabel *>(component);
        result->setText(value.text);
        nameComputedResult(result);
        break;
    }
    }
}

} // namespace

Declaration takeDeclaration(const TForm1 &form)
{
    Declaration declaration;
    for (const CatalogueRow &row : catalogue()) {
        if (row.field != Field::None)
            declaration.value(row.field) = shownValue(row, form.component(QString::fromLatin1(row.name)));
    }
    return declaration;
}

void applyDeclaration(TForm1 &form, const Declaration &declaration)
{
    for (const CatalogueRow &row : catalogue()) {
        if (row.field == Field::None)
            continue;
        QObject *component = form.component(QString::fromLatin1(row.name));
        const FieldValue &value = declaration.value(row.field);
        // The comparison is with what the component shows now, not with what was last applied, so
        // a value typed since then is also put back.
        if (shownValue(row, component) != value)
            show(row, component, value);
    }
}
