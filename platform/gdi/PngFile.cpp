// SPDX-License-Identifier: MIT
#include "platform/gdi/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <png.h>
#include <zlib.h>
#include <sys/stat.h>

#include "platform/fs/AtomicFile.h"
#include "platform/gdi/PngPieces.h"

namespace {

// libpng's simplified interface reports errors through the image's message instead of
// longjmp, which keeps C++ objects on this side of the call safe.
struct CPngImageGuard {
    // The simplified-interface state: libpng fills in the size and format from the header, and
    // sets the message text when a call returns zero.
    png_image image;

    CPngImageGuard() {
        // The simplified interface requires a zeroed structure with its version set before the
        // first call.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    // Runs on every return path of ReadPngFile, including the early error returns, and releases
    // whatever the read had allocated.
    ~CPngImageGuard() { png_image_free(&image); }
    CPngImageGuard(const CPngImageGuard&) = delete;
    CPngImageGuard& operator=(const CPngImageGuard&) = delete;
};

} // namespace

CPngReadResult ReadPngFile(const std::string& strPath) {
    CPngReadResult result;
    CPngImageGuard guard;
    // On success this has read only the header, so width, height and the file's own format are
    // known but no pixels are decoded yet.
    if (png_image_begin_read_from_file(&guard.image, strPath.c_str()) == 0) {
        result.strError = "cannot read the PNG '" + strPath + "': " + guard.image.message;
        return result;
    }
    // Checking before the int conversions and the buffer size below keeps both in range: at most
    // 65536 x 65536 x 3 bytes.
    if (guard.image.width == 0 || guard.image.height == 0 || guard.image.width > MaxPngSide ||
        guard.image.height > MaxPngSide) {
        result.strError = "the PNG '" + strPath + "' has an unsupported size";
        return result;
    }
    const int nWidth = int(guard.image.width), nHeight = int(guard.image.height);
    // Asking for this format makes libpng convert every colour type and depth to three bytes a
    // pixel while it decodes.
    guard.image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(std::size_t(nWidth) * std::size_t(nHeight) * 3);
    // A row stride of 0 lets libpng use the packed stride, width x 3 bytes, which is how rgb was
    // sized; the null background and colormap are not needed for an RGB result.
    if (png_image_finish_read(&guard.image, nullptr, rgb.data(), 0, nullptr) == 0) {
        result.strError = "cannot decode the PNG '" + strPath + "': " + guard.image.message;
        return result;
    }
    CPixelImage image{nWidth, nHeight, std::vector<std::uint32_t>(rgb.size() / 3)};
    for (std::size_t i = 0; i < image.bits.size(); ++i) {
        // Packs each byte triple as 0x00RRGGBB: bytes 0x12, 0x34, 0x56 become 0x00123456.
        image.bits[i] = (std::uint32_t(rgb[3 * i]) << 16) | (std::uint32_t(rgb[3 * i + 1]) << 8) |
                        rgb[3 * i + 2];
    }
    result.image = std::move(image);
    return result;
}

CPngWriteResult WritePngFile(const std::string& strPath, const std::uint32_t* pBits, int nWidth,
                             int nHeight, int nStridePixels, unsigned nMode,
                             std::span<const CPngText> texts) {
    COutputTarget target;
    target.strPath = strPath;
    target.nMode = mode_t(nMode);
    return WritePngFile(target, pBits, nWidth, nHeight, nStridePixels, texts);
}

CPngWriteResult WritePngFile(const COutputTarget& target, const std::uint32_t* pBits, int nWidth,
                             int nHeight, int nStridePixels, std::span<const CPngText> texts) {
    // The name that error messages give, since a standard-output target has no path.
    const std::string strPath = target.bStandardOutput ? "standard output" : target.strPath;
    CPngWriteResult result;
    // A stride smaller than the width would make consecutive rows overlap in pBits.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > MaxPngSide || nHeight > MaxPngSide ||
        nStridePixels < nWidth || pBits == nullptr) {
        result.strError = "cannot write the PNG '" + strPath + "': unsupported picture size " +
                          std::to_string(nWidth) + " x " + std::to_string(nHeight);
        return result;
    }
    // One piece for the whole picture, at zlib's default level: a saved window is small.
    CAtomicFile file;
    CPngPieceWriter writer;
    CPngPiece piece;
    std::string& strError = result.strError;
    // Each step runs only while no earlier one has failed, so strError ends up holding the first
    // failure.
    strError = file.Open(target);
    if (strError.empty()) {
        strError = writer.Begin(file, nWidth, nHeight, texts);
    }
    if (strError.empty()) {
        // A null row above marks these as the picture's first rows; all nHeight rows go into the
        // single piece.
        strError = CPngPieceEncoder(nWidth, Z_DEFAULT_COMPRESSION)
                       .Encode(nullptr, pBits, nHeight, nStridePixels, piece);
    }
    if (strError.empty()) {
        strError = writer.Write(piece);
    }
    if (strError.empty()) {
        strError = writer.End();
    }
    // Adds the path only when the message does not name it already, so it never appears twice.
    if (!strError.empty() && strError.find(strPath) == std::string::npos) {
        strError += " ('" + strPath + "')";
    }
    // Commit runs only after every write succeeded, so a failure at any step leaves the target
    // uncommitted.
    if (strError.empty()) {
        strError = file.Commit();
    }
    result.bOk = result.strError.empty();
    return result;
}
