// SPDX-License-Identifier: MIT
// Which frames a run draws, as a scheduler hands out work: a range of frames (as the files are
// numbered, from 1), and a shard, every N-th frame from frame I (counted from 0), I given or
// taken from the scheduler's task index (a Slurm job array's, or a Kubernetes indexed job's).
// No server: each run is told its part and draws it alone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Frames nFirst to nLast, counted from 0, both drawn.
struct CFrameRange {
    std::int64_t nFirst = 0;
    std::int64_t nLast = 0;
};

// Frames nIndex, nIndex + nCount, ... (counted from 0).
struct CShard {
    std::int64_t nIndex = 0;
    std::int64_t nCount = 1;
};

// The variables an "auto" shard takes its index from, the first one set: Slurm's job array
// and Kubernetes' indexed job.
inline constexpr const char* kShardIndexVariables[] = {"SLURM_ARRAY_TASK_ID",
                                                       "JOB_COMPLETION_INDEX"};

// "A-B" (frames A to B as the files number them, from 1) or "A" alone.
std::optional<CFrameRange> ParseFrameRange(std::string_view text);

struct CShardResult {
    std::optional<CShard> shard;
    std::string strError; // why there is none, in one line
};
// "I/N", or "auto/N" with I from the first of kShardIndexVariables that fnVariable finds
// (none: not set); I from 0 to N - 1.
CShardResult ParseShard(std::string_view text,
                        const std::function<std::optional<std::string>(const char*)>& fnVariable);

// The frames of nFrameCount that the range and the shard leave, in order.
std::vector<std::int64_t> SelectFrames(std::int64_t nFrameCount,
                                       const std::optional<CFrameRange>& range,
                                       const std::optional<CShard>& shard);
