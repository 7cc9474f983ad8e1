// SPDX-License-Identifier: MIT
#include "dialogcore/CreditsRoll.h"

#include <utility>

namespace {

// The height the roll starts with, before any text line has given its own.
constexpr int kFirstLineHeight = 16;

} // namespace

// The roll holds its own copy of the lines; Start must run before the first Tick, because it sets
// m_nLineHeight, which Tick divides by.
CCreditsRoll::CCreditsRoll(std::vector<std::string> lines, CLineHeight lineHeight)
    : m_lines(std::move(lines))
    , m_lineHeight(std::move(lineHeight)) {}

void CCreditsRoll::Start() {
    m_nLineHeight = kFirstLineHeight;
    m_bBitmapLine = false;
    m_nCreditIndex = 0;
    m_nTick = 1;
    m_nScrolled = 0;
    m_bFirstPaint = true;
}

// A text line's count advances by one each tick. A bitmap line freezes the count until EndPaint
// ends it. With height 16, Start sets the count to 1, so the first line is taken on the 16th tick.
bool CCreditsRoll::Tick() {
    if (m_bStopped) {
        return false;
    }
    bool bNewLine = false;
    if (!m_bBitmapLine) {
        const int t = m_nTick;
        m_nTick = t + 1;
        if (t % m_nLineHeight == 0) {
            if (!m_lines.empty()) {
                // The line up to its terminating zero.
                m_strCreditLine = m_lines[std::size_t(m_nCreditIndex)].c_str();
                // The index wraps, so after the last line the roll starts again at the first.
                m_nCreditIndex = (m_nCreditIndex + 1) % int(m_lines.size());
                bNewLine = true;
            }
            m_nTick = 1;
            // The count restarts at 0, and the increment below makes it 1, so the tick that takes
            // a line already shows its first row.
            m_nScrolled = 0;
        }
    }
    ++m_nScrolled;
    return bNewLine;
}

CCreditsRoll::EShow CCreditsRoll::Show() {
    if (m_strCreditLine.empty()) {
        return EShow::Nothing;
    }
    if (LineFormat() == kCreditBitmap) {
        return m_bBitmapLine ? EShow::Bitmap : EShow::NewBitmap;
    }
    // Only text lines set the height here; the next line is taken after that many ticks.
    m_nLineHeight = m_lineHeight(LineFormat());
    return EShow::Text;
}

std::string CCreditsRoll::LineText() const {
    // The last character is the format character; dropping it leaves the text or the bitmap name.
    return m_strCreditLine.empty() ? std::string()
                                   : m_strCreditLine.substr(0, m_strCreditLine.size() - 1);
}

void CCreditsRoll::StartBitmap(int nHeight) {
    m_nBitmapHeight = nHeight;
    m_bBitmapLine = true;
}

bool CCreditsRoll::TakeFirstPaint() {
    return std::exchange(m_bFirstPaint, false);
}

void CCreditsRoll::EndPaint() {
    // The test is strict, so the line ends one row after the bitmap's last row. Clearing the line
    // makes Show answer Nothing until a Tick takes the next one.
    if (m_bBitmapLine && m_nScrolled > m_nBitmapHeight) {
        m_nBitmapHeight = 0;
        m_bBitmapLine = false;
        m_nScrolled = 0;
        m_strCreditLine.clear();
        m_nTick = 1;
    }
}
