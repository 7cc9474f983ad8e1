// SPDX-License-Identifier: MIT
// The vector surface: what one colour draws is written together, colours in the order drawn;
// polygons and rectangles are fills and outlines; points once each; only what the picture can
// show, moved to its origin; a cancel stops it; a batch over its limit is written early.
#include <gtest/gtest.h>

#include <atomic>

#include "support/VectorRecord.h"
#include "vector/VectorDC.h"

namespace {

// The picture sits at the origin of the page, so in most tests points are recorded unmoved.
const CRect kPicture{0, 0, 100, 100};

// This turns a braced list into a vector, so it can be compared with recorded points.
std::vector<CPoint> Points(std::initializer_list<CPoint> points) {
    return points;
}

} // namespace

TEST(VectorDCTest, AColourDrawsTogetherAndColoursKeepTheirOrder) {
    CVectorRecord record;
    // The arguments are the record written to, the picture's rectangle, the origin that recorded
    // points are shifted by, and whether pen widths make separate styles.
    CVectorDC dc(record, kPicture, {0, 0}, true, 1);
    dc.SelectObject(CPen{1, RGB(255, 0, 0)});
    dc.MoveTo(0, 0);
    dc.LineTo(10, 0);
    dc.SelectObject(CPen{1, RGB(0, 0, 255)});
    dc.LineTo(10, 10);
    dc.SelectObject(CPen{1, RGB(255, 0, 0)});
    dc.LineTo(20, 10);
    dc.MoveTo(0, 50);
    dc.LineTo(0, 60);
    dc.Finish();
    // Red coming back after blue is a third group, not more of the first, so colours keep the
    // order they were drawn in.
    ASSERT_EQ(record.m_groups.size(), 3u);
    EXPECT_EQ(record.m_groups[0].style, (CStrokeStyle{RGB(255, 0, 0), 1}));
    EXPECT_EQ(record.m_groups[1].style, (CStrokeStyle{RGB(0, 0, 255), 1}));
    // The third group holds red's two later lines as two strokes, since (20,10) and (0,50) are not
    // joined.
    EXPECT_EQ(record.m_groups[2].strokes.size(), 2u);
}

TEST(VectorDCTest, PenWidthsMakeStylesUnlessThePageStrokesAll) {
    for (const bool bPenWidths : {true, false}) {
        CVectorRecord record;
        CVectorDC dc(record, kPicture, {0, 0}, bPenWidths, 1);
        const CPoint ends[] = {{0, 0}, {10, 0}, {10, 0}, {20, 0}};
        dc.SelectObject(CPen{3, 0});
        // DrawSegments reads its points in pairs, so a count of 1 draws from ends[0] to ends[1].
        dc.DrawSegments(ends, 1);
        dc.SelectObject(CPen{1, 0});
        dc.DrawSegments(ends + 2, 1);
        dc.Finish();
        ASSERT_EQ(record.m_groups.size(), bPenWidths ? 2u : 1u);
        // Without pen widths both pens share one style of width 0, so their pieces can merge.
        EXPECT_EQ(record.m_groups[0].style.nWidth, bPenWidths ? 3 : 0);
        // One page width: the two pieces are one line.
        if (!bPenWidths) {
            // The two pieces (0,0)-(10,0) and (10,0)-(20,0) lie on one line and touch, so they
            // merge into one stroke.
            EXPECT_EQ(record.m_groups[0].strokes[0].points, Points({{0, 0}, {20, 0}}));
        }
    }
}

TEST(VectorDCTest, APolygonIsAFillAndItsOutlineMergesWithTheLines) {
    CVectorRecord record;
    CVectorDC dc(record, kPicture, {0, 0}, true, 1);
    dc.SelectObject(CPen{1, RGB(0, 128, 0)});
    dc.SelectObject(CBrush{RGB(0, 128, 0)});
    const CPoint square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    dc.Polyline(square, 4);
    // The polygon also adds its outline. It covers the open polyline and closes it, so a single
    // closed stroke of four points is left.
    dc.Polygon(square, 4);
    dc.Finish();
    ASSERT_EQ(record.m_polygons.size(), 1u);
    EXPECT_EQ(record.m_polygons[0].points, Points({{10, 10}, {30, 10}, {30, 30}, {10, 30}}));
    // A polygon is recorded with the even-odd fill rule.
    EXPECT_TRUE(record.m_polygons[0].bEvenOdd);
    const std::vector<CRecordedStroke> strokes = record.AllStrokes();
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_TRUE(strokes[0].bClosed);
    EXPECT_EQ(strokes[0].points.size(), 4u);
}

