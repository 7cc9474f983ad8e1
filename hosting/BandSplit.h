// SPDX-License-Identifier: MIT
// Where a picture's bands are cut: evenly at first, then at rows that give every band the same
// expected cost, read from the time each band of the last picture of that height took (its
// cost taken as spread evenly over its rows). A band that walks most of the curve then gets
// fewer rows, and the bands end together instead of one thread waiting for the other.
#pragma once

#include <vector>

class CBandSplit {
public:
    // The rows bands start at for a picture of nHeight rows cut in nBands, with nHeight last:
    // nBands + 1 rows, every band at least nMinRows tall where the picture allows.
    std::vector<int> Edges(int nHeight, int nBands, int nMinRows) const;
    // What the bands of the last picture took, band by band, at the edges they were cut at.
    void Measured(const std::vector<int>& edges, const std::vector<double>& seconds);

private:
    std::vector<int> m_edges;
    std::vector<double> m_seconds;
};
