// SPDX-License-Identifier: MIT
#include "encoders/FrameOutput.h"

#include <filesystem>

#include "encoders/ApngSink.h"
#include "platform/fs/OutputTarget.h"
#include "encoders/GifSink.h"
#include "encoders/VideoSink.h"
#include "encoders/WebpSink.h"

namespace {

// Lowers only the text, so end must already be lowercase: "Movie.GIF" matches ".gif".
bool EndsWith(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) {
        return false;
    }
    for (std::size_t i = 0; i < end.size(); ++i) {
        const char c = text[text.size() - end.size() + i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != end[i]) {
            return false;
        }
    }
    return true;
}

// The sink is handed back as a CFrameSink only when Open returned no error; otherwise the
// unique_ptr destroys it here and null is returned.
template <class Sink>
std::unique_ptr<CFrameSink> Opened(std::unique_ptr<Sink> pSink, const COutputTarget& target,
                                   std::string* pError) {
    *pError = pSink->Open(target);
    return pError->empty() ? std::move(pSink) : nullptr;
}

} // namespace

std::optional<EFrameOutput> FrameOutputOf(const std::string& strOut) {
    std::error_code error;
    // A trailing '/' makes a folder even if none exists yet; the error_code form of is_directory
    // does not throw, so a missing or unreadable path is simply no folder and falls to the
    // endings.
    if (strOut.ends_with('/') || std::filesystem::is_directory(strOut, error)) {
        return EFrameOutput::Folder;
    }
    // Checked in order, and the first ending that matches decides.
    const struct {
        const char* pszEnd;
        EFrameOutput output;
    } kinds[] = {{".apng", EFrameOutput::Apng},
                 {".webp", EFrameOutput::Webp},
                 {".gif", EFrameOutput::Gif},
                 {".mp4", EFrameOutput::Mp4},
                 {".webm", EFrameOutput::Webm}};
    for (const auto& kind : kinds) {
        if (EndsWith(strOut, kind.pszEnd)) {
            return kind.output;
        }
    }
    // Any other ending, "out.png" for one, names no output.
    return std::nullopt;
}

std::unique_ptr<CFrameSink> OpenFrameFile(EFrameOutput output, const std::string& strOut,
                                          const std::shared_ptr<const CFrameSequence>& pFrames,
                                          std::string* pError) {
    // The target is resolved before any encoder is built, and its error is passed on as it is.
    const COutputTarget target = ResolveOutputTarget(strOut);
    *pError = target.strError;
    if (!pError->empty()) {
        return nullptr;
    }
    switch (output) {
    case EFrameOutput::Apng:
        return Opened(std::make_unique<CApngSink>(pFrames), target, pError);
    case EFrameOutput::Webp:
        return Opened(std::make_unique<CWebpSink>(pFrames), target, pError);
    case EFrameOutput::Gif:
        return Opened(std::make_unique<CGifSink>(pFrames), target, pError);
    case EFrameOutput::Mp4:
    case EFrameOutput::Webm:
        // Mp4 and Webm share one encoder, which is told the container by the output kind.
        return Opened(std::make_unique<CVideoSink>(pFrames, output == EFrameOutput::Mp4
                                                                ? EVideoFormat::Mp4
                                                                : EVideoFormat::Webm),
                      target, pError);
    // A folder has no file encoder here, so it falls out of the switch to the error below.
    case EFrameOutput::Folder:
        break;
    }
    *pError = "a folder of frames is no file";
    return nullptr;
}
