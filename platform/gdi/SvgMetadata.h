// SPDX-License-Identifier: MIT
// The text an SVG picture keeps in its <metadata> elements, read without parsing the
// drawing: only the file's head is read (an element must start within its first MiB, as in
// every SVG the program writes), and scanned once, so that a picture of any size, a sparse
// file or an element that never ends costs about a MiB and a moment.
#pragma once

#include <cstddef>
#include <string>

enum class ESvgMetadataStatus {
    Found,
    NotSvg,     // the file does not start as XML ('<' after white space)
    Missing,    // an SVG without a <metadata> element in its head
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
