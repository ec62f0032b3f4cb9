#pragma once

#include <QThread>

#include <functional>
#include <optional>
#include <utility>

// Runs the tasks that ask the print system on a thread kept for them, one at a time, and returns when
// each is done. A request can take seconds (a network printer's first use sets up its queue) or, to a
// print server that does not answer, up to its patience. The windows keep painting and answering the
// window manager meanwhile, under the busy cursor: a desktop offers to end a program whose windows do
// not answer for a few seconds, and ending it would lose the filling. They take no input while they
// wait. CUPS keeps its connection, its user and its question for a password per thread, so every
// request goes through this one thread.
class PrintSystemThread
{
public:
    PrintSystemThread();
    ~PrintSystemThread();
    PrintSystemThread(const PrintSystemThread &) = delete;
    PrintSystemThread &operator=(const PrintSystemThread &) = delete;

    // Runs task on the thread, from the windows' thread. An exception of the task is thrown again here.
    void run(const std::function<void()> &task);

    template<typename Task>
    auto ask(Task &&task)
    {
        std::optional<decltype(task())> result;
        run([&] { result.emplace(task()); });
        return std::move(*result);
    }

    // From a task: has the windows' thread run question, such as a dialog, and returns once it has.
    void askTheWindows(const std::function<void()> &question);

private:
    class Wait;

    QThread m_thread;
    QObject *m_context = nullptr; // lives on m_thread, which runs the tasks
    Wait *m_currentWait = nullptr;
};
