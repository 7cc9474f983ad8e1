// SPDX-License-Identifier: MIT
// The detail a frame is drawn at: as a zoomed window draws it when its detail follows the zoom
// (deeper than the record asks for, as deep as the drawing square resolves), between two
// keyframes that both show their framing's detail so; otherwise the record's level.
#pragma once

#include "views/PictureDescription.h"

// The detail a window framed as the picture draws with detail following its zoom: the level
// its drawing square resolves where that is deeper than the record's, for a picture that is a
// part of a larger window; 0 (the record's level) for a whole window or drawing rectangles of
// its own.
int FollowedDetail(const CPictureDescription& picture);
// The picture's detail is what its framing gives it, as a zoomed window's is when it follows.
bool DetailFollowsFraming(const CPictureDescription& picture);
