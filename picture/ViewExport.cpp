// SPDX-License-Identifier: MIT
#include "picture/ViewExport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "picture/PngFileSink.h"
#include "platform/gdi/PngPieces.h"

namespace {

// The prototype the painters copy: the record's view laid out for the request's window.
std::unique_ptr<CNimbrelBaseView> LaidOut(const CViewExportRequest& request) {
    std::unique_ptr<CNimbrelBaseView> pView = request.pfnCreate();
    CopyRecord(*request.pRecord, *pView);
    pView->ComputeDrawingRects(request.rcLayout);
    return pView;
}

// Counts the bytes the compressed strips would take in the file.
class CCountingSink : public CRowSink {
public:
    explicit CCountingSink(int nWidth)
        : m_nWidth(nWidth) {}
    void SetSlots(int nSlots) override {
        m_slots.resize(std::size_t(nSlots));
        for (CSlot& slot : m_slots) {
            slot.pEncoder = std::make_unique<CPngPieceEncoder>(m_nWidth, kPictureCompression);
        }
    }
    std::string PrepareRows(int nSlot, const std::uint32_t* pAbove, const std::uint32_t* pBits,
                            int nRows, int nStridePixels) override {
        CSlot& slot = m_slots[std::size_t(nSlot)];
        return slot.pEncoder->Encode(pAbove, pBits, nRows, nStridePixels, slot.piece);
    }
    std::string WriteStrip(int nSlot) override {
        m_nBytes += m_slots[std::size_t(nSlot)].piece.bytes.size();
        return {};
    }
    std::string Finish() override { return {}; }
    void Abandon() override {}

    std::uint64_t m_nBytes = 0;

private:
    struct CSlot {
        std::unique_ptr<CPngPieceEncoder> pEncoder;
        CPngPiece piece;
    };
    int m_nWidth;
    std::vector<CSlot> m_slots;
};

// The request at scale fScale: its window, origin and picture scaled alike.
CViewExportRequest Scaled(const CViewExportRequest& request, double fScale) {
    const auto scale = [fScale](int n) { return int(std::lround(n * fScale)); };
    CViewExportRequest scaled = request;
    scaled.rcLayout = CRect{scale(request.rcLayout.left), scale(request.rcLayout.top),
                            scale(request.rcLayout.right), scale(request.rcLayout.bottom)};
    scaled.picture = {std::max(1, scale(request.picture.nWidth)),
                      std::max(1, scale(request.picture.nHeight)),
                      CPoint{scale(request.picture.ptOrigin.x), scale(request.picture.ptOrigin.y)}};
    return scaled;
}

std::uint64_t CompressedBytes(const CViewExportRequest& request) {
    const CStripPicture& picture = request.picture;
    auto pSink = std::make_unique<CCountingSink>(picture.nWidth);
    CCountingSink& sink = *pSink;
    const CStripPlan plan = CStripPlan::For(picture.nWidth, picture.nHeight, 1);
    const std::unique_ptr<CNimbrelBaseView> pPrototype = LaidOut(request);
    CStripExportJob job(picture, plan,
                        MakeViewPainters(*pPrototype, request.pfnCreate, request.nSeed, 1),
                        std::move(pSink));
    job.Run();
    return sink.m_nBytes;
}

} // namespace

std::unique_ptr<CStripExportJob> MakePngExport(const CViewExportRequest& request,
                                               const COutputTarget& target, int nThreads,
                                               std::string* pError) {
    const CStripPicture& picture = request.picture;
    const CStripPlan plan = CStripPlan::For(picture.nWidth, picture.nHeight, nThreads);
    auto pSink = std::make_unique<CPngFileSink>();
    *pError =
        pSink->Open(target, picture.nWidth, picture.nHeight, kPictureCompression, request.texts);
    if (!pError->empty()) {
        return nullptr;
    }
    const std::unique_ptr<CNimbrelBaseView> pPrototype = LaidOut(request);
    return std::make_unique<CStripExportJob>(
        picture, plan,
        MakeViewPainters(*pPrototype, request.pfnCreate, request.nSeed, plan.nThreads),
        std::move(pSink));
}

std::uint64_t EstimatePngBytes(const CViewExportRequest& request) {
    // The file's own frame: signature, header, sRGB, end, and an IDAT chunk a MiB.
    const std::uint64_t nRaw = std::uint64_t(request.picture.nWidth) * request.picture.nHeight * 3;
    const std::uint64_t nFrame = 8 + 25 + 13 + 12 + 12 * (nRaw / (1 << 20) + 1) + 8;
    constexpr int kSample = 512;
    const int nSide = std::max(request.picture.nWidth, request.picture.nHeight);
    if (nSide <= 2 * kSample) {
        return nFrame + CompressedBytes(request);
    }
    const double fSmall = double(kSample) / nSide;
    const double fSmallBytes = double(CompressedBytes(Scaled(request, fSmall)));
    const double fLargeBytes = double(CompressedBytes(Scaled(request, 2 * fSmall)));
    // Between a line's growth (1) and an area's (2) per doubling of the side.
    const double fGrowth =
        std::clamp(std::log2(fLargeBytes / std::max(1.0, fSmallBytes)), 1.0, 2.0);
    return nFrame + std::uint64_t(fLargeBytes * std::pow(1.0 / (2 * fSmall), fGrowth));
}
