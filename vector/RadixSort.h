// SPDX-License-Identifier: MIT
// Sorting millions of small records by a 64-bit key: a deep curve hands the vector writer
// some fifteen million line pieces, and a comparison sort of them takes seconds where eight
// passes over the bytes of the key take a fraction of one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Sorts the records by key(record), an unsigned 64-bit number, keeping the order of equal
// keys. A byte that is the same in every key costs one counting pass and no move. scratch is
// the buffer the records move through, kept by the caller from sort to sort.
template <class Record, class Key>
void RadixSort(std::vector<Record>& records, std::vector<Record>& scratch, Key key) {
    const std::size_t nCount = records.size();
    if (nCount < 2) {
        return;
    }
    scratch.resize(nCount);
    for (int nShift = 0; nShift < 64; nShift += 8) {
        std::array<std::size_t, 256> counts{};
        for (const Record& record : records) {
            ++counts[(key(record) >> nShift) & 0xFF];
        }
        if (counts[(key(records[0]) >> nShift) & 0xFF] == nCount) {
            continue;
        }
        std::size_t nAt = 0;
        for (std::size_t& nBucket : counts) {
            nAt += std::exchange(nBucket, nAt);
        }
        for (const Record& record : records) {
            scratch[counts[(key(record) >> nShift) & 0xFF]++] = record;
        }
        records.swap(scratch);
    }
}
