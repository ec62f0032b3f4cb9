#include "print/preview/cups/printsystemthread.h"

#include "print/preview/waitcursor.h"

#include <QEventLoop>
#include <QMutex>
#include <QSemaphore>

#include <exception>

// The windows' side of one task: their events run until the task is over, all but the user's input,
// which waits (the window system counts a request to close a window as input). A question of the task
// is answered between two runs of the events, not inside one, so that a dialog it opens takes input.
class PrintSystemThread::Wait
{
public:
    // On the print system's thread.
    void ask(const std::function<void()> &question)
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_question = &question;
        }
        QMetaObject::invokeMethod(&m_events, &QEventLoop::quit, Qt::QueuedConnection);
        m_answered.acquire();
    }

    // On the print system's thread, as the task ends.
    void finish()
    {
        QMetaObject::invokeMethod(&m_events, &QEventLoop::quit, Qt::QueuedConnection);
        m_finished.release();
    }

    // On the windows' thread, until the task is over. Their events also end when the program is told
    // to quit; the task still holds what it was given then, so the wait goes on.
    void run()
    {
        const WaitCursor busy;
        for (;;) {
            m_events.exec(QEventLoop::ExcludeUserInputEvents);
            answerQuestion();
            if (m_finished.tryAcquire(1, 10))
                return;
        }
    }

private:
    void answerQuestion()
    {
        const std::function<void()> *question = nullptr;
        {
            const QMutexLocker lock(&m_mutex);
            question = std::exchange(m_question, nullptr);
        }
        if (!question)
            return;
        (*question)();
        m_answered.release();
    }

    QEventLoop m_events;
    QMutex m_mutex;
    const std::function<void()> *m_question = nullptr;
    QSemaphore m_answered;
    QSemaphore m_finished;
};

PrintSystemThread::PrintSystemThread()
{
    m_thread.setObjectName(QStringLiteral("print system"));
}

PrintSystemThread::~PrintSystemThread()
{
    if (!m_context)
        return;
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}

void PrintSystemThread::run(const std::function<void()> &task)
{
    // Started with the first task, so that a program that never prints never starts it.
    if (!m_context) {
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        m_thread.start();
    }
    Wait wait;
    Wait *const outerWait = std::exchange(m_currentWait, &wait);
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        m_context,
        [&] {
            try {
                task();
            } catch (...) {
                failure = std::current_exception();
            }
            wait.finish();
        },
        Qt::QueuedConnection);
    wait.run();
    m_currentWait = outerWait;
    if (failure)
        std::rethrow_exception(failure);
}

void PrintSystemThread::askTheWindows(const std::function<void()> &question)
{
    // The thread runs only the tasks of run(), so a wait is current there.
    m_currentWait->ask(question);
}
