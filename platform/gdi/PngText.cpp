// SPDX-License-Identifier: MIT
#include "platform/gdi/PngText.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include <zlib.h>

namespace {

// The eight bytes every PNG begins with.
constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A chunk's length field is at most 2^31 - 1.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
// A keyword is 1 to 79 bytes; with its terminator it lies within the first 80 of the data.
constexpr std::size_t kKeywordField = 80;
// What an iTXt chunk holds beside its text: flags and the language tags, generously.
constexpr std::size_t kTextOverhead = 1024;

// Closes the file however ReadPngText returns.
struct CFileCloser {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
using CFile = std::unique_ptr<std::FILE, CFileCloser>;

// Reads the big-endian 32-bit form PNG uses for lengths and CRCs.
std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// Chunk types are four ASCII letters; any other byte means the stream is not a chunk boundary.
bool IsChunkType(const unsigned char* p) {
    for (int i = 0; i < 4; ++i) {
        const bool bLetter = (p[i] >= 'A' && p[i] <= 'Z') || (p[i] >= 'a' && p[i] <= 'z');
        if (!bLetter) {
            return false;
        }
    }
    return true;
}

// A result with no text, only a status and an optional detail.
CPngTextRead Status(EPngTextStatus status, std::string strDetail = {}) {
    return {status, {}, std::move(strDetail)};
}

// Latin-1 bytes map one to one onto the first 256 code points: 0xE9 becomes 0xC3 0xA9, and bytes
// below 0x80 pass through unchanged.
std::string Latin1ToUtf8(std::string_view text) {
    std::string strUtf8;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            strUtf8 += c;
        } else {
            strUtf8 += char(0xC0 | (b >> 6));
            strUtf8 += char(0x80 | (b & 0x3F));
        }
    }
    return strUtf8;
}

// zlib data inflated to at most nMaxBytes; false for damage, bTooLarge for more.
bool Inflate(std::string_view data, std::size_t nMaxBytes, std::string& strOut, bool& bTooLarge) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return false;
    }
    // One byte more than allowed, so that output which overflows the limit is detected: with
    // nMaxBytes 100 and 101 bytes inflated, bTooLarge is set.
    std::string buffer(nMaxBytes + 1, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = uInt(buffer.size());
    // A single call with Z_FINISH; when the buffer fills, it stops without Z_STREAM_END, which is
    // treated as too large rather than damaged.
    const int nResult = inflate(&stream, Z_FINISH);
    const std::size_t nOut = buffer.size() - stream.avail_out;
    inflateEnd(&stream);
    bTooLarge = nOut > nMaxBytes;
    // Damage only when the stream neither ended nor filled the buffer.
    if (nResult != Z_STREAM_END && !bTooLarge) {
        return false;
    }
    // The result may be nMaxBytes + 1 bytes long; TextOf turns that into TooLarge.
    strOut = buffer.substr(0, nOut);
    return true;
}

// The text of a tEXt, zTXt or iTXt chunk's data past its keyword's terminator.
CPngTextRead TextOf(std::string_view type, std::string_view data, std::size_t nMaxBytes) {
    std::string strText;
    bool bCompressed = false;
    // tEXt holds Latin-1 text with no further fields.
    if (type == "tEXt") {
        strText = Latin1ToUtf8(data);
    } else if (type == "zTXt") {
        // zTXt's one method byte must be 0, zlib deflate.
        if (data.empty() || data[0] != 0) {
            return Status(EPngTextStatus::Damaged, "its text chunk names an unknown compression");
        }
        bCompressed = true;
        data.remove_prefix(1);
    } else {
        // Compression flag and method, language tag, translated keyword, text.
        if (data.size() < 2 || (data[0] != 0 && data[0] != 1) || data[1] != 0) {
            return Status(EPngTextStatus::Damaged, "its text chunk names an unknown compression");
        }
        bCompressed = data[0] == 1;
        data.remove_prefix(2);
        // Skips the language tag and the translated keyword, each ended by a zero byte.
        for (int nTag = 0; nTag < 2; ++nTag) {
            const std::size_t nEnd = data.find('\0');
            if (nEnd == std::string_view::npos) {
                return Status(EPngTextStatus::Damaged, "its text chunk is cut short");
            }
            data.remove_prefix(nEnd + 1);
        }
        strText = std::string(data);
    }
    if (bCompressed) {
        bool bTooLarge = false;
        if (!Inflate(data, nMaxBytes, strText, bTooLarge)) {
            return Status(EPngTextStatus::Damaged, "its text chunk does not inflate");
        }
        // iTXt text is already UTF-8; only zTXt is Latin-1 once inflated.
        if (type == "zTXt") {
            strText = Latin1ToUtf8(strText);
        }
    }
    // Covers both the uncompressed text and inflated text that filled the limit.
    if (strText.size() > nMaxBytes) {
        return Status(EPngTextStatus::TooLarge);
    }
    return {EPngTextStatus::Found, std::move(strText), {}};
}

