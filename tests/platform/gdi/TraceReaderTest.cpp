// SPDX-License-Identifier: MIT
// The streaming reader: what a sink is handed, and when.
#include "platform/gdi/TraceReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/TraceFile.h"

namespace {

// Keeps each call as it arrives, with the number of calls seen when the size came.
class CKeepingSink : public CTraceSink {
public:
    void OnSize(int nWidth, int nHeight, COLORREF crBackground) override {
        sizes.push_back({nWidth, nHeight, crBackground, calls.size()});
    }
    void OnCall(const CDrawCall& call) override { calls.push_back(call); }

    struct CSize {
        int nWidth, nHeight;
        COLORREF crBackground;
        std::size_t nCallsBefore;
    };
    std::vector<CSize> sizes;
    std::vector<CDrawCall> calls;
};

const char* const kTrace = "size 8 6 255\n"
                           "polygon 1 2 3 4 5 6\n"
                           "lineto 7 8\n"
                           "polyline\n"
                           "setpixel 1 2 3\n"
                           "polyline -1 -2\n";

TEST(TraceReaderTest, HandsOverTheSizeFirstThenEachCallAsItIs) {
    CKeepingSink sink;
    EXPECT_EQ(StreamTrace(kTrace, &sink), "");
    ASSERT_EQ(sink.sizes.size(), 1u);
    EXPECT_EQ(sink.sizes[0].nWidth, 8);
    EXPECT_EQ(sink.sizes[0].nHeight, 6);
    EXPECT_EQ(sink.sizes[0].crBackground, 255u);
    EXPECT_EQ(sink.sizes[0].nCallsBefore, 0u);
    // The reader's call is reused from line to line: nothing of one call shows in the next.
    const std::vector<CDrawCall> expected = {
        {CDrawCall::Polygon, {}, 0, {{1, 2}, {3, 4}, {5, 6}}},
        {CDrawCall::LineTo, {7, 8}, 0, {}},
        {CDrawCall::Polyline, {}, 0, {}},
        {CDrawCall::SetPixel, {1, 2}, 3, {}},
        {CDrawCall::Polyline, {}, 0, {{-1, -2}}},
    };
    EXPECT_EQ(sink.calls, expected);
    EXPECT_EQ(ParseTrace(kTrace).recording->calls, expected);
}

// A replay draws as it reads: the calls before a bad line have been handed over, and the
// error is what tells the caller to throw their result away.
TEST(TraceReaderTest, ABadLineComesAfterTheCallsBeforeIt) {
    CKeepingSink sink;
    EXPECT_EQ(StreamTrace(std::string(kTrace) + "lineto 1 2\nlineto 1\nlineto 3 4\n", &sink),
              "line 8: 'lineto' takes 2 numbers, found 1");
    ASSERT_EQ(sink.calls.size(), 6u);
    EXPECT_EQ(TraceLine(sink.calls.back()), "lineto 1 2");
}

} // namespace
