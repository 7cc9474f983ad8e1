// SPDX-License-Identifier: MIT
// Which frames a run draws: ranges as the files number them, shards counted from 0, an auto
// shard's index from the scheduler.
#include <gtest/gtest.h>

#include <map>

#include "animation/WorkUnits.h"

namespace {

using CVariables = std::map<std::string, std::string>;

// Calls ParseShard with a lookup that answers from the given map, and gives nullopt for any name
// the map lacks.
CShardResult Shard(const std::string& strText, const CVariables& variables = {}) {
    return ParseShard(strText, [&variables](const char* pszName) -> std::optional<std::string> {
        const auto found = variables.find(pszName);
        return found != variables.end() ? std::optional(found->second) : std::nullopt;
    });
}

} // namespace

// Ranges are written from 1 and include both ends, but come back counted from 0: "3-5" is frames 2
// to 4, and "7" alone is 6 to 6. Refused are a zero, a reversed range, an open end, letters, three
// parts and a leading space.
TEST(WorkUnitsTest, RangesCountFromOneAsTheFilesDo) {
    const auto range = ParseFrameRange("3-5");
    ASSERT_TRUE(range);
    EXPECT_EQ(range->nFirst, 2);
    EXPECT_EQ(range->nLast, 4);
    EXPECT_EQ(ParseFrameRange("7")->nFirst, 6);
    EXPECT_EQ(ParseFrameRange("7")->nLast, 6);
    for (const char* pszBad : {"", "0-3", "5-3", "-3", "3-", "a-b", "1-2-3", " 1-2"}) {
        EXPECT_FALSE(ParseFrameRange(pszBad)) << pszBad;
    }
    // A range past the end is cut to the frame count: with 4 frames, "3-99" gives frames 2 and 3.
    EXPECT_EQ(SelectFrames(10, range, std::nullopt), (std::vector<std::int64_t>{2, 3, 4}));
    // A range past the end draws what there is.
    EXPECT_EQ(SelectFrames(4, ParseFrameRange("3-99"), std::nullopt),
              (std::vector<std::int64_t>{2, 3}));
}

TEST(WorkUnitsTest, ShardsTakeEveryNthFrame) {
    // "1/3" of 7 frames is frames 1 and 4. Combined with the range 2 to 7, "0/2" gives 2, 4 and 6.
    EXPECT_EQ(SelectFrames(7, std::nullopt, Shard("1/3").shard), (std::vector<std::int64_t>{1, 4}));
    EXPECT_EQ(SelectFrames(10, ParseFrameRange("3-8"), Shard("0/2").shard),
              (std::vector<std::int64_t>{2, 4, 6}));
    // Every frame is in exactly one shard.
    std::vector<int> drawn(23, 0);
    // Across the four shards of 23 frames, the count per frame must be exactly 1.
    for (int i = 0; i < 4; ++i) {
        for (std::int64_t nFrame :
             SelectFrames(23, std::nullopt, Shard(std::to_string(i) + "/4").shard)) {
            ++drawn[std::size_t(nFrame)];
        }
    }
    EXPECT_EQ(drawn, std::vector<int>(23, 1));
}

// For "auto/n" the index is read from SLURM_ARRAY_TASK_ID or JOB_COMPLETION_INDEX; when both are
// set, SLURM_ARRAY_TASK_ID wins (1 over 2). With neither set, the error names the variable. An
// index of 4 for 4 shards is refused, and its error says which variable the value came from.
TEST(WorkUnitsTest, AnAutoShardTakesItsIndexFromTheScheduler) {
    EXPECT_EQ(Shard("auto/4", {{"SLURM_ARRAY_TASK_ID", "3"}}).shard->nIndex, 3);
    EXPECT_EQ(Shard("auto/4", {{"JOB_COMPLETION_INDEX", "2"}}).shard->nIndex, 2);
    EXPECT_EQ(Shard("auto/4", {{"SLURM_ARRAY_TASK_ID", "1"}, {"JOB_COMPLETION_INDEX", "2"}})
                  .shard->nIndex,
              1);
    const CShardResult unset = Shard("auto/4");
    EXPECT_FALSE(unset.shard);
    EXPECT_NE(unset.strError.find("SLURM_ARRAY_TASK_ID"), std::string::npos);
    const CShardResult outside = Shard("auto/4", {{"SLURM_ARRAY_TASK_ID", "4"}});
    EXPECT_FALSE(outside.shard);
    EXPECT_NE(outside.strError.find("from SLURM_ARRAY_TASK_ID"), std::string::npos)
        << outside.strError;
    // Refused are an index equal to the count, a negative index, a count of 0, a missing count,
    // letters in either part, and "auto" with no count.
    for (const char* pszBad : {"2/2", "-1/2", "0/0", "1", "x/2", "1/x", "auto"}) {
        EXPECT_FALSE(Shard(pszBad).shard) << pszBad;
    }
}
