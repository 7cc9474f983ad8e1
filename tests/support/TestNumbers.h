// SPDX-License-Identifier: MIT
// The same numbers every run, from a seed, for the raster tests that draw random figures:
// next(low, high) is in [low, high].
#pragma once

class CTestNumbers {
public:
    explicit CTestNumbers(unsigned nSeed)
        : m_nState(nSeed) {}
    int operator()(int nLow, int nHigh) {
        m_nState = m_nState * 1103515245u + 12345u;
        return nLow + int((m_nState >> 8) % unsigned(nHigh - nLow + 1));
    }

private:
    unsigned m_nState;
};
