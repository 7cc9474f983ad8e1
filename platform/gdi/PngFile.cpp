// SPDX-License-Identifier: MIT
#include "platform/gdi/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// libpng's simplified interface reports errors through the image's message instead of
// longjmp, which keeps C++ objects on this side of the call safe.
struct CPngImageGuard {
    png_image image;

    CPngImageGuard() {
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~CPngImageGuard() { png_image_free(&image); }
    CPngImageGuard(const CPngImageGuard&) = delete;
    CPngImageGuard& operator=(const CPngImageGuard&) = delete;
};

std::string SystemError(const std::string& strWhat, const std::string& strPath) {
    return strWhat + " '" + strPath + "': " + std::strerror(errno);
}

// The rows to write, nStridePixels apart, and the texts written before them.
struct CRowSource {
    const std::uint32_t* pBits;
    int nWidth;
    int nHeight;
    int nStridePixels;
    std::span<const CPngText> texts;
};

void ToRgbRow(const std::uint32_t* pPixels, int nWidth, png_byte* pOut) {
    for (int x = 0; x < nWidth; ++x) {
        const std::uint32_t p = pPixels[x];
        *pOut++ = png_byte(p >> 16);
        *pOut++ = png_byte(p >> 8);
        *pOut++ = png_byte(p);
    }
}

// libpng's error handler must not return: it keeps the message and jumps back to the
// encoder's setjmp.
[[noreturn]] void OnPngError(png_structp png, png_const_charp pszMessage) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = pszMessage;
    png_longjmp(png, 1);
}

// A warning changes nothing in the file, and the renderer's stderr is for its own line.
void OnPngWarning(png_structp, png_const_charp) {}

// libpng's write structures, destroyed on every way out.
class CPngWriteGuard {
public:
    explicit CPngWriteGuard(std::string* pMessage)
        : m_png(png_create_write_struct(PNG_LIBPNG_VER_STRING, pMessage, OnPngError, OnPngWarning))
        , m_info(m_png != nullptr ? png_create_info_struct(m_png) : nullptr) {}
    ~CPngWriteGuard() { png_destroy_write_struct(&m_png, &m_info); }
    CPngWriteGuard(const CPngWriteGuard&) = delete;
    CPngWriteGuard& operator=(const CPngWriteGuard&) = delete;
    png_structp Png() const { return m_png; }
    png_infop Info() const { return m_info; }

private:
    png_structp m_png;
    png_infop m_info;
};

// One row at a time, so that no copy of the whole picture is made. Nothing with a destructor
// lives in this frame, so libpng's longjmp on an error skips no clean-up. The file is 8-bit
// RGB marked sRGB with libpng's default compression, byte for byte what its simplified
// writer makes of the same picture when there are no texts.
bool EncodeRows(png_structp png, png_infop info, std::FILE* pFile, const CRowSource& rows,
                png_byte* pRow) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_init_io(png, pFile);
    png_set_IHDR(png, info, png_uint_32(rows.nWidth), png_uint_32(rows.nHeight), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    SetPngTexts(png, info, rows.texts);
    png_write_info(png, info);
    for (int y = 0; y < rows.nHeight; ++y) {
        ToRgbRow(rows.pBits + std::size_t(y) * std::size_t(rows.nStridePixels), rows.nWidth, pRow);
        png_write_row(png, pRow);
    }
    png_write_end(png, info);
    return true;
}

// The PNG of the rows into an open file; false with libpng's message on failure.
bool Encode(std::FILE* pFile, const CRowSource& rows, std::string* pMessage) {
    CPngWriteGuard guard(pMessage);
    if (guard.Info() == nullptr) {
        *pMessage = "out of memory";
        return false;
    }
    std::vector<png_byte> row(std::size_t(rows.nWidth) * 3);
    return EncodeRows(guard.Png(), guard.Info(), pFile, rows, row.data());
}

