// SPDX-License-Identifier: MIT
// Whether a frame's file is already on disk as a run would write it, so that a run started
// again (a farm's worker that was stopped) draws only what is missing: a PNG whose chunks are
// all whole (each checked against its CRC, up to IEND) and whose recipe is the frame's.
#pragma once

#include <string>

bool IsFrameOnDisk(const std::string& strPath, const std::string& strRecipe);
