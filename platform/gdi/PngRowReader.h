// SPDX-License-Identifier: MIT
// A PNG read a row at a time, so that a picture of any size costs one row: the tiles of a
// poster being joined. Any 8-bit or 16-bit PNG that is not interlaced; alpha is dropped.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CPngRowReader {
public:
    CPngRowReader();
    ~CPngRowReader();
    CPngRowReader(const CPngRowReader&) = delete;
    CPngRowReader& operator=(const CPngRowReader&) = delete;

    // Opens the file and reads its header; empty on success, else what is wrong.
    std::string Open(const std::string& strPath);
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // The next row into pRow (Width() pixels, 0x00RRGGBB); empty on success.
    std::string ReadRow(std::uint32_t* pRow);

    struct CState;

private:
    std::unique_ptr<CState> m_pState;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::string m_strPath;
};
