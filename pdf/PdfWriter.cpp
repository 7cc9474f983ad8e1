// SPDX-License-Identifier: MIT
#include "pdf/PdfWriter.h"

#include <algorithm>
#include <cstdint>

#include <QIODevice>
#include <QPageSize>
#include <QPdfWriter>

#include "pdf/PainterSink.h"

namespace {

// The device resolution the page is drawn at; the file holds vectors, so this only sets how
// finely Qt writes coordinates.
constexpr int kDotsPerInch = 1200;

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

// The file's device and Qt's writer over it: a base of their own, made before the painter
// that draws on them and ended after it.
struct CPdfFile {
    explicit CPdfFile(CTextSink sink)
        : m_device(std::move(sink))
        , m_writer(&m_device) {}

    // A page of the sheet's size, the painter begun on it with the sheet filling it.
    bool Open(QPainter& painter, const CVectorPage& page) {
        const double fMmPerUnit = 1 / page.UnitsPerMm();
        const QSizeF sheetMm(page.nWidth * fMmPerUnit, page.nHeight * fMmPerUnit);
        m_writer.setPageSize(
            QPageSize(sheetMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        m_writer.setResolution(kDotsPerInch);
        m_writer.setCreator(QStringLiteral("Nimbrel"));
        m_writer.setTitle(QString::fromStdString(page.strTitle));
        if (!painter.begin(&m_writer)) {
            return false;
        }
        const double fDotsPerMm = kDotsPerInch / 25.4;
        painter.setTransform(SheetOnto(
            page, QRectF(0, 0, sheetMm.width() * fDotsPerMm, sheetMm.height() * fDotsPerMm)));
        return true;
    }

    CSinkDevice m_device;
    QPdfWriter m_writer;
};

class CPdfWriter : private CPdfFile, public CPainterSink {
public:
    explicit CPdfWriter(CTextSink sink)
        : CPdfFile(std::move(sink))
        , CPainterSink(
              [this](QPainter& painter, const CVectorPage& page) { return Open(painter, page); }) {}

    // What the page would hold is counted before each call reaches the painter; past the
    // bound nothing more is drawn.
    void FillCells(const CRect& rc, COLORREF cr) override {
        if (Counted(kFillBytes)) {
            CPainterSink::FillCells(rc, cr);
        }
    }
    void FillPolygon(const CPoint* pPoints, int nCount, COLORREF cr, bool bEvenOdd) override {
        if (Counted(kFillBytes + kPointBytes * std::uint64_t(std::max(nCount, 0)))) {
            CPainterSink::FillPolygon(pPoints, nCount, cr, bEvenOdd);
        }
    }
    void Stroke(const CPoint* pPoints, int nCount, bool bClosed) override {
        if (Counted(kPointBytes * std::uint64_t(std::max(nCount, 0)))) {
            CPainterSink::Stroke(pPoints, nCount, bClosed);
        }
    }
    void Dot(CPoint pt, COLORREF cr) override {
        if (Counted(kFillBytes)) {
            CPainterSink::Dot(pt, cr);
        }
    }

    std::string End() override {
        std::string strError = CPainterSink::End();
        if (m_bTooLarge) {
            return kPageTooLarge;
        }
        return m_device.Failed() ? "the PDF could not be written" : strError;
    }

    bool Failed() const override {
        return m_bTooLarge || m_device.Failed() || CPainterSink::Failed();
    }

private:
    bool Counted(std::uint64_t nBytes) {
        m_nPageBytes += nBytes;
        m_bTooLarge = m_bTooLarge || m_nPageBytes > kPageBytes;
        return !m_bTooLarge;
    }

    std::uint64_t m_nPageBytes = 0;
    bool m_bTooLarge = false;
};

} // namespace

std::unique_ptr<CVectorSink> MakePdfWriter(CTextSink sink) {
    return std::make_unique<CPdfWriter>(std::move(sink));
}
