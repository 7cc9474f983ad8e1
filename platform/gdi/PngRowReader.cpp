// SPDX-License-Identifier: MIT
#include "platform/gdi/PngRowReader.h"

#include <cerrno>
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "platform/gdi/PngFile.h"

// Holds the open FILE and libpng's read structures together, so that destroying the reader
// releases them in one place.
struct CPngRowReader::CState {
    std::FILE* pFile = nullptr;
    png_structp pPng = nullptr;
    png_infop pInfo = nullptr;
    std::vector<png_byte> row;
    // A fixed buffer, so OnError can keep the message without allocating just before it jumps.
    char szError[200] = "";

    ~CState() {
        if (pPng != nullptr) {
            // pInfo can still be null when creating the info structure failed, and libpng is then
            // given no info pointer to free.
            png_destroy_read_struct(&pPng, pInfo != nullptr ? &pInfo : nullptr, nullptr);
        }
        if (pFile != nullptr) {
            std::fclose(pFile);
        }
    }

    // libpng's error handler must not return; png_longjmp goes back to the setjmp of whichever
    // call is running, in Open or ReadRow.
    static void OnError(png_structp pPng, png_const_charp pszMessage) {
        auto* pState = static_cast<CState*>(png_get_error_ptr(pPng));
        std::snprintf(pState->szError, sizeof pState->szError, "%s", pszMessage);
        png_longjmp(pPng, 1);
    }
    static void OnWarning(png_structp, png_const_charp) {}
};

CPngRowReader::CPngRowReader() = default;
CPngRowReader::~CPngRowReader() = default;

std::string CPngRowReader::Open(const std::string& strPath) {
    m_strPath = strPath;
    // A second Open replaces the old state, closing the file the reader had open.
    m_pState = std::make_unique<CState>();
    CState& state = *m_pState;
    state.pFile = std::fopen(strPath.c_str(), "rb");
    if (state.pFile == nullptr) {
        return "cannot read '" + strPath + "': " + std::strerror(errno);
    }
    state.pPng =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, &CState::OnError, &CState::OnWarning);
    state.pInfo = state.pPng != nullptr ? png_create_info_struct(state.pPng) : nullptr;
    if (state.pInfo == nullptr) {
        return "cannot read '" + strPath + "': not enough memory";
    }
    // setjmp has to come before the first libpng call that can fail; when OnError jumps here, it
    // returns nonzero and the saved message is reported.
    if (setjmp(png_jmpbuf(state.pPng)) != 0) {
        return "cannot read the PNG '" + strPath + "': " + state.szError;
    }
    png_init_io(state.pPng, state.pFile);
    png_read_info(state.pPng, state.pInfo);
    const png_uint_32 nWidth = png_get_image_width(state.pPng, state.pInfo);
    const png_uint_32 nHeight = png_get_image_height(state.pPng, state.pInfo);
    if (png_get_interlace_type(state.pPng, state.pInfo) != PNG_INTERLACE_NONE) {
        return "cannot read the PNG '" + strPath + "' a row at a time: it is interlaced";
    }
    // This reader accepts sides up to twice the limit that ReadPngFile enforces.
    if (nWidth == 0 || nHeight == 0 || nWidth > png_uint_32(MaxPngSide) * 2 ||
        nHeight > png_uint_32(MaxPngSide) * 2) {
        return "cannot read the PNG '" + strPath + "': unsupported size";
    }
    // Every kind as 8-bit RGB.
    png_set_expand(state.pPng);
    // Together with the expansion above and the gray conversion below, these steps turn any depth
    // and colour type into three 8-bit channels.
    png_set_strip_16(state.pPng);
    png_set_strip_alpha(state.pPng);
    png_set_gray_to_rgb(state.pPng);
    png_read_update_info(state.pPng, state.pInfo);
    // After the transformations every accepted kind takes width x 3 bytes per row; any other count
    // means a layout the unpacking loop below cannot read.
    if (png_get_rowbytes(state.pPng, state.pInfo) != std::size_t(nWidth) * 3) {
        return "cannot read the PNG '" + strPath + "': unsupported kind";
    }
    state.row.resize(std::size_t(nWidth) * 3);
    m_nWidth = int(nWidth);
    m_nHeight = int(nHeight);
    return {};
}

std::string CPngRowReader::ReadRow(std::uint32_t* pRow) {
    CState& state = *m_pState;
    // The jump point set in Open no longer exists once Open has returned, so every row read sets
    // its own.
    if (setjmp(png_jmpbuf(state.pPng)) != 0) {
        return "cannot read the PNG '" + m_strPath + "': " + state.szError;
    }
    // Rows come in file order; the reader keeps no count of the rows already read.
    png_read_row(state.pPng, state.row.data(), nullptr);
    const png_byte* p = state.row.data();
    for (int x = 0; x < m_nWidth; ++x, p += 3) {
        // Same packing as ReadPngFile: R into bits 16 to 23, G into 8 to 15, B into 0 to 7.
        pRow[x] = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    return {};
}
