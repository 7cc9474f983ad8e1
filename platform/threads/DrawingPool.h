// SPDX-License-Identifier: MIT
// The threads every picture is drawn on, one per core for the whole run: the windows' pictures
// in bands, the thumbnails, and the exports' strips and vectors all post their work here, so
// that drawing never takes more threads than there are cores and the user-interface thread
// never draws a curve. A free thread takes the first task of the most urgent kind that has
// one: the window's picture first, then thumbnails, then exports. The tasks are short (a band,
// a strip), so a picture the window waits for waits at most for the tasks already running; a
// task whose picture is no longer wanted returns at once.
#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CDrawingPool {
public:
    enum class EPriority {
        Window,     // a picture a window waits to show
        Background, // thumbnails, which may come after the pictures
        Export,     // a file being written, which may take its time
    };

    // The fewest rows a band or strip of a picture is cut into: each is drawn by walking the
    // curve over its box, and below this the walks cost more than the drawing they share out.
    static constexpr int kMinBandRows = 32;

    // The program's pool, one thread per core, made on first use and ended at exit.
    static CDrawingPool& Shared();

    // At least one thread.
    explicit CDrawingPool(int nThreads);
    // Runs what is still queued, then ends the threads.
    ~CDrawingPool();
    CDrawingPool(const CDrawingPool&) = delete;
    CDrawingPool& operator=(const CDrawingPool&) = delete;

    int ThreadCount() const { return int(m_threads.size()); }
    // Runs task on one of the threads.
    void Post(std::function<void()> task, EPriority priority = EPriority::Window);

private:
    void Work();

    std::mutex m_mutex; // the fields below
    std::condition_variable m_wake;
    // By priority, most urgent first.
    std::array<std::deque<std::function<void()>>, 3> m_tasks;
    bool m_bEnding = false;
    std::vector<std::thread> m_threads;
};
