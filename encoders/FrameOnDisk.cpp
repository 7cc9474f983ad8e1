// SPDX-License-Identifier: MIT
#include "encoders/FrameOnDisk.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <zlib.h>

#include "explore/Recipe.h"
#include "platform/gdi/PngText.h"

namespace {

// Deleter for the unique_ptr below, so the file is closed on every return from IsFrameOnDisk.
struct CFileCloser {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};

// PNG stores chunk lengths and CRCs big-endian, so the first byte is the highest.
std::uint32_t Get32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

} // namespace

bool IsFrameOnDisk(const std::string& strPath, const std::string& strRecipe) {
    const std::unique_ptr<std::FILE, CFileCloser> pFile(std::fopen(strPath.c_str(), "rb"));
    if (pFile == nullptr) {
        return false;
    }
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char head[8];
    if (std::fread(head, 1, 8, pFile.get()) != 8 || std::memcmp(head, kSignature, 8) != 0) {
        return false;
    }
    // The recipe chunk must equal, byte for byte, the iTXt data a run would write for this recipe;
    // a recipe differing in any byte counts as not on disk.
    const std::string strExpected = PngTextChunkData({kRecipeKeyword, strRecipe});
    bool bRecipe = false;
    std::vector<unsigned char> data;
    for (;;) {
        if (std::fread(head, 1, 8, pFile.get()) != 8) {
            return false;
        }
        const std::uint32_t nLength = Get32(head);
        // No chunk of a frame is larger than the 1 MiB image data chunks it is written in.
        if (nLength > (1u << 24)) {
            return false;
        }
        // Room for the chunk's data and the 4-byte CRC that follows it.
        data.resize(nLength + 4);
        if (std::fread(data.data(), 1, data.size(), pFile.get()) != data.size()) {
            return false;
        }
        // The CRC covers the chunk type and data but not the length, so it starts from the type's
        // four bytes.
        uLong nCrc = crc32(0, head + 4, 4);
        if (nLength > 0) {
            nCrc = crc32(nCrc, data.data(), uInt(nLength));
        }
        if (std::uint32_t(nCrc) != Get32(data.data() + nLength)) {
            return false;
        }
        // Only an iTXt chunk matching in both length and bytes sets the flag; other chunks are
        // checked for their CRC and passed over.
        if (std::memcmp(head + 4, "iTXt", 4) == 0 && nLength == strExpected.size() &&
            std::memcmp(data.data(), strExpected.data(), nLength) == 0) {
            bRecipe = true;
        }
        // Reaching IEND means every chunk before it passed its CRC; a file cut short fails a read
        // first and returns false.
        if (std::memcmp(head + 4, "IEND", 4) == 0) {
            return bRecipe;
        }
    }
}
