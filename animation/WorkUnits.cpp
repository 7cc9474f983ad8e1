// SPDX-License-Identifier: MIT
#include "animation/WorkUnits.h"

#include <algorithm>
#include <limits>

#include "explore/PictureEdits.h"

namespace {

// The upper bound for every number parsed here, so frame numbers and shard counts fit in 32 bits.
constexpr std::int64_t kMaxNumber = std::numeric_limits<std::int32_t>::max();

} // namespace

// "7" gives frames {6, 6} and "3-10" gives {2, 9}, since files count from 1. "10-3" fails, and so
// does "0", because the lower bound is 1. Without a dash, substr(0, npos) is the whole text.
std::optional<CFrameRange> ParseFrameRange(std::string_view text) {
    const std::size_t nDash = text.find('-');
    const auto nFirst = ParseWholeNumber(text.substr(0, nDash), 1, kMaxNumber);
    const auto nLast = nDash == std::string_view::npos
                           ? nFirst
                           : ParseWholeNumber(text.substr(nDash + 1), 1, kMaxNumber);
    if (!nFirst || !nLast || *nLast < *nFirst) {
        return std::nullopt;
    }
    return CFrameRange{*nFirst - 1, *nLast - 1};
}

CShardResult ParseShard(std::string_view text,
                        const std::function<std::optional<std::string>(const char*)>& fnVariable) {
    // Without a slash nCount is empty, so text such as "3" reports the format error.
    const std::size_t nSlash = text.find('/');
    const auto nCount = nSlash == std::string_view::npos
                            ? std::nullopt
                            : ParseWholeNumber(text.substr(nSlash + 1), 1, kMaxNumber);
    if (!nCount) {
        return {std::nullopt, "the shard '" + std::string(text.substr(0, 40)) +
                                  "' is not I/N or auto/N, N a whole number from 1"};
    }
    std::string strIndex(text.substr(0, nSlash));
    std::string strFrom;
    if (strIndex == "auto") {
        strIndex.clear();
        // The first variable that fnVariable returns a value for is used; later ones are not
        // asked.
        for (const char* pszVariable : kShardIndexVariables) {
            if (const std::optional<std::string> value = fnVariable(pszVariable)) {
                strIndex = *value;
                strFrom = std::string(" (from ") + pszVariable + ")";
                break;
            }
        }
        if (strIndex.empty()) {
            return {std::nullopt, "--shard auto/N takes its index from SLURM_ARRAY_TASK_ID or "
                                  "JOB_COMPLETION_INDEX, and neither is set"};
        }
    }
    // The index must lie in 0 to N - 1: "3/4" gives {3, 4} and "4/4" fails.
    const auto nIndex = ParseWholeNumber(strIndex, 0, *nCount - 1);
    if (!nIndex) {
        // strFrom names the variable the index came from, so a bad value can be traced to it.
        return {std::nullopt, "the shard's index '" + strIndex.substr(0, 40) + "'" + strFrom +
                                  " is not a whole number from 0 to " +
                                  std::to_string(*nCount - 1)};
    }
    return {CShard{*nIndex, *nCount}, {}};
}

std::vector<std::int64_t> SelectFrames(std::int64_t nFrameCount,
                                       const std::optional<CFrameRange>& range,
                                       const std::optional<CShard>& shard) {
    const std::int64_t nFirst = range ? range->nFirst : 0;
    // A range past the end is cut at the last frame. With nFrameCount 0, nLast is -1 and no frame
    // is selected.
    const std::int64_t nLast = std::min(nFrameCount - 1, range ? range->nLast : nFrameCount - 1);
    std::vector<std::int64_t> frames;
    for (std::int64_t nFrame = nFirst; nFrame <= nLast; ++nFrame) {
        // The shard counts from frame 0, not from the range's start. With nCount 3 and nIndex 1
        // over frames 0 to 9, this keeps 1, 4 and 7.
        if (!shard || nFrame % shard->nCount == shard->nIndex) {
            frames.push_back(nFrame);
        }
    }
    return frames;
}
