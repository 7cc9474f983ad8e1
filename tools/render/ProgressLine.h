// SPDX-License-Identifier: MIT
// The renderer's progress on standard error: the strips of a picture, the frames of an
// animation.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

#include <unistd.h>

// One line that a terminal sees rewritten in place, or a line per percent elsewhere.
class CProgressLine {
public:
    CProgressLine(bool bShown, const char* pszUnits)
        : m_bShown(bShown)
        , m_pszUnits(pszUnits)
        , m_bTerminal(isatty(STDERR_FILENO) != 0)
        , m_start(CClock::now()) {}

    void Show(int nDone, int nTotal) {
        const int nPercent = int(std::int64_t(nDone) * 100 / nTotal);
        if (!m_bShown || nPercent == m_nShownPercent) {
            return;
        }
        m_nShownPercent = nPercent;
        const double fElapsed = std::chrono::duration<double>(CClock::now() - m_start).count();
        char szLeft[48] = "";
        if (nDone > 0 && nDone < nTotal) {
            std::snprintf(szLeft, sizeof szLeft, ", about %.0f s left",
                          fElapsed * (nTotal - nDone) / nDone);
        }
        std::fprintf(stderr, "%snimbrel-render: %3d%%, %d of %d %s%s%s", m_bTerminal ? "\r" : "",
                     nPercent, nDone, nTotal, m_pszUnits, szLeft, m_bTerminal ? "\033[K" : "\n");
        std::fflush(stderr);
    }
    // Ends a line left open on a terminal.
    void End() {
        if (m_bShown && m_bTerminal && m_nShownPercent >= 0) {
            std::fputc('\n', stderr);
        }
    }

private:
    using CClock = std::chrono::steady_clock;

    bool m_bShown;
    const char* m_pszUnits;
    bool m_bTerminal;
    CClock::time_point m_start;
    int m_nShownPercent = -1;
};
