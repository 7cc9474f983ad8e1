// SPDX-License-Identifier: MIT
#include "picture/PngFileSink.h"

std::string CPngFileSink::Open(const COutputTarget& target, int nWidth, int nHeight,
                               CPngCompression compression) {
    std::string strError = m_file.Open(target);
    if (strError.empty()) {
        strError = m_png.Begin(m_file, nWidth, nHeight, compression);
    }
    if (!strError.empty()) {
        Abandon();
    }
    return strError;
}

std::string CPngFileSink::WriteRows(const std::uint32_t* pBits, int nRows, int nStridePixels) {
    return m_png.WriteRows(pBits, nRows, nStridePixels);
}

std::string CPngFileSink::Finish() {
    std::string strError = m_png.End();
    if (!strError.empty()) {
        m_file.Discard();
        return strError;
    }
    return m_file.Commit();
}

void CPngFileSink::Abandon() {
    m_file.Discard();
}
