// SPDX-License-Identifier: MIT
#include "qtplatform/QtBusyWait.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

// How often the nested loop asks whether the work has ended.
constexpr int kPollMilliseconds = 10;

} // namespace

void CQtBusyWait::BeginWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CQtBusyWait::EndWaitCursor() {
    QApplication::restoreOverrideCursor();
}

// The work is asked once up front, so work that has already ended returns true without starting a
// timer or a nested loop.
bool CQtBusyWait::Wait(const CWaitStep& waitStep, std::chrono::milliseconds limit) {
    if (waitStep(std::chrono::milliseconds(0))) {
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool bEnded = false;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollMilliseconds);
    // Every 10 ms the step is asked again with no wait; a limit of 0 still runs one tick, about 10
    // ms, before false is returned.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        bEnded = waitStep(std::chrono::milliseconds(0));
        if (bEnded || std::chrono::steady_clock::now() >= deadline) {
            loop.quit();
        }
    });
    poll.start();
    // ExcludeUserInputEvents lets paint and timer events through while keys and clicks wait until
    // the loop returns.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return bEnded;
}
