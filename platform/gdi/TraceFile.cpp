// SPDX-License-Identifier: MIT
#include "platform/gdi/TraceFile.h"

namespace {

// Keeps what the reader hands over.
class CRecordingSink : public CTraceSink {
public:
    void OnSize(int nWidth, int nHeight, COLORREF crBackground) override {
        m_recording.nWidth = nWidth;
        m_recording.nHeight = nHeight;
        m_recording.crBackground = crBackground;
    }
    // push_back copies the call, which is needed because the parser reuses one CDrawCall member
    // for every line.
    void OnCall(const CDrawCall& call) override { m_recording.calls.push_back(call); }

    // Any error text discards the recording, including the calls that came before the bad line.
    // Otherwise the recording is moved out, so Result is meant to be called once.
    CTraceReadResult Result(std::string strError) {
        if (!strError.empty()) {
            return {std::nullopt, std::move(strError)};
        }
        return {std::move(m_recording), {}};
    }

private:
    CRecording m_recording;
};

} // namespace

CTraceReadResult ParseTrace(std::string_view text) {
    CRecordingSink sink;
    // StreamTrace runs to the end, filling the sink, before Result reads it.
    return sink.Result(StreamTrace(text, &sink));
}

CTraceReadResult ReadTraceFile(const std::string& strPath) {
    CRecordingSink sink;
    return sink.Result(StreamTraceFile(strPath, &sink));
}

std::string WriteTrace(const CRecording& recording) {
    // The background goes out as a decimal COLORREF, which is the number ParseSize reads back
    // within 0 to ColourMax.
    std::string text = "size " + std::to_string(recording.nWidth) + ' ' +
                       std::to_string(recording.nHeight) + ' ' +
                       std::to_string(recording.crBackground) + '\n';
    for (const CDrawCall& call : recording.calls) {
        text += TraceLine(call);
        text += '\n';
    }
    return text;
}
