// SPDX-License-Identifier: MIT
#include "views/FigureTable.h"

#include <algorithm>

namespace {

// Finds a piece's figure by its end difference through an open-addressing table with linear
// probing. KeyOf puts dx in the high 32 bits and dy in the low, so (-1, 2) and (2, -1) differ. Add
// grows the slots to stay at most half full, so each probe meets an empty slot. The deque keeps
// earlier figures' pointers valid as more are added.
std::uint64_t KeyOf(int dx, int dy) {
    return (std::uint64_t(std::uint32_t(dx)) << 32) | std::uint32_t(dy);
}

} // namespace

// The slot holding nKey, or the empty slot where it would go.
std::size_t CFigureTable::SlotOf(std::uint64_t nKey) const {
    const std::size_t nMask = m_slots.size() - 1;
    std::size_t i = std::size_t((nKey * 0x9E3779B97F4A7C15u) >> 32) & nMask;
    while (m_slots[i].nFigure >= 0 && m_slots[i].nKey != nKey) {
        i = (i + 1) & nMask;
    }
    return i;
}

CSegmentFigure* CFigureTable::Find(int dx, int dy) {
    if (m_slots.empty()) {
        return nullptr;
    }
    const CSlot& slot = m_slots[SlotOf(KeyOf(dx, dy))];
    return slot.nFigure >= 0 ? &m_figures[std::size_t(slot.nFigure)] : nullptr;
}

CSegmentFigure* CFigureTable::Add(int dx, int dy) {
    if (m_figures.size() == MaxFigures) {
        return nullptr;
    }
    // Grows at half full: the first Add makes 64 slots, and the 33rd figure, needing 66, makes
    // 128.
    if (2 * (m_figures.size() + 1) > m_slots.size()) {
        std::vector<CSlot> old(std::max<std::size_t>(64, 2 * m_slots.size()));
        old.swap(m_slots);
        for (const CSlot& slot : old) {
            if (slot.nFigure >= 0) {
                m_slots[SlotOf(slot.nKey)] = slot;
            }
        }
    }
    const std::uint64_t nKey = KeyOf(dx, dy);
    m_slots[SlotOf(nKey)] = {nKey, int(m_figures.size())};
    return &m_figures.emplace_back();
}
