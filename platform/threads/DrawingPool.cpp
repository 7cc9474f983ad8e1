// SPDX-License-Identifier: MIT
#include "platform/threads/DrawingPool.h"

#include <algorithm>
#include <utility>

CDrawingPool& CDrawingPool::Shared() {
    // hardware_concurrency may answer 0 when it cannot tell, so at least one thread. As a static
    // local, the pool is made on the first call and destroyed at exit.
    static CDrawingPool pool(int(std::max(1u, std::thread::hardware_concurrency())));
    return pool;
}

CDrawingPool::CDrawingPool(int nThreads) {
    // Each thread starts in Work at once; a count of zero or less still makes one thread.
    for (int i = 0; i < std::max(nThreads, 1); ++i) {
        m_threads.emplace_back([this] { Work(); });
    }
}

CDrawingPool::~CDrawingPool() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a worker between its check and its wait cannot miss the
        // notify.
        m_bEnding = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void CDrawingPool::Post(std::function<void()> task, EPriority priority) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks[std::size_t(priority)].push_back(std::move(task));
    }
    m_wake.notify_one();
}

void CDrawingPool::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            const auto queued = [this] {
                return std::find_if(m_tasks.begin(), m_tasks.end(),
                                    [](const auto& tasks) { return !tasks.empty(); });
            };
            m_wake.wait(lock, [&] { return m_bEnding || queued() != m_tasks.end(); });
            const auto tasks = queued();
            // A worker leaves only once all three queues are empty, so the destructor waits for
            // the backlog to run.
            if (tasks == m_tasks.end()) {
                return; // ending, and nothing left
            }
            task = std::move(tasks->front());
            tasks->pop_front();
        }
        // Runs outside the lock, so the other workers and Post are not held up by it.
        task();
    }
}
