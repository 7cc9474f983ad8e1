// SPDX-License-Identifier: MIT
// The threads the windows' pictures are drawn on, one per core for the whole run, so that the
// user-interface thread never draws a curve and every core draws a picture. Tasks are taken
// in the order they came, the windows' pictures before the thumbnails; a task whose picture
// is no longer wanted returns at once, so nothing else is ever taken out of the queue.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CDrawingThreads {
public:
    enum class EPriority {
        Window,    // a picture a window waits to show
        Background // thumbnails, which may come after the pictures
    };

    // The program's threads, one per core, made on first use and ended at exit.
    static CDrawingThreads& Shared();

    // At least one thread.
    explicit CDrawingThreads(int nThreads);
    // Runs what is still queued, then ends the threads.
    ~CDrawingThreads();
    CDrawingThreads(const CDrawingThreads&) = delete;
    CDrawingThreads& operator=(const CDrawingThreads&) = delete;

    int ThreadCount() const { return int(m_threads.size()); }
    // Runs task on one of the threads.
    void Post(std::function<void()> task, EPriority priority = EPriority::Window);

private:
    void Work();

    std::mutex m_mutex; // the fields below
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_windowTasks;
    std::deque<std::function<void()>> m_backgroundTasks;
    bool m_bEnding = false;
    std::vector<std::thread> m_threads;
};
