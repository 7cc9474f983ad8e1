// SPDX-License-Identifier: MIT
#include "picture/ViewExport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "picture/PngFileSink.h"
#include "picture/ViewPainter.h"
#include "platform/gdi/PngPieces.h"

namespace {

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

// The picture at scale fScale: its layout, origin, size and pens scaled alike.
CPictureDescription Scaled(const CPictureDescription& picture, double fScale) {
    const auto scale = [fScale](int n) { return int(std::lround(n * fScale)); };
    const auto scaleRect = [scale](const CRect& rc) {
        return CRect{scale(rc.left), scale(rc.top), scale(rc.right), scale(rc.bottom)};
    };
    CPictureDescription scaled = picture;
    scaled.rcLayout = scaleRect(picture.rcLayout);
    if (picture.rcBackground) {
        scaled.rcBackground = scaleRect(*picture.rcBackground);
    }
    if (picture.rcDraw) {
        scaled.rcDraw = scaleRect(*picture.rcDraw);
    }
    scaled.nWidth = std::max(1, scale(picture.nWidth));
    scaled.nHeight = std::max(1, scale(picture.nHeight));
    scaled.ptOrigin = CPoint{scale(picture.ptOrigin.x), scale(picture.ptOrigin.y)};
    scaled.nPenScale = std::max(1, scale(picture.nPenScale));
    return scaled;
}

// The fewest bytes deflate can make of the picture's rows: every byte a run of zeros after the
// filter, a match of 258 bytes in two bits at best. A poster is mostly that: rows of a band's
// colour, or the row above again.
double DeflateFloor(const CPictureDescription& picture) {
    constexpr double kBestRatio = 258 * 8 / 2.0;
    return (double(picture.nWidth) * 3 + 1) * picture.nHeight / kBestRatio;
}

std::uint64_t CompressedBytes(const CPictureDescription& picture) {
    auto pSink = std::make_unique<CCountingSink>(picture.nWidth);
    CCountingSink& sink = *pSink;
    const CStripPlan plan = CStripPlan::For(picture.nWidth, picture.nHeight, 1);
    CStripExportJob job(StripPictureOf(picture), plan, MakePicturePainters(picture, 1),
                        std::move(pSink));
    job.Run();
    return sink.m_nBytes;
}

} // namespace

std::unique_ptr<CStripExportJob> MakePngExport(const CPictureDescription& picture,
                                               const std::vector<CPngText>& texts,
                                               const COutputTarget& target, int nThreads,
                                               std::string* pError) {
    const CStripPlan plan = CStripPlan::For(picture.nWidth, picture.nHeight, nThreads);
    auto pSink = std::make_unique<CPngFileSink>();
    *pError = pSink->Open(target, picture.nWidth, picture.nHeight, kPictureCompression, texts);
    if (!pError->empty()) {
        return nullptr;
    }
    return std::make_unique<CStripExportJob>(StripPictureOf(picture), plan,
                                             MakePicturePainters(picture, plan.nThreads),
                                             std::move(pSink));
}

std::uint64_t EstimatePngBytes(const CPictureDescription& picture) {
    // The file's own frame: signature, header, sRGB, end, and an IDAT chunk a MiB.
    const std::uint64_t nRaw = std::uint64_t(picture.nWidth) * picture.nHeight * 3;
    const std::uint64_t nFrame = 8 + 25 + 13 + 12 + 12 * (nRaw / (1 << 20) + 1) + 8;
    constexpr int kSample = 512;
    const int nSide = std::max(picture.nWidth, picture.nHeight);
    if (nSide <= 2 * kSample) {
        return nFrame + CompressedBytes(picture);
    }
    // What the rows cost at best grows with the area; what the curve and the bands' edges add
    // to it grows as the two samples show, at most as an area (2 per doubling of the side),
    // often less than a line (longer runs of a line's rows compress better).
    const double fSmall = double(kSample) / nSide;
    const CPictureDescription small = Scaled(picture, fSmall), large = Scaled(picture, 2 * fSmall);
    const double fSmallDetail = std::max(1.0, double(CompressedBytes(small)) - DeflateFloor(small));
    const double fLargeDetail = std::max(1.0, double(CompressedBytes(large)) - DeflateFloor(large));
    const double fGrowth = std::clamp(std::log2(fLargeDetail / fSmallDetail), 0.0, 2.0);
    return nFrame + std::uint64_t(DeflateFloor(picture) +
                                  fLargeDetail * std::pow(1.0 / (2 * fSmall), fGrowth));
}
