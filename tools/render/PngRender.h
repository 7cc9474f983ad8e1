// SPDX-License-Identifier: MIT
// nimbrel-render's picture: the described picture, or one tile of it, drawn in strips on every
// core and written to the PNG as the strips come, with its progress on standard error.
#pragma once

#include "views/PictureDescription.h"
#include "platform/fs/OutputTarget.h"
#include "tools/render/RenderOptions.h"

// The exit status: 0 written, 2 with one line on standard error.
int RenderPng(const CRenderOptions& options, const COutputTarget& target,
              const CPictureDescription& picture);
