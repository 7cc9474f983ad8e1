// SPDX-License-Identifier: MIT
// The SVG text of a vector picture: its physical size and grid, the metadata block, the
// gradients of the fadings, paths of relative moves, points, and a sink that stops taking.
#include <gtest/gtest.h>

#include <string>

#include "vector/VectorSvgWriter.h"

namespace {

// The page is 10500 by 14850 units in fiftieths of a millimetre, which is 210 by 297 mm. The
// picture is inset 500 units at the left and top, so sheet coordinates are picture coordinates
// plus 500. fStrokeWidth is used by the stroke style of width 0 below.
CVectorPage Paper() {
    CVectorPage page;
    page.bPaper = true;
    page.nWidth = 10500;
    page.nHeight = 14850;
    page.rcPicture = CRect{500, 500, 10000, 14350};
    page.fStrokeWidth = 15;
    return page;
}

// The picture fills the page, so coordinates are written unmoved, in pixels.
CVectorPage Pixels() {
    CVectorPage page;
    page.nWidth = 800;
    page.nHeight = 600;
    page.rcPicture = CRect{0, 0, 800, 600};
    return page;
}

// The sink always accepts and appends each piece. End returning an empty string is taken as
// success.
template <class Draw> std::string Svg(const CVectorPage& page, Draw draw) {
    std::string strText;
    CVectorSvgWriter writer([&strText](std::string_view piece) {
        strText += piece;
        return true;
    });
    writer.Begin(page);
    draw(writer);
    EXPECT_EQ(writer.End(), "");
    return strText;
}

bool Has(const std::string& strText, const std::string& strPart) {
    return strText.find(strPart) != std::string::npos;
}

} // namespace

TEST(VectorSvgWriterTest, PaperInMillimetresOnAGridOfFiftiethsAndMetadata) {
    CVectorPage page = Paper();
    page.strMetadata = "recipe <koch> & more";
    const std::string strText = Svg(page, [](CVectorSink&) {});
    // A viewBox that starts at -0.5 centres each integer coordinate in its cell.
    EXPECT_TRUE(Has(strText, "width=\"210mm\" height=\"297mm\" viewBox=\"-0.5 -0.5 10500 14850\""));
    EXPECT_TRUE(Has(strText, "<metadata>recipe &lt;koch&gt; &amp; more</metadata>"));
    EXPECT_EQ(strText.substr(strText.size() - 7), "</svg>\n");
    // With no metadata text set, no metadata element is written.
    EXPECT_FALSE(Has(Svg(Paper(), [](CVectorSink&) {}), "<metadata>"));
}

TEST(VectorSvgWriterTest, PixelsInPixels) {
    const std::string strText = Svg(Pixels(), [](CVectorSink&) {});
    EXPECT_TRUE(Has(strText, "width=\"800px\" height=\"600px\" viewBox=\"-0.5 -0.5 800 600\""));
}

TEST(VectorSvgWriterTest, StrokesAreRelativePathsOnTheSheet) {
    // Traced with the 500 offset: (10,20) gives M510 520, then steps of (5,0), (0,-3), (2,2),
    // (3,-4) and (0,15) give h5, v-3, l2 2, a continued 3-4, and v15. The stroke is closed, so z
    // follows.
    const std::string strText = Svg(Paper(), [](CVectorSink& sink) {
        sink.BeginStrokes({RGB(255, 0, 16), 0});
        const CPoint points[] = {{10, 20}, {15, 20}, {15, 17}, {17, 19}, {20, 15}, {20, 30}};
        sink.Stroke(points, 6, true);
        const CPoint line[] = {{0, 0}, {-3, 4}, {-6, 8}, {-6, 9}, {-6, 10}};
        // The open line starts at M500 500. The repeated (-3,4) steps share one l, and the two
        // (0,1) steps share one v.
        sink.Stroke(line, 5, false);
        sink.EndStrokes();
    });
    // Style width 0 on paper takes the page's stroke width of 15.
    EXPECT_TRUE(Has(strText, "<g fill=\"none\" stroke=\"#ff0010\" stroke-width=\"15\" "
                             "stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
                             "<path d=\"M510 520h5v-3l2 2 3-4v15z\"/>\n"
                             "<path d=\"M500 500l-3 4-3 4v1 1\"/>\n</g>\n"));
}