TEST(VectorDCTest, RectanglesFillTheirCellsInRows) {
    CVectorRecord record;
    CVectorDC dc(record, kPicture, {0, 0}, true, 1);
    dc.SelectObject(CBrush{0});
    // Two rectangles side by side in one row of cells, and one below.
    dc.Rectangle(0, 0, 10, 5);
    // Both rectangles cover rows 0 to 4, so they merge into one fill. Its right column is 20 - 1 =
    // 19 and its bottom row is 5 - 1 = 4, because a rectangle covers the cells before its right
    // and bottom edges.
    dc.Rectangle(10, 0, 20, 5);
    dc.Rectangle(0, 5, 20, 9);
    dc.Finish();
    ASSERT_EQ(record.m_polygons.size(), 2u);
    EXPECT_EQ(record.m_polygons[0].points, Points({{0, 0}, {19, 0}, {19, 4}, {0, 4}}));
    // The third rectangle covers rows 5 to 8. With a different height it is not merged with the
    // row above.
    EXPECT_EQ(record.m_polygons[1].points, Points({{0, 5}, {19, 5}, {19, 8}, {0, 8}}));
    // The outlines run along the cells inside the edges.
    for (const CRecordedStroke& stroke : record.AllStrokes()) {
        for (CPoint pt : stroke.points) {
            EXPECT_TRUE(pt.x >= 0 && pt.x <= 19 && pt.y >= 0 && pt.y <= 8);
        }
    }
}

TEST(VectorDCTest, PointsOnceEachInTheirColours) {
    CVectorRecord record;
    CVectorDC dc(record, kPicture, {0, 0}, true, 1);
    dc.SetPixel(5, 5, RGB(1, 1, 1));
    dc.SetPixel(6, 5, RGB(1, 1, 1));
    // Setting (5,5) again adds no dot, and (500,5) lies outside the 100 by 100 picture, which
    // leaves three dots.
    dc.SetPixel(5, 5, RGB(1, 1, 1));
    dc.SetPixel(7, 7, RGB(2, 2, 2));
    dc.SetPixel(500, 5, RGB(2, 2, 2));
    dc.Finish();
    ASSERT_EQ(record.m_dots.size(), 3u);
    EXPECT_EQ(record.m_dots[2].cr, RGB(2, 2, 2));
}

TEST(VectorDCTest, OnlyWhatThePictureShowsMovedToItsOrigin) {
    CVectorRecord record;
    // The picture and the origin are both at (1000,2000), so a shown point is recorded less that
    // offset.
    CVectorDC dc(record, CRect{1000, 2000, 1100, 2100}, {1000, 2000}, true, 1);
    EXPECT_EQ(dc.GetClipBox(), (CRect{1000, 2000, 1100, 2100}));
    dc.MoveTo(0, 0);
    dc.LineTo(10, 10);
    // The first line lies wholly outside the picture and is dropped. This one is recorded as
    // (10,10)-(20,10).
    dc.MoveTo(1010, 2010);
    dc.LineTo(1020, 2010);
    // Far beyond the int range the surface cuts the line; the part shown stays.
    dc.MoveTo(1050, 2050);
    dc.LineTo(2000000000, 2050);
    dc.Finish();
    const std::vector<CRecordedStroke> strokes = record.AllStrokes();
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].points, Points({{10, 10}, {20, 10}}));
    EXPECT_EQ(strokes[1].points[0], (CPoint{50, 50}));
    EXPECT_EQ(strokes[1].points[1].y, 50);
    // Only the far end's side is checked: it passes the picture's right edge at x = 100.
    EXPECT_GT(strokes[1].points[1].x, 100);
}

TEST(VectorDCTest, ACancelEmptiesTheClipBoxAndWritesNothingMore) {
    CVectorRecord record;
    std::atomic<bool> bCancel{false};
    CVectorDC dc(record, kPicture, {0, 0}, true, 1, &bCancel);
    dc.MoveTo(0, 0);
    dc.LineTo(10, 10);
    // The cancel comes after a line was drawn, yet the record stays empty, so nothing buffered
    // before the cancel is written either.
    bCancel = true;
    EXPECT_TRUE(dc.GetClipBox().IsRectEmpty());
    dc.LineTo(20, 10);
    dc.Finish();
    EXPECT_TRUE(record.m_groups.empty());
}

TEST(VectorDCTest, ABatchOverItsLimitIsWrittenEarly) {
    CVectorRecord record;
    CVectorDC dc(record, CRect{0, 0, 100000, 100000}, {0, 0}, true, 1);
    // A limit of 1 makes the batch too large after almost every stroke, which forces early writes.
    dc.SetBatchLimit(1);
    for (int i = 0; i < 20000; ++i) {
        dc.MoveTo(i * 4, 0);
        // Each stroke runs from (4i,0) to (4i+2,2), leaving a gap of 2 before the next one, so no
        // two strokes merge or join and all 20000 remain.
        dc.LineTo(i * 4 + 2, 2);
    }
    dc.Finish();
    EXPECT_GT(record.m_groups.size(), 1u);
    EXPECT_EQ(record.AllStrokes().size(), 20000u);
    // The plot order tallies count the strokes of every batch written, not only the last one.
    EXPECT_EQ(dc.PlotOrderStats().nStrokes, 20000u);
}
