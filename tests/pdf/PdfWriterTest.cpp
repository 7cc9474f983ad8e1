// SPDX-License-Identifier: MIT
// The PDF of a vector picture: its page is held whole until it ends, so a drawing too
// detailed for one page is refused with a message once it would take more than its bound,
// instead of taking gigabytes of memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/PdfWriter.h"
#include "picture/VectorExport.h"

TEST(PdfWriterTest, APageBeyondItsBoundIsRefused) {
    std::string strFile;
    const std::unique_ptr<CVectorSink> pWriter = MakePdfWriter([&strFile](std::string_view text) {
        strFile += text;
        return true;
    });
    pWriter->Begin(PixelPage(1000, 1000));
    pWriter->BeginStrokes(CStrokeStyle{});
    const std::vector<CPoint> few{{1, 1}, {500, 500}};
    pWriter->Stroke(few.data(), int(few.size()), false);
    EXPECT_FALSE(pWriter->Failed());
    // About 20 bytes a point: 14 million points would take 280 MB of the page.
    const std::vector<CPoint> many(14'000'000, CPoint{7, 7});
    pWriter->Stroke(many.data(), int(many.size()), false);
    pWriter->EndStrokes();
    EXPECT_TRUE(pWriter->Failed());
    EXPECT_EQ(pWriter->End(), "the picture is too detailed for one PDF page (its drawing would "
                              "take more than 256 MB); an SVG, which is written as it is drawn, "
                              "or a lower level can be exported");
}