TEST(VectorSvgWriterTest, PenWidthsOfAPictureOfPixels) {
    const std::string strText = Svg(Pixels(), [](CVectorSink& sink) {
        // On a picture of pixels, a style width of 7 is written as given.
        sink.BeginStrokes({0, 7});
        sink.EndStrokes();
    });
    EXPECT_TRUE(Has(strText, "stroke-width=\"7\""));
}

TEST(VectorSvgWriterTest, FillsCoverWholeCells) {
    const std::string strText = Svg(Paper(), [](CVectorSink& sink) {
        // The cell rectangle is given as left, top, right, bottom. Traced: x = -500 + 500 - 0.5 =
        // -0.5, y = 0 + 500 - 0.5 = 499.5, and width = 100 - (-500) = 600.
        sink.FillCells({-500, 0, 100, 40}, RGB(1, 2, 3));
        const CPoint triangle[] = {{0, 0}, {10, 0}, {5, 5}};
        sink.FillPolygon(triangle, 3, RGB(4, 5, 6), true);
    });
    // The rectangle is written with its left and top edges half a unit before its first cell's
    // point.
    EXPECT_TRUE(Has(strText,
                    "<rect x=\"-0.5\" y=\"499.5\" width=\"600\" height=\"40\" fill=\"#010203\"/>"));
    EXPECT_TRUE(
        Has(strText, "<path fill=\"#040506\" fill-rule=\"evenodd\" d=\"M500 500h10l-5 5z\"/>"));
}

TEST(VectorSvgWriterTest, PointsAreCellsOrShortStrokes) {
    const auto dots = [](CVectorSink& sink) {
        sink.Dot({3, 4}, RGB(0, 0, 255));
        sink.Dot({5, 6}, RGB(0, 0, 255));
        sink.Dot({7, 8}, RGB(255, 0, 0));
    };
    const std::string strPixels = Svg(Pixels(), dots);
    // In pixels, a dot is a 1 by 1 rect from (x-0.5, y-0.5), and dots of one colour share a group
    // until the colour changes.
    EXPECT_TRUE(Has(strPixels, "<g fill=\"#0000ff\">\n<rect x=\"2.5\" y=\"3.5\" width=\"1\" "
                               "height=\"1\"/>\n<rect x=\"4.5\" y=\"5.5\" width=\"1\" "
                               "height=\"1\"/>\n</g>\n<g fill=\"#ff0000\">"));
    const std::string strPaper = Svg(Paper(), dots);
    // On paper, each dot is a path one unit long starting at its point plus the 500 offset.
    EXPECT_TRUE(Has(strPaper, "<path d=\"M503 504h1\"/>\n<path d=\"M505 506h1\"/>\n</g>\n"));
}

TEST(VectorSvgWriterTest, StopsWhenTheSinkRefuses) {
    int nPieces = 0;
    CVectorSvgWriter writer([&nPieces](std::string_view) {
        ++nPieces;
        // The sink refuses its first piece.
        return false;
    });
    writer.Begin(Pixels());
    writer.BeginStrokes({0, 1});
    // 200000 points make each stroke far larger than a single piece of text.
    std::vector<CPoint> points(200000, CPoint{1, 1});
    writer.Stroke(points.data(), int(points.size()), false);
    writer.Stroke(points.data(), int(points.size()), false);
    // One refusal leaves the writer failed. It calls the sink no more, so only one piece is
    // counted, and End returns a non-empty text.
    EXPECT_TRUE(writer.Failed());
    EXPECT_NE(writer.End(), "");
    EXPECT_EQ(nPieces, 1);
}
