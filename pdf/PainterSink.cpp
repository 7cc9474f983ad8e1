// SPDX-License-Identifier: MIT
#include "pdf/PainterSink.h"

#include <algorithm>
#include <utility>

#include <QPaintDevice>

namespace {

// Strokes gathered into one path before it is drawn: one path of many lines is a few
// operators in a file, a path each would be many more.
constexpr int kPathPoints = 16384;

// Drops any bits of the colour beyond red, green and blue; the colour is fully opaque.
QColor ColourOf(COLORREF cr) {
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

// Cells from rc.left to rc.right - 1: their area runs from half a unit before the first
// centre to half a unit after the last.
QRectF CellArea(const CRect& rc) {
    // For example, left 2 and right 5 give x from 1.5 with width 3, so up to 4.5, covering the
    // centres 2, 3 and 4.
    return QRectF(rc.left - 0.5, rc.top - 0.5, double(rc.right) - rc.left,
                  double(rc.bottom) - rc.top);
}

// Needs nCount of at least 1, because it reads pPoints[0]; callers check this first.
void AddPolyline(QPainterPath& path, const CPoint* pPoints, int nCount, bool bClosed) {
    path.moveTo(pPoints[0].x, pPoints[0].y);
    for (int i = 1; i < nCount; ++i) {
        path.lineTo(pPoints[i].x, pPoints[i].y);
    }
    if (bClosed) {
        path.closeSubpath();
    }
}

} // namespace

QTransform SheetOnto(const CVectorPage& page, const QRectF& rcArea) {
    QTransform transform;
    // Qt applies these in reverse order. A page 100 units wide on an area 200 wide maps -0.5 to 0
    // by the last translate, then to 0 by the scale, then to the area's left; 99.5 maps to 200.
    transform.translate(rcArea.left(), rcArea.top());
    // The max with 1 keeps an empty page from dividing by zero.
    transform.scale(rcArea.width() / std::max(page.nWidth, 1),
                    rcArea.height() / std::max(page.nHeight, 1));
    transform.translate(0.5, 0.5);
    return transform;
}

QRectF FittedSheet(const CVectorPage& page, const QRectF& rcTarget) {
    if (page.nWidth <= 0 || page.nHeight <= 0 || rcTarget.isEmpty()) {
        return {};
    }
    // For a 100×50 page in a 300×300 target the scale is min(3, 6) = 3, giving 300×150 placed with
    // its top left at (0, 75).
    const double fScale =
        std::min(rcTarget.width() / page.nWidth, rcTarget.height() / page.nHeight);
    const QSizeF size(page.nWidth * fScale, page.nHeight * fScale);
    return QRectF(rcTarget.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

CPainterSink::COpener FitSheetInto(QPaintDevice& device, const QRectF& rcTarget) {
    // Holds the device by reference, so the device must outlive every page this opener begins.
    return [&device, rcTarget](QPainter& painter, const CVectorPage& page) {
        const QRectF rcSheet = FittedSheet(page, rcTarget);
        // An empty sheet or a device that will not begin gives false, and Begin then records the
        // error.
        if (rcSheet.isEmpty() || !painter.begin(&device)) {
            return false;
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setClipRect(rcSheet);
        painter.setTransform(SheetOnto(page, rcSheet));
        return true;
    };
}

CPainterSink::CPainterSink(COpener open)
    : m_open(std::move(open)) {}

void CPainterSink::Begin(const CVectorPage& page) {
    // Kept before opening, so BeginStrokes and Dot can read the page's stroke width and paper
    // flag.
    m_page = page;
    if (!m_open(m_painter, page)) {
        m_strError = "the page could not be begun";
        return;
    }
    // Shapes come in picture coordinates, so the picture's top left becomes the sheet's origin.
    m_painter.translate(page.rcPicture.left, page.rcPicture.top);
    if (page.bClipToPicture) {
        // Intersects with the opener's clip rather than replacing it.
        m_painter.setClipRect(
            CellArea(CRect{0, 0, page.rcPicture.Width(), page.rcPicture.Height()}),
            Qt::IntersectClip);
    }
}

void CPainterSink::FillCells(const CRect& rc, COLORREF cr) {
    if (Ready() && !rc.IsRectEmpty()) {
        m_painter.fillRect(CellArea(rc), ColourOf(cr));
    }
}

void CPainterSink::FillPolygon(const CPoint* pPoints, int nCount, COLORREF cr, bool bEvenOdd) {
    if (!Ready() || nCount < 3) {
        return;
    }
    QPainterPath path;
    path.setFillRule(bEvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    AddPolyline(path, pPoints, nCount, true);
    m_painter.fillPath(path, ColourOf(cr));
}

void CPainterSink::BeginStrokes(const CStrokeStyle& style) {
    // A width of 0 or less means the page's own stroke width.
    m_pen = QPen(ColourOf(style.cr), style.nWidth > 0 ? style.nWidth : m_page.fStrokeWidth,
                 Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void CPainterSink::Stroke(const CPoint* pPoints, int nCount, bool bClosed) {
    if (!Ready() || nCount < 1) {
        return;
    }
    // Lines wait in m_path, drawn with the pen current at DrawPath; at 16384 points the path so
    // far is drawn and started over.
    AddPolyline(m_path, pPoints, nCount, bClosed);
    m_nPathPoints += nCount;
    if (m_nPathPoints >= kPathPoints) {
        DrawPath();
    }
}

void CPainterSink::EndStrokes() {
    DrawPath();
}

void CPainterSink::Dot(CPoint pt, COLORREF cr) {
    if (!Ready()) {
        return;
    }
    if (!m_page.bPaper) {
        // Away from paper, a dot is one filled cell.
        m_painter.fillRect(CellArea(CRect{pt.x, pt.y, pt.x + 1, pt.y + 1}), ColourOf(cr));
        return;
    }
    // A short stroke, which a plotter draws as a dot of its pen.
    m_painter.setPen(QPen(ColourOf(cr), m_page.fStrokeWidth, Qt::SolidLine, Qt::RoundCap));
    m_painter.drawLine(QPointF(pt.x, pt.y), QPointF(pt.x + 1, pt.y));
}

std::string CPainterSink::End() {
    // Only the first error is kept; a page that never began is not ended.
    if (m_painter.isActive() && !m_painter.end() && m_strError.empty()) {
        m_strError = "the page could not be finished";
    }
    return m_strError;
}

void CPainterSink::DrawPath() {
    if (m_nPathPoints == 0) {
        return;
    }
    // The path is emptied even when nothing can be drawn, so that it stops growing.
    if (Ready()) {
        m_painter.strokePath(m_path, m_pen);
    }
    m_path.clear();
    m_nPathPoints = 0;
}