// Writes the PNG to an open temporary file and closes it; false with the error on failure.
bool WriteAndClose(std::FILE* pFile, const CRowSource& rows, std::string* pError) {
    std::string strMessage;
    bool bOk = Encode(pFile, rows, &strMessage);
    if (!bOk) {
        *pError = "cannot encode the PNG: " + strMessage;
    }
    // The data must be on disk before the rename makes it the target.
    if (bOk && (std::fflush(pFile) != 0 || fsync(fileno(pFile)) != 0)) {
        bOk = false;
        *pError = std::string("cannot write the PNG: ") + std::strerror(errno);
    }
    if (std::fclose(pFile) != 0 && bOk) {
        bOk = false;
        *pError = std::string("cannot close the PNG: ") + std::strerror(errno);
    }
    return bOk;
}

} // namespace

CPngReadResult ReadPngFile(const std::string& strPath) {
    CPngReadResult result;
    CPngImageGuard guard;
    if (png_image_begin_read_from_file(&guard.image, strPath.c_str()) == 0) {
        result.strError = "cannot read the PNG '" + strPath + "': " + guard.image.message;
        return result;
    }
    if (guard.image.width == 0 || guard.image.height == 0 || guard.image.width > MaxPngSide ||
        guard.image.height > MaxPngSide) {
        result.strError = "the PNG '" + strPath + "' has an unsupported size";
        return result;
    }
    const int nWidth = int(guard.image.width), nHeight = int(guard.image.height);
    guard.image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(std::size_t(nWidth) * std::size_t(nHeight) * 3);
    if (png_image_finish_read(&guard.image, nullptr, rgb.data(), 0, nullptr) == 0) {
        result.strError = "cannot decode the PNG '" + strPath + "': " + guard.image.message;
        return result;
    }
    CPixelImage image{nWidth, nHeight, std::vector<std::uint32_t>(rgb.size() / 3)};
    for (std::size_t i = 0; i < image.bits.size(); ++i) {
        image.bits[i] = (std::uint32_t(rgb[3 * i]) << 16) | (std::uint32_t(rgb[3 * i + 1]) << 8) |
                        rgb[3 * i + 2];
    }
    result.image = std::move(image);
    return result;
}

CPngWriteResult WritePngFile(const std::string& strPath, const std::uint32_t* pBits, int nWidth,
                             int nHeight, int nStridePixels, unsigned nMode,
                             std::span<const CPngText> texts) {
    CPngWriteResult result;
    if (nWidth <= 0 || nHeight <= 0 || nWidth > MaxPngSide || nHeight > MaxPngSide ||
        nStridePixels < nWidth || pBits == nullptr) {
        result.strError = "cannot write the PNG '" + strPath + "': unsupported picture size " +
                          std::to_string(nWidth) + " x " + std::to_string(nHeight);
        return result;
    }
    // Same folder as the target, so that the final rename never crosses file systems.
    std::string strTemp = strPath + ".tmp-XXXXXX";
    const int fd = mkstemp(strTemp.data());
    if (fd < 0) {
        result.strError = SystemError("cannot create a temporary file for", strPath);
        return result;
    }
    // mkstemp makes the file private; a picture is as readable as any other file, or keeps
    // the permissions of the file it replaces.
    fchmod(fd, mode_t(nMode));
    std::FILE* pFile = fdopen(fd, "wb");
    if (pFile == nullptr) {
        result.strError = SystemError("cannot open a temporary file for", strPath);
        close(fd);
        std::remove(strTemp.c_str());
        return result;
    }
    std::string strError;
    if (!WriteAndClose(pFile, CRowSource{pBits, nWidth, nHeight, nStridePixels, texts},
                       &strError)) {
        result.strError = strError + " ('" + strPath + "')";
        std::remove(strTemp.c_str());
        return result;
    }
    if (std::rename(strTemp.c_str(), strPath.c_str()) != 0) {
        result.strError = SystemError("cannot replace", strPath);
        std::remove(strTemp.c_str());
        return result;
    }
    result.bOk = true;
    return result;
}
