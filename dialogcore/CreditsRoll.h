// SPDX-License-Identifier: MIT
// The About box's credits as a state machine, without any drawing: which line scrolls in,
// how far it has come, and when the next one starts. Each timer tick steps it; the paint
// that follows asks it what to show and tells it what it found. A text line is as high as
// its format says; a bitmap line as high as its bitmap, and the next line waits until the
// bitmap has scrolled in whole and one row more.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The format character of a bitmap line: the rest of the line names the bitmap.
inline constexpr char kCreditBitmap = '\b';

class CCreditsRoll {
public:
    // The pixel height of a text line by its format character.
    using CLineHeight = std::function<int(char chFormat)>;

    // What the paint after a tick shows.
    enum class EShow {
        // An empty line: the grey area alone.
        Nothing,
        Text,
        // A bitmap line whose bitmap has not been loaded yet: the paint loads it, then calls
        // StartBitmap, or Stop when there is none.
        NewBitmap,
        Bitmap,
    };

    // The lines, each ending in its format character.
    CCreditsRoll(std::vector<std::string> lines, CLineHeight lineHeight);

    // The state the box opens with: the first line next, the whole area painted first.
    void Start();
    // One tick: the next line when the last has scrolled in whole, then one row up. True
    // when it took a new line. Nothing happens once stopped.
    bool Tick();

    // What the coming paint shows; a text line takes its height from its format.
    EShow Show();
    // The current line without its format character: a text line's text, a bitmap's name.
    std::string LineText() const;
    char LineFormat() const { return m_strCreditLine.back(); }
    // The bitmap of the current line was loaded; it has this many rows.
    void StartBitmap(int nHeight);
    // True once for the first paint, which paints the whole area.
    bool TakeFirstPaint();
    // Whether the paint shows rows of the bitmap: until it has scrolled in whole.
    bool ShowsBitmapRows() const { return m_bBitmapLine && m_nScrolled <= m_nBitmapHeight; }
    // After the paint: a bitmap scrolled in whole, and a row more, ends its line.
    void EndPaint();
    // For good: no tick or paint does anything after.
    void Stop() { m_bStopped = true; }
    bool IsStopped() const { return m_bStopped; }

    int m_nCreditIndex = 0;
    int m_nTick = 0;
    std::string m_strCreditLine;
    bool m_bFirstPaint = true;
    // The rows of the current line scrolled in so far.
    int m_nScrolled = 0;
    int m_nLineHeight = 0;
    bool m_bBitmapLine = false;

private:
    std::vector<std::string> m_lines;
    CLineHeight m_lineHeight;
    int m_nBitmapHeight = 0;
    bool m_bStopped = false;
};
