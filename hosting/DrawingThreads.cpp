// SPDX-License-Identifier: MIT
#include "hosting/DrawingThreads.h"

#include <algorithm>
#include <utility>

CDrawingThreads& CDrawingThreads::Shared() {
    // Made once, on the first call; hardware_concurrency may report 0, hence at least one thread.
    static CDrawingThreads threads(int(std::max(1u, std::thread::hardware_concurrency())));
    return threads;
}

CDrawingThreads::CDrawingThreads(int nThreads) {
    for (int i = 0; i < std::max(nThreads, 1); ++i) {
        // Each thread runs Work on this object, which the destructor joins before the object goes.
        m_threads.emplace_back([this] { Work(); });
    }
}

CDrawingThreads::~CDrawingThreads() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock so that no worker checks the queues and then misses the wake.
        m_bEnding = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void CDrawingThreads::Post(std::function<void()> task, EPriority priority) {
    {
        std::lock_guard lock(m_mutex);
        (priority == EPriority::Window ? m_windowTasks : m_backgroundTasks)
            .push_back(std::move(task));
    }
    m_wake.notify_one();
}

void CDrawingThreads::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] {
                return m_bEnding || !m_windowTasks.empty() || !m_backgroundTasks.empty();
            });
            // Background tasks are taken only while no window task waits.
            std::deque<std::function<void()>>& tasks =
                !m_windowTasks.empty() ? m_windowTasks : m_backgroundTasks;
            // Both queues are empty here only when ending, so the threads end once every queued
            // task has run.
            if (tasks.empty()) {
                return; // ending, and nothing left
            }
            task = std::move(tasks.front());
            tasks.pop_front();
        }
        // Run outside the lock, so other threads take tasks meanwhile.
        task();
    }
}
