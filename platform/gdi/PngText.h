// SPDX-License-Identifier: MIT
// Text chunks of PNG files: the iTXt chunks a picture is written with, and the reading of
// one chunk by its keyword. Reading walks the chunks without decoding the image, reads no
// chunk but the one asked for, and refuses a text longer than the caller's bound before
// reading it, so that any file, however large or damaged, costs at most that much memory.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include <png.h>

// A keyword of 1 to 79 Latin-1 characters, and a UTF-8 text.
struct CPngText {
    std::string strKeyword;
    std::string strText;
};

// Has png_write_info write the texts as uncompressed iTXt chunks, before the image data. The
// whole-picture writer and a writer of strips call it alike, after png_set_IHDR; like every
// libpng call it may end in libpng's error handler.
void SetPngTexts(png_structp png, png_infop info, std::span<const CPngText> texts);

enum class EPngTextStatus {
    Found,
    NotPng,     // the file does not start with the PNG signature
    Missing,    // a PNG without a text chunk of that keyword
    TooLarge,   // the text is longer than the bound
    Damaged,    // the chunks do not hold together (see strDetail)
    Unreadable, // the file cannot be opened or read (see strDetail)
};

struct CPngTextRead {
    EPngTextStatus status = EPngTextStatus::Missing;
    std::string strText;   // UTF-8, when found
    std::string strDetail; // what is wrong, in a few words
};

// The text of the first tEXt, zTXt or iTXt chunk with this keyword, up to IEND; compressed
// text is inflated to at most nMaxBytes. A chunk of that keyword whose check sum fails is
// damage, whatever the rest of the file holds.
CPngTextRead ReadPngText(const std::string& strPath, const std::string& strKeyword,
                         std::size_t nMaxBytes);
