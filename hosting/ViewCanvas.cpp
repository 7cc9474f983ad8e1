// SPDX-License-Identifier: MIT
#include "hosting/ViewCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QWheelEvent>

#include "hosting/ViewWindow.h"

namespace {

// A wheel notch, in the eighths of a degree Qt reports.
constexpr double kWheelNotch = 120.0;
// The arrow keys move the picture by this part of the window; with Shift by a pixel.
constexpr int kArrowSteps = 8;

} // namespace

CViewCanvas::CViewCanvas(CViewWindow* pWindow)
    : QWidget(pWindow)
    , m_pWindow(pWindow)
    , m_picture(this) {
    // Every pixel is painted from the image: no background fill beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click (and the wheel) gives the keyboard to the picture, for its zoom keys.
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool CViewCanvas::event(QEvent* pEvent) {
    // The right button draws a rubber band: its menu opens when it is let go without one.
    if (pEvent->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(pEvent)->reason() == QContextMenuEvent::Mouse) {
        pEvent->accept();
        return true;
    }
    return QWidget::event(pEvent);
}

void CViewCanvas::paintEvent(QPaintEvent* /*pEvent*/) {
    if (width() <= 0 || height() <= 0) {
        return;
    }
    // A window moved to a screen of another density draws for its new pixels.
    m_pWindow->SizeViewIfChanged();
    const CPictureFraming framing = m_pWindow->Framing();
    const QImage& image = m_picture.Picture(m_pWindow->GetView(), framing);
    QPainter painter(this);
    // While a newer picture is drawn, the one shown before, fitted to the new framing.
    const std::optional<CPictureFraming> shown = m_picture.ShownFraming();
    if (shown && *shown != framing && m_picture.ShowsSize(m_pWindow->ShownSize())) {
        DrawFittedPicture(painter, image, PreviewTransform(*shown, framing), rect());
    } else {
        DrawKeptPicture(painter, image, *this);
    }
}

void CViewCanvas::wheelEvent(QWheelEvent* pEvent) {
    // The wheel gives the picture the keyboard, as a click does: Home and the other picture
    // keys work at once after zooming.
    setFocus(Qt::MouseFocusReason);
    // A fine-grained wheel or a touchpad zooms by its part of a notch at once; Ctrl is finer.
    const double dNotches = pEvent->angleDelta().y() / kWheelNotch;
    const bool bFine = (pEvent->modifiers() & Qt::ControlModifier) != 0;
    if (dNotches != 0) {
        m_pWindow->ZoomBy(
            std::pow(bFine ? CViewWindow::kFineZoomStep : CViewWindow::kZoomStep, dNotches),
            pEvent->position());
    }
    pEvent->accept();
}

void CViewCanvas::keyPressEvent(QKeyEvent* pEvent) {
    const QPointF ptCentre = QRectF(m_pWindow->viewport()->rect()).center();
    const bool bShift = (pEvent->modifiers() & Qt::ShiftModifier) != 0;
    const QSize step = bShift ? QSize(1, 1) : m_pWindow->viewport()->size() / kArrowSteps;
    switch (pEvent->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        m_pWindow->ZoomBy(CViewWindow::kZoomStep, ptCentre);
        break;
    case Qt::Key_Minus:
        m_pWindow->ZoomBy(1.0 / CViewWindow::kZoomStep, ptCentre);
        break;
    case Qt::Key_Asterisk:
        m_pWindow->ZoomBy(CViewWindow::kFineZoomStep, ptCentre);
        break;
    case Qt::Key_Slash:
        m_pWindow->ZoomBy(1.0 / CViewWindow::kFineZoomStep, ptCentre);
        break;
    // An arrow shows what lies that way.
    case Qt::Key_Left:
        m_pWindow->PanBy(QPoint(step.width(), 0));
        break;
    case Qt::Key_Right:
        m_pWindow->PanBy(QPoint(-step.width(), 0));
        break;
    case Qt::Key_Up:
        m_pWindow->PanBy(QPoint(0, step.height()));
        break;
    case Qt::Key_Down:
        m_pWindow->PanBy(QPoint(0, -step.height()));
        break;
    default:
        QWidget::keyPressEvent(pEvent);
        return;
    }
    pEvent->accept();
}

void CViewCanvas::mousePressEvent(QMouseEvent* pEvent) {
    const QPoint pt = pEvent->position().toPoint();
    if (pEvent->button() == Qt::RightButton) {
        StartBand(pt, EDrag::RightButton);
    } else if (pEvent->button() == Qt::LeftButton &&
               (pEvent->modifiers() & Qt::ShiftModifier) != 0) {
        StartBand(pt, EDrag::Band);
    } else if (pEvent->button() == Qt::LeftButton) {
        m_drag = EDrag::Pan;
        m_ptDrag = pt;
        if (m_pWindow->GetZoom() > 1) {
            setCursor(Qt::ClosedHandCursor);
        }
    } else {
        QWidget::mousePressEvent(pEvent);
    }
}

void CViewCanvas::mouseMoveEvent(QMouseEvent* pEvent) {
    const QPoint pt = pEvent->position().toPoint();
    if (m_drag == EDrag::Pan) {
        m_pWindow->PanBy(pt - m_ptDrag);
        m_ptDrag = pt;
    } else if (m_drag != EDrag::None) {
        const QRect rcBand = BandTo(pt);
        m_pBand->setGeometry(rcBand);
        m_pBand->setVisible(rcBand.width() > kMinBand || rcBand.height() > kMinBand);
    }
}

void CViewCanvas::mouseReleaseEvent(QMouseEvent* pEvent) {
    const QPoint pt = pEvent->position().toPoint();
    if (m_drag == EDrag::Pan && pEvent->button() == Qt::LeftButton) {
        m_drag = EDrag::None;
        unsetCursor();
    } else if (m_drag == EDrag::Band && pEvent->button() == Qt::LeftButton) {
        EndBand(pt);
    } else if (m_drag == EDrag::RightButton && pEvent->button() == Qt::RightButton) {
        const QRect rcBand = BandTo(pt);
        if (rcBand.width() > kMinBand || rcBand.height() > kMinBand) {
            EndBand(pt);
        } else {
            m_drag = EDrag::None;
            m_pBand->hide();
            ShowContextMenu(pEvent->globalPosition().toPoint());
        }
    }
}

void CViewCanvas::mouseDoubleClickEvent(QMouseEvent* pEvent) {
    if (pEvent->button() == Qt::LeftButton) {
        m_pWindow->Fit();
    }
}

void CViewCanvas::StartBand(QPoint pt, EDrag drag) {
    m_drag = drag;
    m_ptDrag = pt;
    if (m_pBand == nullptr) {
        m_pBand = new QRubberBand(QRubberBand::Rectangle, this);
        m_pBand->setObjectName(QStringLiteral("ZoomBand"));
    }
    m_pBand->setGeometry(QRect(pt, QSize()));
    m_pBand->hide();
}

QRect CViewCanvas::BandTo(QPoint pt) const {
    return QRect(QPoint(std::min(pt.x(), m_ptDrag.x()), std::min(pt.y(), m_ptDrag.y())),
                 QSize(std::abs(pt.x() - m_ptDrag.x()), std::abs(pt.y() - m_ptDrag.y())));
}

void CViewCanvas::EndBand(QPoint pt) {
    m_drag = EDrag::None;
    m_pBand->hide();
    const QRect rcBand = BandTo(pt);
    // A click, or a line without height or width, frames nothing.
    if (rcBand.width() > kMinBand && rcBand.height() > kMinBand) {
        m_pWindow->ZoomToRect(QRectF(rcBand));
    }
}

void CViewCanvas::ShowContextMenu(QPoint ptGlobal) {
    if (actions().isEmpty()) {
        return;
    }
    QMenu::exec(actions(), ptGlobal, nullptr, this);
}
