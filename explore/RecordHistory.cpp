// SPDX-License-Identifier: MIT
#include "explore/RecordHistory.h"

// A depth of zero is taken as one, so the history always keeps at least the step just added.
CRecordHistory::CRecordHistory(std::size_t nDepth)
    : m_nDepth(nDepth > 0 ? nDepth : 1) {}

void CRecordHistory::Add(CRecordStep step, std::uint64_t nGesture) {
    // A step grows only under a real gesture equal to the open one, with nothing undone (m_nDone
    // is the size), on the same curve. Undo and Redo close the gesture, so dragging again after
    // them starts a new step.
    const bool bContinues = nGesture != kNoGesture && nGesture == m_nOpenGesture && m_nDone > 0 &&
                            m_nDone == m_steps.size() && m_steps.back().Curve() == step.Curve();
    if (bContinues) {
        CRecordStep& last = m_steps.back();
        last.after = std::move(step.after);
        last.strName = std::move(step.strName);
        // The grown step keeps its first before, so a drag from level 5 to 7 and back to 5 ends
        // equal and is dropped, closing the gesture.
        if (last.after == last.before) {
            m_steps.pop_back();
            --m_nDone;
            m_nOpenGesture = kNoGesture;
        }
        return;
    }
    if (step.after == step.before) {
        return;
    }
    // The steps undone so far are dropped before the new one goes on, so Redo can no longer reach
    // them.
    m_steps.erase(m_steps.begin() + std::ptrdiff_t(m_nDone), m_steps.end());
    m_steps.push_back(std::move(step));
    // At most one step over the depth, so one pop_front restores it; m_nDone then counts every
    // step left.
    if (m_steps.size() > m_nDepth) {
        m_steps.pop_front();
    }
    m_nDone = m_steps.size();
    m_nOpenGesture = nGesture;
}

const CRecordStep* CRecordHistory::NextUndo() const {
    return m_nDone > 0 ? &m_steps[m_nDone - 1] : nullptr;
}

const CRecordStep* CRecordHistory::NextRedo() const {
    return m_nDone < m_steps.size() ? &m_steps[m_nDone] : nullptr;
}

std::optional<CRecordStep> CRecordHistory::Undo() {
    m_nOpenGesture = kNoGesture;
    if (m_nDone == 0) {
        return std::nullopt;
    }
    // Decrementing first answers the step just undone and leaves m_nDone pointing at it, which is
    // where Redo finds it.
    return m_steps[--m_nDone];
}

std::optional<CRecordStep> CRecordHistory::Redo() {
    m_nOpenGesture = kNoGesture;
    if (m_nDone == m_steps.size()) {
        return std::nullopt;
    }
    return m_steps[m_nDone++];
}
