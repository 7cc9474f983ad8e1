// SPDX-License-Identifier: MIT
// The lines of a trace, one at a time, to a sink: what StreamTrace and StreamTraceFile feed
// from text or from a file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/TraceReader.h"

struct CCallSyntax;

// Takes the trace a line at a time, so a file is parsed as it is read. The words and the call
// are members: their room, once grown, serves every later line.
class CTraceParser {
public:
    explicit CTraceParser(CTraceSink* pSink)
        : m_pSink(pSink) {}
    // False (with the error) when the line does not fit; the line is without its '\n'.
    bool AddLine(std::string_view line);
    // The error of a trace without a size line, or nothing.
    std::string Finish() const;
    // Every line of the text, then Finish: the first error, or nothing.
    std::string Parse(std::string_view text);
    bool Fail(const std::string& strWhat) {
        m_strError = "line " + std::to_string(m_nLine) + ": " + strWhat;
        return false;
    }
    // The line the next AddLine reads.
    int NextLine() const { return m_nLine + 1; }
    const std::string& Error() const { return m_strError; }

private:
    bool ParseSize();
    bool ParseCall();
    bool ParseFillMode();
    bool ParseNumbers(const CCallSyntax& syntax);
    bool StoreNumbers(const CCallSyntax& syntax);

    CTraceSink* m_pSink;
    std::vector<std::string_view> m_words;
    CDrawCall m_call;
    int m_nLine = 0;
    bool m_bSized = false;
    std::string m_strError;
};