bool ReadExactly(std::FILE* pFile, void* pData, std::size_t nBytes) {
    return std::fread(pData, 1, nBytes, pFile) == nBytes;
}

// The chunk of the keyword, its header read; the rest of its data and its check sum follow.
CPngTextRead ReadChunk(std::FILE* pFile, const unsigned char* pHeader, std::string data,
                       std::uint32_t nLength, std::size_t nMaxBytes) {
    // Checked before the data is resized, so a huge length field allocates nothing.
    if (nLength > nMaxBytes + kTextOverhead) {
        return Status(EPngTextStatus::TooLarge);
    }
    // The prefix already holds the first bytes of the data, up to 80; only the rest is read from
    // the file.
    const std::size_t nHave = data.size();
    data.resize(nLength);
    unsigned char crc[4];
    if (!ReadExactly(pFile, data.data() + nHave, nLength - nHave) || !ReadExactly(pFile, crc, 4)) {
        return Status(EPngTextStatus::Damaged, "it ends inside a chunk");
    }
    // The CRC covers the type and the data, not the length field.
    uLong nCrc = crc32(0, pHeader + 4, 4);
    nCrc = crc32(nCrc, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()));
    if (nCrc != BigEndian(crc)) {
        return Status(EPngTextStatus::Damaged, "its text chunk fails its check sum");
    }
    const std::string_view type(reinterpret_cast<const char*>(pHeader + 4), 4);
    // ReadPngText matched the keyword's terminator within the prefix, so this find succeeds.
    const std::size_t nKeywordEnd = data.find('\0');
    return TextOf(type, std::string_view(data).substr(nKeywordEnd + 1), nMaxBytes);
}

} // namespace

// Builds the data of an uncompressed iTXt chunk, which CPngPieceWriter::Begin wraps with a length,
// type and CRC.
std::string PngTextChunkData(const CPngText& text) {
    // Keyword, its terminator, compression flag and method, empty language tag and
    // translated keyword, each ended by a zero byte, then the text.
    return text.strKeyword + std::string("\0\0\0\0\0", 5) + text.strText;
}

// Walks the chunks from the signature on, reading only the start of each text chunk until one
// carries the keyword.
CPngTextRead ReadPngText(const std::string& strPath, const std::string& strKeyword,
                         std::size_t nMaxBytes) {
    const CFile pFile(std::fopen(strPath.c_str(), "rb"));
    if (pFile == nullptr) {
        return Status(EPngTextStatus::Unreadable, std::strerror(errno));
    }
    std::array<unsigned char, 8> signature{};
    if (!ReadExactly(pFile.get(), signature.data(), signature.size()) || signature != kSignature) {
        return Status(EPngTextStatus::NotPng);
    }
    // bFirst enforces that IHDR comes first; the loop ends only by a return.
    for (bool bFirst = true;; bFirst = false) {
        unsigned char header[8];
        if (!ReadExactly(pFile.get(), header, sizeof header)) {
            return Status(EPngTextStatus::Damaged, "it ends before its last chunk");
        }
        const std::uint32_t nLength = BigEndian(header);
        const std::string_view type(reinterpret_cast<const char*>(header + 4), 4);
        // Lengths above 2^31 - 1 and non-letter types are rejected before any data is read or
        // skipped.
        if (nLength > kMaxChunkLength || !IsChunkType(header + 4) || (bFirst && type != "IHDR")) {
            return Status(EPngTextStatus::Damaged, "its chunks do not hold together");
        }
        // Reaching IEND means no text chunk carried the keyword.
        if (type == "IEND") {
            return Status(EPngTextStatus::Missing);
        }
        std::uint32_t nSkip = nLength;
        if (type == "tEXt" || type == "zTXt" || type == "iTXt") {
            // A keyword and its terminator fit in 80 bytes, so this prefix decides the match
            // without reading the rest of a large chunk.
            std::string prefix(std::min<std::size_t>(nLength, kKeywordField), '\0');
            if (!ReadExactly(pFile.get(), prefix.data(), prefix.size())) {
                return Status(EPngTextStatus::Damaged, "it ends inside a chunk");
            }
            const std::size_t nKeywordEnd = prefix.find('\0');
            // The length comparison below rejects a keyword that is a longer or shorter variant:
            // key does not match keyword.
            if (nKeywordEnd != std::string::npos &&
                prefix.compare(0, nKeywordEnd, strKeyword) == 0 &&
                nKeywordEnd == strKeyword.size()) {
                return ReadChunk(pFile.get(), header, std::move(prefix), nLength, nMaxBytes);
            }
            // What is left of the data; the seek below also passes the 4-byte CRC.
            nSkip -= std::uint32_t(prefix.size());
        }
        // The rest of the data and the check sum.
        if (fseeko(pFile.get(), off_t(nSkip) + 4, SEEK_CUR) != 0) {
            // Seeking past the end does not fail here; the next header read fails instead and is
            // reported as damage.
            return Status(EPngTextStatus::Unreadable, std::strerror(errno));
        }
    }
}
