// SPDX-License-Identifier: MIT
#include "animation/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Each of the |nTo - nFrom| + 1 levels is shown for an equal share of fE, so the level only
// changes in whole steps. For 2 to 5 there are 4 shares: fE 0.5 gives int(2.0) = 2 steps, so level
// 4, and fE 1 gives int(4.0), which is capped at 3 steps, so level 5. The difference is taken in
// 64 bits, so extreme ints do not overflow.
int TweenLevel(int nFrom, int nTo, double fE) {
    fE = std::clamp(fE, 0.0, 1.0);
    const std::int64_t nSteps = std::int64_t(nTo) - nFrom;
    const std::int64_t nShares = (nSteps < 0 ? -nSteps : nSteps) + 1;
    const std::int64_t nDone = std::min(nShares - 1, std::int64_t(fE * double(nShares)));
    return int(nFrom + (nSteps < 0 ? -nDone : nDone));
}

// Rounded with std::round, so halves go away from zero. 0 to 3 at 0.5 gives 1.5, which rounds to
// 2; 3 to 0 at 0.5 gives -1.5, which rounds to -2, so the result is 1.
int TweenInteger(int nFrom, int nTo, double fE) {
    fE = std::clamp(fE, 0.0, 1.0);
    const double fWay = double(std::int64_t(nTo) - nFrom) * fE;
    return int(nFrom + std::int64_t(std::round(fWay)));
}

COLORREF TweenColour(COLORREF crFrom, COLORREF crTo, double fE) {
    COLORREF cr = 0;
    // Only the three low bytes, at shifts 0, 8 and 16, are interpolated. cr starts at 0, so bits
    // 24 and up of the result stay 0.
    for (int nShift = 0; nShift < 24; nShift += 8) {
        const int nChannel =
            TweenInteger(int((crFrom >> nShift) & 0xFF), int((crTo >> nShift) & 0xFF), fE);
        cr |= COLORREF(nChannel) << nShift;
    }
    return cr;
}

CParameterRecord TweenRecord(const CParameterRecord& from, const CParameterRecord& to, double fE,
                             bool bFolds) {
    // What has no way between (the fold code, the own curve's grammar) is the nearer record's.
    const CParameterRecord& nearer = fE < 0.5 ? from : to;
    // At fE exactly 0.5 the nearer record is to.
    CParameterRecord record = nearer;
    record.nLevel = TweenLevel(from.nLevel, to.nLevel, fE);
    for (int CParameterRecord::*pMember :
         {&CParameterRecord::nFrame, &CParameterRecord::nGrain, &CParameterRecord::nParam1,
          &CParameterRecord::nParam2, &CParameterRecord::nParam3, &CParameterRecord::nFading}) {
        record.*pMember = TweenInteger(from.*pMember, to.*pMember, fE);
    }
    for (COLORREF CParameterRecord::*pMember :
         {&CParameterRecord::crCurve, &CParameterRecord::crFirst, &CParameterRecord::crSecond}) {
        record.*pMember = TweenColour(from.*pMember, to.*pMember, fE);
    }
    // With bFolds, nParam1 goes with the fold code from the nearer record and is not interpolated.
    if (bFolds) {
        record.nParam1 = nearer.nParam1;
    }
    return record;
}
