#pragma once

#include <QObject>

class QScreen;
class QWidget;

// Keeps a top-level window filling the work area of the primary screen, frame included: fitted when it
// is shown, again whenever its bounds are set (once the window system has finished moving it), and
// whenever the work area or the primary screen changes.
class WorkAreaFit : public QObject
{
    Q_OBJECT

public:
    explicit WorkAreaFit(QWidget *window);

    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillWorkAreaByMaximizing();
    bool mayAskForAnotherFit();
    void workAreaChanged();
    void watchWorkArea(QScreen *screen);
    void queueFit();

    QWidget *m_window;
    bool m_fitQueued = false;
    int m_unansweredFits = 0;
};
