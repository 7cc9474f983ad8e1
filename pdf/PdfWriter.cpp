// SPDX-License-Identifier: MIT
#include "pdf/PdfWriter.h"

#include <cstdint>

#include <QIODevice>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRadialGradient>

namespace {

// The device resolution the page is drawn at; the file holds vectors, so this only sets how
// finely Qt writes coordinates.
constexpr int kDotsPerInch = 1200;

// Strokes gathered into one path before it is drawn: one path of many lines is a few
// operators in the file, a path each would be many more.
constexpr int kPathPoints = 16384;

// Qt's writer holds the page's drawing whole until the page ends, then compresses it: what a
// page may hold, as counted below, so that a drawing too detailed for a page is refused once
// it reaches that instead of taking gigabytes. Counted by what Qt writes: about 20 bytes a
// point of a path, a few dozen for a fill.
constexpr std::uint64_t kPageBytes = std::uint64_t(256) << 20;
constexpr std::uint64_t kPointBytes = 20;
constexpr std::uint64_t kFillBytes = 64;
constexpr const char* kPageTooLarge =
    "the picture is too detailed for one PDF page (its drawing would take more than 256 MB); "
    "an SVG, which is written as it is drawn, or a lower level can be exported";

QColor ColourOf(COLORREF cr) {
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

// Hands what the PDF writer writes to the sink, in order.
class CSinkDevice : public QIODevice {
public:
    explicit CSinkDevice(CTextSink sink)
        : m_sink(std::move(sink)) {
        open(QIODevice::WriteOnly);
    }
    bool Failed() const { return m_bFailed; }
    bool isSequential() const override { return true; }

protected:
    qint64 writeData(const char* pData, qint64 nBytes) override {
        if (m_bFailed || !m_sink(std::string_view(pData, std::size_t(nBytes)))) {
            m_bFailed = true;
            return -1;
        }
        return nBytes;
    }
    qint64 readData(char* /*pData*/, qint64 /*nBytes*/) override { return -1; }

private:
    CTextSink m_sink;
    bool m_bFailed = false;
};

class CPdfWriter : public CVectorSink {
public:
    explicit CPdfWriter(CTextSink sink)
        : m_device(std::move(sink))
        , m_writer(&m_device) {}

    void Begin(const CVectorPage& page) override {
        m_page = page;
        const double fMmPerUnit = 1 / page.UnitsPerMm();
        m_writer.setPageSize(QPageSize(QSizeF(page.nWidth * fMmPerUnit, page.nHeight * fMmPerUnit),
                                       QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        m_writer.setResolution(kDotsPerInch);
        m_writer.setCreator(QStringLiteral("Nimbrel"));
        if (!m_painter.begin(&m_writer)) {
            m_strError = "the PDF writer could not start";
            return;
        }
        // Grid units to the page: a unit is a fiftieth of a millimetre or a pixel, and a pen
        // draws along the centre of the cell it names.
        const double fScale = kDotsPerInch / 25.4 * fMmPerUnit;
        m_painter.scale(fScale, fScale);
        m_painter.translate(page.rcPicture.left, page.rcPicture.top);
        if (page.bClipToPicture) {
            m_painter.setClipRect(
                CellArea(CRect{0, 0, page.rcPicture.Width(), page.rcPicture.Height()}));
        }
    }

    void FillCells(const CRect& rc, COLORREF cr) override {
        if (Ready() && !rc.IsRectEmpty() && Counted(kFillBytes)) {
            m_painter.fillRect(CellArea(rc), ColourOf(cr));
        }
    }

    void FillGradient(const CRect& rc, const CGradient& gradient) override {
        if (!Ready() || rc.IsRectEmpty()) {
            return;
        }
        const QRectF area = CellArea(rc);
        if (gradient.shape == CGradient::Inward) {
            // A circle's gradient, scaled to the ellipse touching the middles of the sides.
            QRadialGradient radial(QPointF(0, 0), 1);
            radial.setColorAt(0, ColourOf(gradient.crTo));
            radial.setColorAt(1, ColourOf(gradient.crFrom));
            m_painter.save();
            m_painter.translate(area.center());
            m_painter.scale(area.width() / 2, area.height() / 2);
            m_painter.fillRect(QRectF(-1, -1, 2, 2), QBrush(radial));
            m_painter.restore();
            return;
        }
        if (gradient.shape == CGradient::Plain) {
            m_painter.fillRect(area, ColourOf(gradient.crFrom));
            return;
        }
        QPointF from = area.topLeft(), to = area.bottomLeft();
        if (gradient.shape == CGradient::Up) {
            std::swap(from, to);
        } else if (gradient.shape == CGradient::Right) {
            to = area.topRight();
        } else if (gradient.shape == CGradient::Left) {
            from = area.topRight();
            to = area.topLeft();
        }
        QLinearGradient linear(from, to);
        linear.setColorAt(0, ColourOf(gradient.crFrom));
        linear.setColorAt(1, ColourOf(gradient.crTo));
        m_painter.fillRect(area, QBrush(linear));
    }

    void FillPolygon(const CPoint* pPoints, int nCount, COLORREF cr, bool bEvenOdd) override {
        if (!Ready() || nCount < 3 || !Counted(kFillBytes + kPointBytes * std::uint64_t(nCount))) {
            return;
        }
        QPainterPath path;
        path.setFillRule(bEvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
        AddPolyline(path, pPoints, nCount, true);
        m_painter.fillPath(path, ColourOf(cr));
    }

    void BeginStrokes(const CStrokeStyle& style) override {
        m_pen = QPen(ColourOf(style.cr), style.nWidth > 0 ? style.nWidth : m_page.fStrokeWidth,
                     Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }

    void Stroke(const CPoint* pPoints, int nCount, bool bClosed) override {
        if (!Ready() || nCount < 1 || !Counted(kPointBytes * std::uint64_t(nCount))) {
            return;
        }
        AddPolyline(m_path, pPoints, nCount, bClosed);
        m_nPathPoints += nCount;
        if (m_nPathPoints >= kPathPoints) {
            DrawPath();
        }
    }

    void EndStrokes() override { DrawPath(); }

    void Dot(CPoint pt, COLORREF cr) override {
        if (!Ready() || !Counted(kFillBytes)) {
            return;
        }
        if (!m_page.bPaper) {
            m_painter.fillRect(CellArea(CRect{pt.x, pt.y, pt.x + 1, pt.y + 1}), ColourOf(cr));
            return;
        }
        // A short stroke, which a plotter draws as a dot of its pen.
        m_painter.setPen(QPen(ColourOf(cr), m_page.fStrokeWidth, Qt::SolidLine, Qt::RoundCap));
        m_painter.drawLine(QPointF(pt.x, pt.y), QPointF(pt.x + 1, pt.y));
    }

    std::string End() override {
        if (m_painter.isActive() && m_strError.empty()) {
            m_painter.end();
        }
        if (m_device.Failed()) {
            return "the PDF could not be written";
        }
        return m_strError;
    }

    bool Failed() const override { return m_device.Failed() || !m_strError.empty(); }

private:
    bool Ready() const { return m_painter.isActive() && !m_device.Failed() && m_strError.empty(); }
    // Counts what the page will hold; false, and the picture refused, beyond kPageBytes.
    bool Counted(std::uint64_t nBytes) {
        m_nPageBytes += nBytes;
        if (m_nPageBytes > kPageBytes) {
            m_strError = kPageTooLarge;
            return false;
        }
        return true;
    }

    // Cells from rc.left to rc.right - 1: their area runs from half a unit before the first
    // centre to half a unit after the last.
    static QRectF CellArea(const CRect& rc) {
        return QRectF(rc.left - 0.5, rc.top - 0.5, double(rc.right) - rc.left,
                      double(rc.bottom) - rc.top);
    }

    static void AddPolyline(QPainterPath& path, const CPoint* pPoints, int nCount, bool bClosed) {
        path.moveTo(pPoints[0].x, pPoints[0].y);
        for (int i = 1; i < nCount; ++i) {
            path.lineTo(pPoints[i].x, pPoints[i].y);
        }
        if (bClosed) {
            path.closeSubpath();
        }
    }

    void DrawPath() {
        if (m_nPathPoints == 0) {
            return;
        }
        if (Ready()) {
            m_painter.strokePath(m_path, m_pen);
        }
        m_path.clear();
        m_nPathPoints = 0;
    }

    CSinkDevice m_device;
    QPdfWriter m_writer;
    QPainter m_painter;
    CVectorPage m_page;
    QPen m_pen;
    QPainterPath m_path;
    int m_nPathPoints = 0;
    std::uint64_t m_nPageBytes = 0;
    std::string m_strError;
};

} // namespace

std::unique_ptr<CVectorSink> MakePdfWriter(CTextSink sink) {
    return std::make_unique<CPdfWriter>(std::move(sink));
}
