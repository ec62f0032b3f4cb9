#pragma once

#include <QScrollArea>

// The window's client area: scrolls vertically, and sideways only where the window is narrower than the
// content (at a large scale on a small screen), each bar shown only while needed. The vertical bar's
// arrows move 8 pixels and a click in its track nine tenths of the visible height.
class FormScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int arrowStep = 8;

    explicit FormScrollArea(QWidget *parent = nullptr);

    // Scrolls by the least amount that shows the whole of the widget (or as much as fits).
    void showWidget(QWidget *widget);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void applyPageStep();
};
