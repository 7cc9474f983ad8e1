// SPDX-License-Identifier: MIT
// The text an SVG picture keeps in its <metadata> elements, read without parsing the
// drawing: the file is scanned a block at a time for the elements, so that a picture of any
// size costs a few blocks of memory, and no more of their content is kept than the bound.
#pragma once

#include <cstddef>
#include <string>

enum class ESvgMetadataStatus {
    Found,
    NotSvg,     // the file does not start as XML ('<' after white space)
    Missing,    // an SVG without a <metadata> element
    TooLarge,   // the metadata's text is longer than the bound
    Damaged,    // an element or a character reference that does not end (see strDetail)
    Unreadable, // the file cannot be opened or read (see strDetail)
};

struct CSvgMetadataRead {
    ESvgMetadataStatus status = ESvgMetadataStatus::Missing;
    // The character data of every <metadata> element, tags left out, references resolved,
    // the elements' texts one after the other; UTF-8 as the file has it.
    std::string strText;
    std::string strDetail;
};

CSvgMetadataRead ReadSvgMetadata(const std::string& strPath, std::size_t nMaxBytes);
