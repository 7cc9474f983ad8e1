// SPDX-License-Identifier: MIT
// Keeps the main window's placement and its panes' docking layout in the store as they
// change: half a second after the window or a pane was last moved, resized, docked, shown or
// hidden, and at the end, each written only when it differs from what the store held when it
// was loaded or last written. A second window on the same store thus never writes back a
// layout it did not change.
#pragma once

#include <optional>

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QDockWidget;
class QMainWindow;

class CFrameStateKeeper : public QObject {
    Q_OBJECT

public:
    explicit CFrameStateKeeper(QMainWindow* pWindow);

    // What the store held when the window took its layout from it (none when nothing was
    // stored); from here on changes are watched.
    void Loaded(std::optional<QByteArray> placement, std::optional<QByteArray> docking);
    // A pane whose moves and docking count as changes.
    void Watch(QDockWidget* pPane);
    // Writes what changed; false when the store could not take it.
    bool KeepChanged();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void Changed();
    // A short try for the lock: a store another program holds is tried again later.
    void KeepOnTimer();

    QMainWindow* m_pWindow;
    std::optional<QByteArray> m_placement;
    std::optional<QByteArray> m_docking;
    bool m_bWatching = false;
    QTimer m_timer;
};
