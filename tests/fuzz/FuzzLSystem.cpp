// SPDX-License-Identifier: MIT
// Fuzz target: any bytes as a grammar, read, counted, walked and drawn. The first byte chooses
// the level; the rest is the text. Reading never crashes and places every error within the
// text; a valid entry's plan counts every level; the walks are bounded by a symbol limit and
// a walk that ends by itself draws exactly the segments the count says, exactly or in floating
// point; the drawing on a small surface stays within the limit too.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lsystem/LSystemDrawing.h"
#include "raster/RasterDC.h"

namespace {

// Enough for a few levels of any grammar, a few milliseconds at most.
constexpr CLSystemCount kFuzzSymbols = 1 << 18;

class CSegmentCounter {
public:
    template <class Number> void Draw(Number, Number, Number, Number, int nColour) {
        if (nColour < 0 || nColour >= kLSystemColours) {
            std::abort();
        }
        ++nSegments;
    }
    bool MayShow(std::int64_t, std::int64_t, const CLatticeBox&) const { return true; }
    bool Stopped() const { return false; }

    CLSystemCount nSegments = 0;
};

void CheckErrors(const std::string& strText, const CLSystemFile& file) {
    int nLines = 1;
    for (const char c : strText) {
        nLines += c == '\n' ? 1 : 0;
    }
    for (const CLSystemError& error : file.errors) {
        if (error.nLine < 1 || error.nLine > nLines || error.nColumn < 1 ||
            error.strMessage.empty()) {
            std::abort();
        }
    }
    if (file.errors.size() > kMaxLSystemErrors) {
        std::abort();
    }
}

void WalkEntry(const CLSystemEntry& entry, int nAsked) {
    CLSystemPlan plan(entry);
    const int nLevel = plan.DeepestLevelWithin(nAsked, kFuzzSymbols);
    CWalkControl control;
    control.nMaxSymbols = kFuzzSymbols;
    CSegmentCounter counter;
    const EWalkEnd end = plan.IsApproximate() ? WalkFloat(plan, nLevel, counter, control)
                                              : WalkLattice(plan, nLevel, counter,
                                                            plan.PrepareLevel(nLevel), control);
    // The counter passes over nothing: a whole walk draws every segment counted.
    if (end == EWalkEnd::Done && counter.nSegments != plan.Counts(nLevel).nSegments) {
        std::abort();
    }
    CRasterDC dc(48, 40);
    DrawLSystem(&dc, plan, nLevel, CRect{2, 2, 46, 38}, CLSystemPen{RGB(0, 0, 0), 1}, control);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    if (nSize == 0 || nSize > kMaxLSystemGrammarBytes) {
        return 0;
    }
    const int nLevel = pData[0] % (kMaxLSystemLevel + 1);
    const std::string strText(reinterpret_cast<const char*>(pData + 1), nSize - 1);
    const CLSystemFile file = ParseLSystem(strText);
    CheckErrors(strText, file);
    int nWalked = 0;
    for (const CLSystemEntry& entry : file.entries) {
        if (entry.bValid && nWalked++ < 3) {
            WalkEntry(entry, nLevel);
        }
    }
    return 0;
}
