// SPDX-License-Identifier: MIT
// The widget a view window shows its picture on, inside the scrolled area: it paints the kept
// picture (while a new one is drawn, the one before scaled to the new framing, so that a zoom
// answers within the frame), and turns the wheel, the keys, a drag, a rubber band and a double
// click into zooming and panning.
#pragma once

#include <QPoint>
#include <QWidget>

#include "hosting/KeptPicture.h"

class CViewWindow;
class QRubberBand;

class CViewCanvas : public QWidget {
public:
    explicit CViewCanvas(CViewWindow* pWindow);

    CKeptPicture& KeptPicture() { return m_picture; }

    // The rubber band is a drag of more than this many pixels each way; less with the right
    // button is a click, which opens the context menu.
    static constexpr int kMinBand = 4;

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;

private:
    enum class EDrag { None, Pan, Band, RightButton };

    void StartBand(QPoint pt, EDrag drag);
    // The band's rectangle from where it started to pt.
    QRect BandTo(QPoint pt) const;
    void EndBand(QPoint pt);
    void ShowContextMenu(QPoint ptGlobal);

    CViewWindow* m_pWindow;
    CKeptPicture m_picture;
    EDrag m_drag = EDrag::None;
    QPoint m_ptDrag;
    QRubberBand* m_pBand = nullptr;
};
