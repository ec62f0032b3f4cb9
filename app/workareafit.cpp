#include "app/workareafit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Wayland tells a window neither where it stands nor what part of the screen the panels leave free: a
// screen's available geometry is the whole screen there, and a window sized to it reaches under the
// panels and past the screen's edge.
bool workAreaIsReported()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

WorkAreaFit::WorkAreaFit(QWidget *window)
    : QObject(window), m_window(window)
{
    m_window->installEventFilter(this);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen *screen) {
        watchWorkArea(screen);
        workAreaChanged();
    });
    watchWorkArea(QGuiApplication::primaryScreen());
}

void WorkAreaFit::fit()
{
    m_fitQueued = false;
    if (!workAreaIsReported()) {
        fillWorkAreaByMaximizing();
        return;
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect workArea = screen->availableGeometry();
    QWindow *window = m_window->windowHandle();
    if (!window) {
        // The frame is unknown until the window manager has framed the shown window. Placed by its
        // frame's corner, the window shows its title bar from the start, and the fit that follows
        // only shrinks it: nothing on it moves.
        m_window->resize(workArea.size());
        m_window->move(workArea.topLeft());
        return;
    }
    // Asked of the window system each time: the widget's own record of its frame is renewed only when
    // the window moves or is resized, and the window manager may report the frame without either.
    const QRect target = workArea.marginsRemoved(window->frameMargins());
    if (m_window->geometry() == target) {
        m_unansweredFits = 0;
        return;
    }
    if (!mayAskForAnotherFit())
        return;
    m_window->setGeometry(target);
}

// Where only the compositor knows the work area, a maximised window is the one that fills it.
void WorkAreaFit::fillWorkAreaByMaximizing()
{
    if (m_window->windowState() & Qt::WindowMaximized) {
        m_unansweredFits = 0;
        return;
    }
    if (!m_window->windowHandle() || mayAskForAnotherFit())
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
}

// A window system that insists on other bounds (a tiling one, say) would otherwise be asked again after
// every answer, for ever.
bool WorkAreaFit::mayAskForAnotherFit()
{
    constexpr int maxUnansweredFits = 3;
    if (m_unansweredFits >= maxUnansweredFits)
        return false;
    ++m_unansweredFits;
    return true;
}

void WorkAreaFit::workAreaChanged()
{
    m_unansweredFits = 0;
    fit();
}

// A new primary screen brings its own work area, whose changes the window follows from then on.
void WorkAreaFit::watchWorkArea(QScreen *screen)
{
    if (screen)
        connect(screen, &QScreen::availableGeometryChanged, this, &WorkAreaFit::workAreaChanged, Qt::UniqueConnection);
}

void WorkAreaFit::queueFit()
{
    // Fitted again whenever the bounds are set, once the window system has finished moving it.
    if (m_fitQueued || !m_window->isVisible())
        return;
    m_fitQueued = true;
    QTimer::singleShot(0, this, &WorkAreaFit::fit);
}

bool WorkAreaFit::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The frame's size is known only once the window system shows the window, and by its first
        // expose the window manager has framed it.
        if (watched == m_window && m_window->windowHandle())
            m_window->windowHandle()->installEventFilter(this);
        queueFit();
        break;
    case QEvent::Expose:
    case QEvent::Move:
    case QEvent::Resize:
    // A window restored from maximised may keep its size, and then it is not resized.
    case QEvent::WindowStateChange:
        queueFit();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
