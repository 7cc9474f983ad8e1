// SPDX-License-Identifier: MIT
#include "pdf/PdfWriter.h"

#include <QIODevice>
#include <QPageSize>
#include <QPdfWriter>

#include "pdf/PainterSink.h"

namespace {

// The device resolution the page is drawn at; the file holds vectors, so this only sets how
// finely Qt writes coordinates.
constexpr int kDotsPerInch = 1200;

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

    std::string End() override {
        std::string strError = CPainterSink::End();
        return m_device.Failed() ? "the PDF could not be written" : strError;
    }

    bool Failed() const override { return m_device.Failed() || CPainterSink::Failed(); }
};

} // namespace

std::unique_ptr<CVectorSink> MakePdfWriter(CTextSink sink) {
    return std::make_unique<CPdfWriter>(std::move(sink));
}
