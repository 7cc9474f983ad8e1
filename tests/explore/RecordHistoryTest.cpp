// SPDX-License-Identifier: MIT
// The history of record changes: undo and redo in order, a new change dropping what was
// undone, a gesture (one slider drag) as one step, and a full history losing its oldest steps.
#include <gtest/gtest.h>

#include "explore/RecordHistory.h"

namespace {

CParameterRecord Level(int nLevel) {
    CParameterRecord record;
    record.nLevel = nLevel;
    return record;
}

CPictureDescription Picture(int nPosition, int nLevel) {
    CPictureDescription picture;
    picture.nCurve = nPosition;
    picture.record = Level(nLevel);
    return picture;
}

CRecordStep Step(int nPosition, int nFrom, int nTo) {
    return {Picture(nPosition, nFrom), Picture(nPosition, nTo),
            "Recursion Level " + std::to_string(nTo)};
}

} // namespace

TEST(RecordHistoryTest, UndoAndRedoWalkTheStepsInOrder) {
    CRecordHistory history;
    EXPECT_EQ(history.NextUndo(), nullptr);
    EXPECT_FALSE(history.Undo());
    history.Add(Step(0, 5, 6));
    history.Add(Step(3, 2, 9));
    ASSERT_NE(history.NextUndo(), nullptr);
    EXPECT_EQ(history.NextUndo()->strName, "Recursion Level 9");

    // Undo hands back steps newest first, here the position-3 step from level 2 and then the
    // position-0 step, and a third Undo finds nothing while both wait on the redo side.
    const auto first = history.Undo();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Curve(), 3);
    EXPECT_EQ(first->before.record, Level(2));
    const auto second = history.Undo();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Curve(), 0);
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(history.RedoCount(), 2u);

    // Redo replays the oldest undone step first, so the 5 to 6 step returns and the position-3
    // step is next to redo.
    const auto redone = history.Redo();
    ASSERT_TRUE(redone);
    EXPECT_EQ(redone->after.record, Level(6));
    EXPECT_EQ(history.NextRedo()->Curve(), 3);
}

TEST(RecordHistoryTest, AChangeAfterUndoDropsWhatWasUndone) {
    CRecordHistory history;
    history.Add(Step(0, 5, 6));
    history.Add(Step(0, 6, 7));
    history.Undo();
    // Adding after one undo discards the undone 6 to 7 step, leaving 5 to 6 and then 6 to 2.
    history.Add(Step(0, 6, 2));
    EXPECT_EQ(history.RedoCount(), 0u);
    EXPECT_EQ(history.UndoCount(), 2u);
    EXPECT_EQ(history.NextUndo()->after.record, Level(2));
}

TEST(RecordHistoryTest, AChangeThatChangesNothingIsNoStep) {
    CRecordHistory history;
    // Before and after hold the same level, so Add keeps nothing.
    history.Add(Step(0, 5, 5));
    EXPECT_EQ(history.UndoCount(), 0u);
}

TEST(RecordHistoryTest, AGestureIsOneStep) {
    CRecordHistory history;
    history.Add(Step(0, 1, 2));
    const std::uint64_t nDrag = 42;
    for (int nLevel : {6, 7, 8, 9}) {
        // Every call carries gesture 42, so 5 to 6 through 8 to 9 merge into one step from 5 to 9
        // named after its last change; with the untagged 1 to 2 step that makes two.
        history.Add(Step(0, nLevel - 1, nLevel), nDrag);
    }
    EXPECT_EQ(history.UndoCount(), 2u);
    EXPECT_EQ(history.NextUndo()->before.record, Level(5));
    EXPECT_EQ(history.NextUndo()->after.record, Level(9));
    EXPECT_EQ(history.NextUndo()->strName, "Recursion Level 9");
    // A new gesture is a new step, even of the same slider.
    history.Add(Step(0, 9, 3), nDrag + 1);
    EXPECT_EQ(history.UndoCount(), 3u);
}

TEST(RecordHistoryTest, AGestureBackToItsStartLeavesNoStep) {
    CRecordHistory history;
    // Drag 7 goes from 4 to 5 and back to 4, so the merged step ends where it began and is
    // dropped.
    history.Add(Step(0, 4, 5), 7);
    history.Add(Step(0, 5, 4), 7);
    EXPECT_EQ(history.UndoCount(), 0u);
    // The drag goes on: a step again.
    history.Add(Step(0, 4, 8), 7);
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_EQ(history.NextUndo()->before.record, Level(4));
}

TEST(RecordHistoryTest, AGestureDoesNotReachAcrossUndoOrAnotherCurve) {
    CRecordHistory history;
    history.Add(Step(0, 4, 5), 7);
    // Undo and redo end the gesture, so the same tag 7 afterwards starts a new step, and so does
    // tag 7 on position 2.
    history.Undo();
    history.Redo();
    history.Add(Step(0, 5, 6), 7);
    EXPECT_EQ(history.UndoCount(), 2u);
    history.Add(Step(2, 1, 3), 7);
    EXPECT_EQ(history.UndoCount(), 3u);
}

TEST(RecordHistoryTest, AFullHistoryLosesItsOldestSteps) {
    EXPECT_GE(CRecordHistory::kDefaultDepth, 1000u);
    CRecordHistory history(1000);
    // With a depth of 1000, the 1001st step pushes out the 0 to 1 step, so undoing everything ends
    // at the step that starts from level 1.
    for (int i = 0; i < 1001; ++i) {
        history.Add(Step(i % 10, i, i + 1));
    }
    EXPECT_EQ(history.UndoCount(), 1000u);
    std::optional<CRecordStep> step;
    while (auto undone = history.Undo()) {
        step = undone;
    }
    ASSERT_TRUE(step);
    // The first change is gone; the second is the oldest kept.
    EXPECT_EQ(step->before.record, Level(1));
}
