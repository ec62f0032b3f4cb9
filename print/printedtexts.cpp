/*
 * Checks each template box whose whole text is one bracketed free-text variable. The variable's
 * value goes into a copy of the box, and printsWhole tells whether it fits. Each value that does
 * not fit becomes a problem naming the field's component, with the free text's caption in its
 * message. Boxes with other texts, and values that cannot be worked out, are passed over.
 */
#include "print/printedtexts.h"

#include "common/exception.h"
#include "print/pagepainter.h"
#include "print/pagevariables.h"
#include "print/report.h"

#include <optional>

namespace {

// The variable a box prints when its whole text is one bracketed name.
std::optional<QString> soleVariable(const TfrxView &box)
{
    // Only memo boxes count: "[Name]" qualifies, "Dear [Name]" does not.
    if (box.kind != TfrxObjectKind::Memo || !box.text.startsWith(u'[') || !box.text.endsWith(u']'))
        return std::nullopt;
    const QString name = box.text.mid(1, box.text.size() - 2);
    // "[A] [B]" starts and ends with brackets but holds two names, so inner brackets rule it out.
    if (name.contains(u'[') || name.contains(u']'))
        return std::nullopt;
    return name;
}

std::optional<QString> printedValue(const PageVariables &variables, const QString &variableName)
{
    try {
        return variables.answer(variableName);
    } catch (const Exception &) {
        return std::nullopt;
    }
}

} // namespace

QList<Problem> textsCutOffOnThePage(const PageVariables &variables, const TfrxReport &report)
{
    QList<Problem> problems;
    for (const TfrxView &box : report.pageTemplate().objects) {
        const std::optional<QString> variable = soleVariable(box);
        const std::optional<FreeTextVariable> freeText = variable ? freeTextVariable(*variable) : std::nullopt;
        const std::optional<QString> value = freeText ? printedValue(variables, *variable) : std::nullopt;
        if (!value)
            continue;
        // A copy, so the template's own box keeps its bracketed text.
        TfrxView printed = box;
        printed.text = *value;
        if (printsWhole(printed))
            continue;
        const QString line = freeText->caption + QStringLiteral(": nem fér el a nyomtatványon, a vége lemarad.");
        problems.append({componentName(freeText->field), line});
    }
    return problems;
}
