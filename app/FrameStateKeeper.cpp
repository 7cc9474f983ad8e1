// SPDX-License-Identifier: MIT
#include "app/FrameStateKeeper.h"

#include <cstdint>
#include <vector>

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>

#include "hosting/ViewWindow.h"
#include "platform/registry/RegistryBatch.h"
#include "settings/ProgramSettings.h"

namespace {

// How long a write made while the program runs waits for another program's lock.
constexpr int kKeepLockWaitMs = 50;

CLayoutBytes ToLayoutBytes(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            reinterpret_cast<const std::uint8_t*>(data.constData()) + data.size()};
}

// Moves, resizes, state changes and showing or hiding, on the window or a watched pane.
bool IsLayoutEvent(QEvent::Type type) {
    return type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange ||
           type == QEvent::Show || type == QEvent::Hide;
}

} // namespace

CFrameStateKeeper::CFrameStateKeeper(QMainWindow* pWindow)
    : QObject(pWindow)
    , m_pWindow(pWindow) {
    // Single-shot and restarted by each change, so a burst of changes leads to one write after the
    // last.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CFrameStateKeeper::KeepOnTimer);
}

// The loaded bytes are the baseline that later state is compared with. The event filter is
// installed on the window only on the first call.
void CFrameStateKeeper::Loaded(std::optional<QByteArray> placement,
                               std::optional<QByteArray> docking) {
    m_placement = std::move(placement);
    m_docking = std::move(docking);
    if (!m_bWatching) {
        m_bWatching = true;
        m_pWindow->installEventFilter(this);
    }
}

void CFrameStateKeeper::Watch(QDockWidget* pPane) {
    pPane->installEventFilter(this);
    // These signals call Changed directly, without the m_bWatching check the event filter makes.
    connect(pPane, &QDockWidget::topLevelChanged, this, &CFrameStateKeeper::Changed);
    connect(pPane, &QDockWidget::dockLocationChanged, this, &CFrameStateKeeper::Changed);
}

bool CFrameStateKeeper::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (m_bWatching && IsLayoutEvent(pEvent->type())) {
        Changed();
    }
    // Only observes: the event is always passed on.
    return QObject::eventFilter(pWatched, pEvent);
}

void CFrameStateKeeper::Changed() {
    m_timer.start(CViewWindow::kKeepDelayMs);
}

bool CFrameStateKeeper::KeepChanged() {
    const QByteArray placement = m_pWindow->saveGeometry();
    const QByteArray docking = m_pWindow->saveState();
    bool bKept = true;
    // Writes only what differs from the last kept bytes. The baseline moves only on success, so a
    // failed part is written again next time.
    if (placement != m_placement) {
        if (WriteWindowPlacement(ToLayoutBytes(placement))) {
            m_placement = placement;
        } else {
            bKept = false;
        }
    }
    if (docking != m_docking) {
        if (WriteDockingState(ToLayoutBytes(docking))) {
            m_docking = docking;
        } else {
            bKept = false;
        }
    }
    return bKept;
}

void CFrameStateKeeper::KeepOnTimer() {
    CRegistryBatch batch(kKeepLockWaitMs);
    // If another program holds the lock past kKeepLockWaitMs, or either write fails, the keep is
    // tried again after kKeepRetryMs.
    if (batch.Status() == ERROR_SHARING_VIOLATION || !KeepChanged()) {
        m_timer.start(CViewWindow::kKeepRetryMs);
    }
}
