// SPDX-License-Identifier: MIT
// Text chunks of PNG files: the iTXt chunks a picture is written with, and the reading of
// one chunk by its keyword. Reading walks the chunks without decoding the image, reads no
// chunk but the one asked for, and refuses a text longer than the caller's bound before
// reading it, so that any file, however large or damaged, costs at most that much memory.
#pragma once

#include <cstddef>
#include <string>

// A keyword of 1 to 79 Latin-1 characters, and a UTF-8 text.
struct CPngText {
    std::string strKeyword;
    std::string strText;
};

// The data of the uncompressed iTXt chunk of a text: keyword, no compression, no language,
// the text. Every PNG writer of the program writes its texts' chunks from it, before the
// image data.
std::string PngTextChunkData(const CPngText& text);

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
