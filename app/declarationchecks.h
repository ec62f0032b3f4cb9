#pragma once

#include "app/fieldmarks.h"
#include "form/catalogue.h"
#include "form/checks/fieldcheck.h"

#include <QList>
#include <QObject>

class Declaration;
class QWidget;
class TForm1;

// Looks for typing mistakes in the fields that the catalogue links to a rule. A field left with a
// value that breaks its rule is marked, and the mark goes once the value is valid or empty; before
// printing, the problems are listed and the user chooses to fix them or to print all the same.
// Nothing typed is ever refused or changed.
class DeclarationChecks : public QObject
{
    Q_OBJECT

public:
    explicit DeclarationChecks(const TForm1 &form);

    // Marks every checked field whose value breaks its rule and clears the others.
    void refresh();

    // Before the print command: true when nothing looks wrong or the user prints all the same; false
    // when the user chose to fix, with the focus then in the first field in question. The page's
    // problems (texts it cannot hold) are listed after the fields' own.
    bool confirmPrinting(const QList<Problem> &pageProblems);

    bool isMarked(QWidget *field) const { return m_marks.isMarked(field); }
    // Why the field is marked; empty when it is not.
    QString markReason(QWidget *field) const { return m_marks.reason(field); }

Q_SIGNALS:
    void marksChanged();

private:
    struct CheckedField
    {
        QWidget *widget;
        Field field;
        FieldCheck check;
    };

    QList<CheckedValue> values(const Declaration &declaration) const;
    void focusMoved(QWidget *old, QWidget *now);
    void textEdited(const CheckedField &field);

    const TForm1 &m_form;
    QList<CheckedField> m_fields;
    QWidget *m_birthDate = nullptr;
    FieldMarks m_marks;
};
