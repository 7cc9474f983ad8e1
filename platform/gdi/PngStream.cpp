// SPDX-License-Identifier: MIT
#include "platform/gdi/PngStream.h"

#include <cstring>
#include <vector>

#include <png.h>

#include "platform/fs/AtomicFile.h"
#include "platform/gdi/RgbRow.h"

// libpng is given this object's address as both its error pointer and its I/O pointer, so it stays
// at one place on the heap for the stream's whole life.
struct CPngStream::CState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    CAtomicFile* pFile = nullptr;
    // OnPngError only fills this when it is empty, so a file error stored first by OnPngWrite is
    // kept instead of libpng's generic text.
    std::string strMessage; // libpng's, or the file's, when a call failed
    std::vector<png_byte> row;
    int nWidth = 0;
    // Counts down as WriteRows accepts rows; End requires it to reach zero.
    int nRowsLeft = 0;
    bool bFailed = false;

    // Frees libpng's write and info structures when the state is destroyed, either by End or by
    // the stream.
    ~CState() { png_destroy_write_struct(&png, &info); }
};

namespace {

using CState = CPngStream::CState;

// libpng's error handler must not return: it keeps the message and jumps back to the setjmp
// of the call that failed.
[[noreturn]] void OnPngError(png_structp png, png_const_charp pszMessage) {
    // Keeps only the first message, so the message OnPngWrite already stored survives the
    // png_error call it makes.
    auto* pState = static_cast<CState*>(png_get_error_ptr(png));
    if (pState->strMessage.empty()) {
        pState->strMessage = pszMessage;
    }
    png_longjmp(png, 1);
}

// A warning changes nothing in the file, and the renderer's stderr is for its own line.
void OnPngWarning(png_structp, png_const_charp) {}

void OnPngWrite(png_structp png, png_bytep pData, png_size_t nBytes) {
    auto* pState = static_cast<CState*>(png_get_io_ptr(png));
    // Every byte libpng produces goes to the atomic file; a failed write becomes a libpng error,
    // which ends the current step through its setjmp.
    if (!pState->pFile->Write(pData, nBytes)) {
        pState->strMessage = pState->pFile->WriteError();
        png_error(png, "write failed");
    }
}

// Nothing is buffered at this level, so there is nothing to flush.
void OnPngFlush(png_structp) {}

// Each step below sets its own jump point; nothing with a destructor lives in their frames,
// so libpng's longjmp on an error skips no clean-up.
bool BeginRows(CState& state, int nHeight, CPngCompression compression) {
    // A nonzero return means OnPngError has jumped back here and stored the message that Failed
    // reports.
    if (setjmp(png_jmpbuf(state.png)) != 0) {
        return false;
    }
    png_set_write_fn(state.png, &state, OnPngWrite, OnPngFlush);
    png_set_IHDR(state.png, state.info, png_uint_32(state.nWidth), png_uint_32(nHeight), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB(state.png, state.info, PNG_sRGB_INTENT_PERCEPTUAL);
    // Negative values leave libpng's defaults in place: zlib's default level and filters chosen
    // per row.
    if (compression.nLevel >= 0) {
        png_set_compression_level(state.png, compression.nLevel);
    }
    if (compression.nFilters >= 0) {
        png_set_filter(state.png, PNG_FILTER_TYPE_BASE, compression.nFilters);
    }
    // Writes the signature, IHDR and sRGB chunks through OnPngWrite.
    png_write_info(state.png, state.info);
    return true;
}

bool RowsOf(CState& state, const std::uint32_t* pBits, int nRows, std::size_t nStride) {
    if (setjmp(png_jmpbuf(state.png)) != 0) {
        return false;
    }
    for (int y = 0; y < nRows; ++y) {
        // Converts one 0x00RRGGBB row into the three-byte row buffer that libpng takes.
        ToRgbRow(pBits + std::size_t(y) * nStride, state.nWidth, state.row.data());
        png_write_row(state.png, state.row.data());
    }
    return true;
}

bool EndRows(CState& state) {
    if (setjmp(png_jmpbuf(state.png)) != 0) {
        return false;
    }
    png_write_end(state.png, state.info);
    return true;
}

std::string Failed(CState& state, const std::string& strWhat) {
    // Once marked, WriteRows and End refuse any further call.
    state.bFailed = true;
    return "cannot " + strWhat + " the PNG: " + state.strMessage;
}

} // namespace

CPngStream::CPngStream() = default;
CPngStream::~CPngStream() = default;

std::string CPngStream::Begin(CAtomicFile& file, int nWidth, int nHeight,
                              CPngCompression compression) {
    // Checked before any allocation, so the row buffer, at most 131072 x 3 bytes, stays small.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxStreamSide || nHeight > kMaxStreamSide) {
        return "cannot write the PNG: unsupported picture size " + std::to_string(nWidth) + " x " +
               std::to_string(nHeight);
    }
    // Each Begin starts from fresh libpng state.
    m_pState = std::make_unique<CState>();
    CState& state = *m_pState;
    state.pFile = &file;
    state.nWidth = nWidth;
    state.nRowsLeft = nHeight;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    state.info = state.png != nullptr ? png_create_info_struct(state.png) : nullptr;
    if (state.info == nullptr) {
        state.strMessage = "out of memory";
        // Failed needs strMessage set, because no libpng handler ran for this error.
        return Failed(state, "write");
    }
    state.row.resize(std::size_t(nWidth) * 3);
    return BeginRows(state, nHeight, compression) ? std::string() : Failed(state, "write");
}

std::string CPngStream::WriteRows(const std::uint32_t* pBits, int nRows, int nStridePixels) {
    // Refuses calls before Begin, after a failure, after End has reset the state, or for more rows
    // than remain.
    if (!m_pState || m_pState->bFailed || nRows > m_pState->nRowsLeft ||
        nStridePixels < m_pState->nWidth) {
        return "cannot write the PNG: rows beyond the picture";
    }
    // Counted before the rows are encoded: for a height of 100, calls of 40, 40 and 20 rows bring
    // it to 0, and a fourth call of 1 row is refused.
    m_pState->nRowsLeft -= nRows;
    return RowsOf(*m_pState, pBits, nRows, std::size_t(nStridePixels))
               ? std::string()
               : Failed(*m_pState, "encode");
}

std::string CPngStream::End() {
    // End succeeds only after exactly nHeight rows have been written.
    if (!m_pState || m_pState->bFailed || m_pState->nRowsLeft != 0) {
        return "cannot write the PNG: the picture is incomplete";
    }
    std::string strResult = EndRows(*m_pState) ? std::string() : Failed(*m_pState, "write");
    // Frees libpng's structures; a later End or WriteRows then finds no state and is refused.
    m_pState.reset();
    return strResult;
}
