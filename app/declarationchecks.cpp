/*
 * Finds typing mistakes in the declaration's checked fields and keeps their marks current. The
 * constructor takes from the catalogue each field that has a rule. It connects each field's text
 * signal to textEdited, the private-individual box to refresh, the application's focus changes to
 * focusMoved, and the marks' signal on to marksChanged. Every check reads the declaration from the
 * form at that moment and judges it with checkField, against a context of birth date and tax
 * number. confirmPrinting refreshes the marks first, then lists problemsOf over all checked
 * values, followed by the page's problems.
 */
#include "app/declarationchecks.h"

#include "app/problembox.h"
#include "app/tform1.h"
#include "form/maskedit/tlmdmaskedit.h"
#include "form/taxcomputation.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

namespace {

// The date field always holds a date; while it shows its initial date, nobody has given one.
CheckContext contextOf(const Declaration &declaration)
{
    CheckContext context;
    const QDate birthDate = declaration.date(Field::BirthDate);
    // Built once from a default Declaration, so it holds the date a new form starts with.
    static const QDate initialBirthDate = Declaration().date(Field::BirthDate);
    // Without personal data, the birth date stays out of the context, even when one is shown.
    if (personalDataApplies(declaration) && birthDate != initialBirthDate)
        context.birthDate = birthDate;
    context.taxNumber = declaration.text(Field::TaxNumber);
    return context;
}

// A null widget counts as outside, so focus moving to or from nothing still counts as a move.
bool contains(const QWidget *outer, const QWidget *widget)
{
    return widget && (outer == widget || outer->isAncestorOf(widget));
}

} // namespace

DeclarationChecks::DeclarationChecks(const TForm1 &form)
    : m_form(form)
{
    for (const CatalogueRow &row : catalogue()) {
        // Fields with CheckRule::None are never watched, marked or listed.
        if (row.check.rule != CheckRule::None)
            m_fields.append({form.field(row.field), row.field, row.check});
    }
    m_birthDate = form.field(Field::BirthDate);

    for (const CheckedField &field : std::as_const(m_fields)) {
        const auto edited = [this, field] { textEdited(field); };
        // A field that is not a TLMDMaskEdit is taken to be a QLineEdit; the lambda holds its own
        // copy of the field entry.
        if (auto *masked = qobject_cast<TLMDMaskEdit *>(field.widget))
            connect(masked, &TLMDMaskEdit::textChanged, this, edited);
        else
            connect(qobject_cast<QLineEdit *>(field.widget), &QLineEdit::textChanged, this, edited);
    }
    connect(form.field<QCheckBox>(Field::PrivateIndividual), &QCheckBox::toggled, this, &DeclarationChecks::refresh);
    // Focus changes arrive for the whole application, so focusMoved itself decides which of them
    // matter.
    connect(qApp, &QApplication::focusChanged, this, &DeclarationChecks::focusMoved);
    connect(&m_marks, &FieldMarks::changed, this, &DeclarationChecks::marksChanged);
}

QList<CheckedValue> DeclarationChecks::values(const Declaration &declaration) const
{
    QList<CheckedValue> values;
    // The values keep catalogue order, which sets the order of the printed list of problems.
    for (const CheckedField &field : m_fields)
        values.append({componentName(field.field), field.check, declaration.text(field.field)});
    return values;
}

void DeclarationChecks::refresh()
{
    const Declaration declaration = m_form.declaration();
    const CheckContext current = contextOf(declaration);
    for (const CheckedField &field : std::as_const(m_fields)) {
        const CheckResult result = checkField(field.check.rule, declaration.text(field.field), current);
        // Only Invalid marks a field; Valid and Empty both clear its mark.
        if (result.verdict == Verdict::Invalid)
            m_marks.mark(field.widget, result.reason);
        else
            m_marks.unmark(field.widget);
    }
}

// Leaving a checked field, or the birth date that the tax identification number is held against,
// checks again; so does the private-individual check box.
void DeclarationChecks::focusMoved(QWidget *old, QWidget *now)
{
    // True only when focus leaves the watched widget for somewhere outside it; moving between its
    // own children does not count.
    const auto left = [old, now](const QWidget *watched) { return contains(watched, old) && !contains(watched, now); };
    if (left(m_birthDate)
        || std::any_of(m_fields.cbegin(), m_fields.cend(), [&left](const CheckedField &field) {
               return left(field.widget);
           }))
        refresh();
}

// While the user corrects a marked field the mark goes as soon as the value is valid or empty; a new
// mark waits until the field is left.
void DeclarationChecks::textEdited(const CheckedField &field)
{
    // Typing in an unmarked field never marks it; a new mark waits for focusMoved or refresh.
    if (!m_marks.isMarked(field.widget))
        return;
    const Declaration declaration = m_form.declaration();
    const Verdict verdict = checkField(field.check.rule, declaration.text(field.field), contextOf(declaration)).verdict;
    if (verdict == Verdict::Valid || verdict == Verdict::Empty)
        m_marks.unmark(field.widget);
}

bool DeclarationChecks::confirmPrinting(const QList<Problem> &pageProblems)
{
    // Refreshing first makes the red frames match the list the user is about to see.
    refresh();
    const Declaration declaration = m_form.declaration();
    const QList<Problem> problems = problemsOf(values(declaration), contextOf(declaration)) + pageProblems;
    if (problems.isEmpty())
        return true;
    QStringList lines;
    for (const Problem &problem : problems)
        lines.append(problem.line);
    if (askToPrintDespite(lines))
        return true;
    // The fields' problems come before the page's, so the focus goes to the first field in the
    // list.
    m_form.field<QWidget>(problems.first().name)->setFocus(Qt::OtherFocusReason);
    return false;
}
