// SPDX-License-Identifier: MIT
// The history of the changes made to the curves' records during a run, for Undo and Redo:
// each step names the curve it changed, its record before and after, and what the user
// would call the change ("Recursion Level 7"). It is not stored; the oldest steps go once
// the history is full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "views/PictureDescription.h"

struct CRecordStep {
    // The curve and its record before and after the change, without a picture.
    CPictureDescription before;
    CPictureDescription after;
    std::string strName;

    int Curve() const { return before.nCurve; }
};

class CRecordHistory {
public:
    // How many steps the history keeps by default.
    static constexpr std::size_t kDefaultDepth = 10000;
    // A change that continues no gesture.
    static constexpr std::uint64_t kNoGesture = 0;

    explicit CRecordHistory(std::size_t nDepth = kDefaultDepth);

    // A change made: it becomes the step Undo takes back, and the steps undone before it are
    // gone. A change with the gesture of the step added last (one slider drag), while that
    // step was neither undone nor redone since, extends that step instead of adding one; a
    // step that comes back to where it began is dropped. A change that changes nothing adds
    // nothing.
    void Add(CRecordStep step, std::uint64_t nGesture = kNoGesture);
    // The step Undo or Redo would take; null when there is none.
    const CRecordStep* NextUndo() const;
    const CRecordStep* NextRedo() const;
    // Takes a step back or forward and answers it: the caller puts its record before (undo)
    // or after (redo) into its curve. Nothing when there is none.
    std::optional<CRecordStep> Undo();
    std::optional<CRecordStep> Redo();
    std::size_t UndoCount() const { return m_nDone; }
    std::size_t RedoCount() const { return m_steps.size() - m_nDone; }

private:
    std::size_t m_nDepth;
    std::deque<CRecordStep> m_steps;
    // Steps [0, m_nDone) are done and can be undone; the others were undone.
    std::size_t m_nDone = 0;
    // The gesture of the last step added, while it may still grow.
    std::uint64_t m_nOpenGesture = kNoGesture;
};
