#include "app/formscrollarea.h"

#include <QScrollBar>

FormScrollArea::FormScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    verticalScrollBar()->setSingleStep(arrowStep);
}

// The base class resets the page step to the visible height whenever it lays itself out.
bool FormScrollArea::event(QEvent *event)
{
    const bool handled = QScrollArea::event(event);
    applyPageStep();
    return handled;
}

bool FormScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    const bool filtered = QScrollArea::eventFilter(watched, event);
    applyPageStep();
    return filtered;
}

void FormScrollArea::applyPageStep()
{
    verticalScrollBar()->setPageStep(viewport()->height() * 9 / 10);
}

namespace {

// The least scrolling that brings the span from `start` to `end` into the view of that length, or as
// much of it as fits from its start.
void bringIntoView(QScrollBar *bar, int start, int end, int viewLength)
{
    if (start < bar->value())
        bar->setValue(start);
    else if (end > bar->value() + viewLength)
        bar->setValue(qMin(start, end - viewLength));
}

// Sideways the same, but a widget wider than the view only needs its left edge in view, where its text
// starts: the view stays put where it shows that edge already, as it does at start in section I.
void bringIntoViewSideways(QScrollBar *bar, int left, int right, int viewWidth)
{
    const bool wider = right - left > viewWidth;
    const bool leftEdgeShown = left >= bar->value() && left < bar->value() + viewWidth;
    if (!wider || !leftEdgeShown)
        bringIntoView(bar, left, right, viewWidth);
}

} // namespace

void FormScrollArea::showWidget(QWidget *widget)
{
    if (!widget || !this->widget() || !this->widget()->isAncestorOf(widget))
        return;
    const QRect shown(widget->mapTo(this->widget(), QPoint(0, 0)), widget->size());
    bringIntoView(verticalScrollBar(), shown.top(), shown.top() + shown.height(), viewport()->height());
    bringIntoViewSideways(horizontalScrollBar(), shown.left(), shown.left() + shown.width(), viewport()->width());
}

// The window shows the field the focus moves to as it shows any other (showWidget); the base class would
// then scroll once more, to keep a margin of 50 pixels around the text cursor.
bool FormScrollArea::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}
