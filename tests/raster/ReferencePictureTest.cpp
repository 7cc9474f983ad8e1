// SPDX-License-Identifier: MIT
// Replays every trace of the Windows reference set on the raster surface and compares the
// pixels with the picture the Windows GDI drew for it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/PngFile.h"
#include "platform/gdi/TraceFile.h"
#include "raster/RasterDC.h"

namespace {

// Each case is a pair in this folder, name.trace and name.png, and both must exist for the case to
// pass.
const std::filesystem::path ReferenceFolder =
    std::filesystem::path(NIMBREL_TEST_DATA) / "gdi-reference";

// Wide strokes are polygons flattened from curves in the reference: their border may fall a
// pixel differently, so these cases are compared within one pixel.
const std::set<std::string> WidePenCases = {"pens-wide", "pens-joins", "pens-motif",
                                            "pens-diagonals"};

// This limits how many pixel positions a report lists; the count at the head of the report still
// covers every mismatch.
constexpr int ReportedPixels = 8;

std::vector<std::string> ReferenceCases() {
    std::vector<std::string> names;
    // Passing an error code means a missing or unreadable folder ends the loop instead of
    // throwing, so no cases are found.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ReferenceFolder, ec)) {
        if (entry.path().extension() == ".trace") {
            names.push_back(entry.path().stem().string());
        }
    }
    // Sorting fixes the order in which cases run, since the directory listing itself has no set
    // order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Hex(std::uint32_t pixel) {
    char text[16];
    // The pixel is zero-padded to at least six hex digits, so blue 0x0000FF prints as "0000FF".
    std::snprintf(text, sizeof text, "%06X", pixel);
    return text;
}

CPixelImage Snapshot(const CRasterDC& dc) {
    CPixelImage image{dc.Width(), dc.Height(), {}};
    for (int y = 0; y < dc.Height(); ++y) {
        // Rows are copied one at a time because the surface's stride may exceed its width; the
        // snapshot packs them without gaps.
        const std::uint32_t* pRow = dc.Bits() + std::size_t(y) * dc.StridePixels();
        image.bits.insert(image.bits.end(), pRow, pRow + dc.Width());
    }
    return image;
}

// Every pixel differing, "(x, y) expected E, drawn D" for the first few.
std::string ExactDifferences(const CPixelImage& expected, const CPixelImage& actual) {
    std::ostringstream report;
    int nDiffering = 0;
    for (int y = 0; y < expected.nHeight; ++y) {
        for (int x = 0; x < expected.nWidth; ++x) {
            // The pixels are compared first, so only differences are counted. The post-increment
            // still counts a ninth difference (8 becomes 9), but 8 < 8 fails, so that pixel is not
            // listed.
            if (expected.At(x, y) != actual.At(x, y) && nDiffering++ < ReportedPixels) {
                report << "  (" << x << ", " << y << ") expected " << Hex(expected.At(x, y))
                       << ", drawn " << Hex(actual.At(x, y)) << "\n";
            }
        }
    }
    // An empty string means the pictures match, so EXPECT_EQ against "" passes; otherwise it
    // prints the report.
    if (nDiffering == 0) {
        return {};
    }
    return std::to_string(nDiffering) + " pixels differ:\n" + report.str();
}

bool HasNear(const CPixelImage& image, int x, int y, std::uint32_t pixel) {
    // The search covers the 3x3 block around (x, y), clamped to the image; at corner (0, 0) only a
    // 2x2 block is searched.
    for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, image.nHeight - 1); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, image.nWidth - 1); ++nx) {
            if (image.At(nx, ny) == pixel) {
                return true;
            }
        }
    }
    return false;
}

// The pen-coloured pixels of `from` that have no pixel of their colour in `to` at most one
// pixel away.
std::string UnmatchedPenPixels(const CPixelImage& from, const CPixelImage& to,
                               const std::set<std::uint32_t>& penPixels, const char* pszFrom) {
    std::ostringstream report;
    int nUnmatched = 0;
    for (int y = 0; y < from.nHeight; ++y) {
        for (int x = 0; x < from.nWidth; ++x) {
            const std::uint32_t p = from.At(x, y);
            // Only colours some pen drew are checked, so background and brush pixels are ignored
            // in these cases.
            if (penPixels.count(p) != 0 && !HasNear(to, x, y, p) && nUnmatched++ < ReportedPixels) {
                report << "  (" << x << ", " << y << ") " << Hex(p) << "\n";
            }
        }
    }
    if (nUnmatched == 0) {
        return {};
    }
    return std::to_string(nUnmatched) + " pen pixels of the " + pszFrom +
           " picture have no match within one pixel:\n" + report.str();
}

std::set<std::uint32_t> PenPixels(const CRecording& recording) {
    std::set<std::uint32_t> pixels;
    for (const CDrawCall& call : recording.calls) {
        if (call.kind == CDrawCall::Pen) {
            // The COLORREF is repacked as red << 16 | green << 8 | blue to match the image pixels;
            // RGB(0, 0, 255) becomes 0x0000FF.
            pixels.insert((std::uint32_t(GetRValue(call.cr)) << 16) |
                          (std::uint32_t(GetGValue(call.cr)) << 8) | GetBValue(call.cr));
        }
    }
    return pixels;
}

class ReferencePictureTest : public testing::TestWithParam<std::string> {};

TEST_P(ReferencePictureTest, RasterSurfaceDrawsThePicture) {
    const std::string name = GetParam();
    const CTraceReadResult trace = ReadTraceFile((ReferenceFolder / (name + ".trace")).string());
    ASSERT_TRUE(trace.recording) << trace.strError;
    const CPngReadResult png = ReadPngFile((ReferenceFolder / (name + ".png")).string());
    ASSERT_TRUE(png.image) << png.strError;
    const CRecording& recording = *trace.recording;
    const CPixelImage& expected = *png.image;
    // Both size checks come before any comparison, which indexes both pictures across the expected
    // picture's width and height.
    ASSERT_EQ(expected.nWidth, recording.nWidth);
    ASSERT_EQ(expected.nHeight, recording.nHeight);

    CRasterDC dc(recording.nWidth, recording.nHeight, recording.crBackground);
    Replay(recording, &dc);
    const CPixelImage actual = Snapshot(dc);

    if (WidePenCases.count(name) != 0) {
        const std::set<std::uint32_t> pens = PenPixels(recording);
        // The check runs both ways, so a stroke pixel missing from the drawing and an extra drawn
        // stroke pixel each fail.
        EXPECT_EQ(UnmatchedPenPixels(expected, actual, pens, "reference"), "");
        EXPECT_EQ(UnmatchedPenPixels(actual, expected, pens, "drawn"), "");
    } else {
        EXPECT_EQ(ExactDifferences(expected, actual), "");
    }
}

std::string CaseName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    // Google Test parameter names allow only letters, digits and underscores, so "pens-wide"
    // becomes "pens_wide".
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(GdiReference, ReferencePictureTest, testing::ValuesIn(ReferenceCases()),
                         CaseName);

} // namespace
