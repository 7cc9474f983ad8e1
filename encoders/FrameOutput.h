// SPDX-License-Identifier: MIT
// Where an animation's frames go, as a name says it (a folder, or a file ending in .apng,
// .webp, .gif, .mp4 or .webm), and the encoder of a file output with its file begun: what the
// renderer and the window's Animate dialog both write.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "encoders/FrameJob.h"

enum class EFrameOutput { Folder, Apng, Webp, Gif, Mp4, Webm };

// The output strOut names: a folder when it ends in '/' or is one, else a file by its ending
// (in any case); none for another name.
std::optional<EFrameOutput> FrameOutputOf(const std::string& strOut);

// The encoder of a file output (not a folder), its file begun at strOut: null with *pError set
// when it cannot be.
std::unique_ptr<CFrameSink> OpenFrameFile(EFrameOutput output, const std::string& strOut,
                                          const std::shared_ptr<const CFrameSequence>& pFrames,
                                          std::string* pError);
