// SPDX-License-Identifier: MIT
#include "hosting/BandSplit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

std::vector<int> EvenEdges(int nHeight, int nBands) {
    std::vector<int> edges;
    for (int i = 0; i <= nBands; ++i) {
        edges.push_back(int(std::int64_t(nHeight) * i / nBands));
    }
    return edges;
}

} // namespace

std::vector<int> CBandSplit::Edges(int nHeight, int nBands, int nMinRows) const {
    nBands = std::max(nBands, 1);
    const bool bMeasured =
        m_edges.size() >= 2 && m_edges.back() == nHeight && m_seconds.size() + 1 == m_edges.size();
    double fTotal = 0;
    for (double fSeconds : m_seconds) {
        fTotal += std::max(fSeconds, 0.0);
    }
    if (!bMeasured || fTotal <= 0 || nBands == 1 || std::int64_t(nMinRows) * nBands > nHeight) {
        return EvenEdges(nHeight, nBands);
    }
    // Walks the measured cost, spread evenly over each band's rows, to each equal share.
    std::vector<int> edges{0};
    std::size_t nMeasured = 0;
    double fBefore = 0; // the cost of the measured bands before nMeasured
    for (int i = 1; i < nBands; ++i) {
        const double fShare = fTotal * i / nBands;
        while (nMeasured + 1 < m_seconds.size() && fBefore + m_seconds[nMeasured] < fShare) {
            fBefore += m_seconds[nMeasured++];
        }
        const int nTop = m_edges[nMeasured], nRows = m_edges[nMeasured + 1] - nTop;
        const double fSeconds = m_seconds[nMeasured];
        const double fPart = fSeconds > 0 ? std::clamp((fShare - fBefore) / fSeconds, 0.0, 1.0) : 0;
        const int nEdge = nTop + int(std::lround(fPart * nRows));
        // Each band keeps its minimum, those above it and those still to come.
        edges.push_back(
            std::clamp(nEdge, edges.back() + nMinRows, nHeight - (nBands - i) * nMinRows));
    }
    edges.push_back(nHeight);
    return edges;
}

void CBandSplit::Measured(const std::vector<int>& edges, const std::vector<double>& seconds) {
    m_edges = edges;
    m_seconds = seconds;
}
