// SPDX-License-Identifier: MIT
// A vector picture drawn by a QPainter on any paint device: a PDF writer's page, a printer's
// page, an image. Fills as areas, strokes gathered into long paths with round
// ends and corners, as a pen draws them. Which device, and where on it the sheet goes, is the
// opener's: the PDF writer sizes its page to the sheet, a printer's page takes it fitted.
#pragma once

#include <functional>
#include <string>

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include "vector/VectorSink.h"

class QPaintDevice;

class CPainterSink : public CVectorSink {
public:
    // Begins the painter on its device for the page and sets its transform to SheetOnto (the
    // sheet's grid units onto the device); false when the device cannot be begun.
    using COpener = std::function<bool(QPainter& painter, const CVectorPage& page)>;

    explicit CPainterSink(COpener open);

    void Begin(const CVectorPage& page) override;
    void FillCells(const CRect& rc, COLORREF cr) override;
    void FillPolygon(const CPoint* pPoints, int nCount, COLORREF cr, bool bEvenOdd) override;
    void BeginStrokes(const CStrokeStyle& style) override;
    void Stroke(const CPoint* pPoints, int nCount, bool bClosed) override;
    void EndStrokes() override;
    void Dot(CPoint pt, COLORREF cr) override;
    // Ends the painter, which hands the last of the page to the device.
    std::string End() override;
    bool Failed() const override { return !m_strError.empty(); }

private:
    bool Ready() const { return m_painter.isActive() && !Failed(); }
    void DrawPath();

    COpener m_open;
    QPainter m_painter;
    CVectorPage m_page;
    QPen m_pen;
    QPainterPath m_path;
    int m_nPathPoints = 0;
    std::string m_strError;
};

// The transform that puts the sheet's area onto rcArea of a device: the grid's unit cells, whose
// centres are whole numbers, from -0.5 to nWidth - 0.5 across and likewise down.
QTransform SheetOnto(const CVectorPage& page, const QRectF& rcArea);
// The largest rectangle of the sheet's aspect that fits in rcTarget, centred in it.
QRectF FittedSheet(const CVectorPage& page, const QRectF& rcTarget);
// The opener of a device that shows the sheet fitted in rcTarget (in the device's coordinates),
// cut to the sheet, antialiased: a printer's page, its preview, an image.
CPainterSink::COpener FitSheetInto(QPaintDevice& device, const QRectF& rcTarget);
