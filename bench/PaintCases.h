// SPDX-License-Identifier: MIT
// A paint case of the benchmarks: a curve and the record it is drawn with.
#pragma once

#include <cstdint>
#include <memory>

#include "fractals/FractalCatalog.h"
#include "views/NimbrelBaseView.h"

struct CPaintCase {
    const char* pszName;
    int nPosition;
    int nLevel;
    int nFrame;
    int nGrain;
    int nParam1;
    int nParam2;
    const char* pszFoldCode; // Heighway only; null keeps the default
    int nFading = -1;        // the background's fading; -1 keeps the default
};

// The case's view, its clock fixed so that a random picture comes out the same every paint;
// zero keeps the default for level, frame, grain and the two parameters.
inline std::unique_ptr<CNimbrelBaseView> MakeCaseView(const CPaintCase& c) {
    std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(c.nPosition);
    if (c.nLevel != 0) {
        pView->m_nLevel = c.nLevel;
    }
    if (c.nFrame != 0) {
        pView->m_nFrame = c.nFrame;
    }
    if (c.nGrain != 0) {
        pView->m_nGrain = c.nGrain;
    }
    if (c.nParam1 != 0) {
        pView->m_nParam1 = c.nParam1;
    }
    if (c.nParam2 != 0) {
        pView->m_nParam2 = c.nParam2;
    }
    if (c.nFading >= 0) {
        pView->m_Background.m_nFading = c.nFading;
    }
    if (c.pszFoldCode != nullptr) {
        pView->m_strFoldCode = c.pszFoldCode;
        pView->m_nParam1 = int(pView->m_strFoldCode.size());
    }
    // A fixed clock: the random pictures come out the same every paint.
    pView->SetClock([] { return std::int64_t(1); });
    return pView;
}
