// SPDX-License-Identifier: MIT
#include "tools/render/AnimateRender.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "animation/AnimationText.h"
#include "animation/Frames.h"
#include "animation/Templates.h"
#include "animation/Timeline.h"
#include "animation/WorkUnits.h"
#include "encoders/FrameOnDisk.h"
#include "encoders/FrameOutput.h"
#include "encoders/GifSink.h"
#include "encoders/PngSequenceSink.h"
#include "encoders/VideoSink.h"
#include "explore/Recipe.h"
#include "platform/fs/AtomicFile.h"
#include "platform/gdi/PngText.h"
#include "tools/render/ProgressLine.h"
#include "tools/render/RenderRecipe.h"

namespace fs = std::filesystem;

namespace {

// The only exit statuses: a finished run, or a failure with one line on standard error.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 2;

// Returns the failure status, so that every caller can end with "return Fail(...)".
int Fail(const std::string& strMessage) {
    std::fprintf(stderr, "nimbrel-render: %s\n", strMessage.c_str());
    return kExitFailure;
}

// The animation's text: a text file, or the recipe chunk of a PNG (an APNG made here).
std::optional<std::string> ReadAnimationText(const std::string& strPath, std::string& strError) {
    // The PNG recipe chunk is tried first, read up to kMaxRecipeBytes.
    const CPngTextRead png = ReadPngText(strPath, kRecipeKeyword, kMaxRecipeBytes);
    if (png.status == EPngTextStatus::Found) {
        return png.strText;
    }
    // A PNG without the chunk, or one that cannot be read, is an error and is not read again as
    // text. Only a file that is not a PNG falls through.
    if (png.status != EPngTextStatus::NotPng) {
        strError = "'" + strPath + "' carries no animation" +
                   (png.strDetail.empty() ? "" : ": " + png.strDetail);
        return std::nullopt;
    }
    std::ifstream in(strPath, std::ios::binary);
    if (!in) {
        strError = "cannot read '" + strPath + "'";
        return std::nullopt;
    }
    // One byte more than the limit is read, so that a file over the limit keeps more text than the
    // limit allows. The rest of the file is never read.
    std::string strText(kMaxRecipeBytes + 1, '\0');
    in.read(strText.data(), std::streamsize(strText.size()));
    // gcount is the number of bytes actually read, so a short file's text carries no trailing
    // zeros.
    strText.resize(std::size_t(in.gcount()));
    return strText;
}

// Reads, checks and parses the animation, then applies this run's frame rate and size. strText
// receives the animation as formatted after those changes.
std::optional<CAnimation> ReadAnimation(const CRenderOptions& options, std::string& strText,
                                        std::string& strError) {
    const std::optional<std::string> text = ReadAnimationText(options.strAnimationPath, strError);
    if (!text) {
        return std::nullopt;
    }
    if (!HoldsAnimation(*text)) {
        strError = "'" + options.strAnimationPath +
                   "' holds no animation: its first line is not \"" + kAnimationKeyword + "\"";
        return std::nullopt;
    }
    CAnimationResult read = ParseAnimation(*text);
    if (!read.animation) {
        strError = "no animation from '" + options.strAnimationPath + "': " + read.strError;
        return std::nullopt;
    }
    CAnimation& animation = *read.animation;
    if (options.nFps) {
        animation.nFps = *options.nFps;
    }
    if (options.bSize) {
        // The size is checked before it is applied, so an oversize request leaves the parsed
        // animation as it was.
        if (options.nWidth > kMaxFrameSide || options.nHeight > kMaxFrameSide) {
            strError = "an animation's frames are at most " + std::to_string(kMaxFrameSide) +
                       " pixels a side";
            return std::nullopt;
        }
        animation.nWidth = options.nWidth;
        animation.nHeight = options.nHeight;
        // FitKeyframes reports a problem as a non-empty string.
        if (std::string strFit = FitKeyframes(animation); !strFit.empty()) {
            strError = strFit;
            return std::nullopt;
        }
    }
    // What the outputs carry is the animation as drawn: the rate and size of this run.
    strText = FormatAnimation(animation);
    return animation;
}

// An unset variable and an empty one are treated alike. This is the lookup ParseShard uses for
// names in the shard text.
std::optional<std::string> Variable(const char* pszName) {
    const char* pszValue = std::getenv(pszName);
    return pszValue != nullptr && *pszValue != '\0' ? std::optional<std::string>(pszValue)
                                                    : std::nullopt;
}

// The sink for the output, opened; null with strError set when it cannot be. pGif and pVideo
// are set to a GIF's or a video's encoder, whose outcome the run reports.
std::unique_ptr<CRowSink> OpenSink(EFrameOutput output, const std::string& strOut,
                                   const std::shared_ptr<const CFrameSequence>& pFrames,
                                   std::string& strError, CGifSink*& pGif, CVideoSink*& pVideo) {
    // A folder gets a PNG sequence sink, and pGif and pVideo stay null.
    if (output == EFrameOutput::Folder) {
        return std::make_unique<CPngSequenceSink>(pFrames, strOut);
    }
    // On failure the returned pointer is null and strError holds the reason.
    std::unique_ptr<CFrameSink> pSink = OpenFrameFile(output, strOut, pFrames, &strError);
    // Each cast is null for the other kinds. These are non-owning views into the sink, used after
    // the job that takes the sink has finished.
    pGif = dynamic_cast<CGifSink*>(pSink.get());
    pVideo = dynamic_cast<CVideoSink*>(pSink.get());
    return pSink;
}

// The folder of frames: made when its name ends in '/', the animation's text beside them, and
// the frames already there whose recipe is theirs left out with --skip-existing.
std::string PrepareFolder(const std::string& strFolder, const CRenderOptions& options,
                          CFrameSequence& frames) {
    std::error_code error;
    // The error from is_directory is ignored; only a failure to create the folder is reported.
    if (!fs::is_directory(strFolder, error)) {
        fs::create_directories(strFolder, error);
        if (error) {
            return "cannot make the folder '" + strFolder + "': " + error.message();
        }
    }
    // The animation text is written atomically before any frame, so even a run that skips every
    // frame leaves it beside them.
    if (std::string strError =
            WriteFileAtomically(strFolder + "/" + kAnimationFileName, frames.strText);
        !strError.empty()) {
        return strError;
    }
    // A frame is kept only when its file is missing or carries a recipe other than the one this
    // frame would have.
    if (options.bSkipExisting) {
        std::vector<std::int64_t> missing;
        for (const std::int64_t nFrame : frames.frames) {
            const std::string strRecipe =
                PictureRecipeText(DescribeFrame(frames.animation, nFrame));
            if (!IsFrameOnDisk(strFolder + "/" + FrameFileName(nFrame), strRecipe)) {
                missing.push_back(nFrame);
            }
        }
        frames.frames = std::move(missing);
    }
    return {};
}

} // namespace

// Describes the picture from the options, checks its size, and prints the named template as
// animation text on standard output. The frame rate defaults to 30.
int PrintAnimationTemplate(const CRenderOptions& options) {
    const CRenderPicture described = DescribeRenderPicture(options);
    if (!described.picture) {
        return Fail(described.strError);
    }
    if (described.picture->nWidth > kMaxFrameSide || described.picture->nHeight > kMaxFrameSide) {
        return Fail("an animation's frames are at most " + std::to_string(kMaxFrameSide) +
                    " pixels a side");
    }
    const std::optional<CAnimation> animation = AnimationTemplate(
        options.strAnimationTemplate, *described.picture, options.nFps.value_or(30));
    if (!animation) {
        return Fail("no animation template '" + options.strAnimationTemplate + "'");
    }
    std::fputs(FormatAnimation(*animation).c_str(), stdout);
    return kExitOk;
}

// Order of steps: check the output, read the animation, pick the frames, prepare a folder, check
// the count, open the sink, then draw while showing progress and report the encoder's notes.
int RenderAnimation(const CRenderOptions& options) {
    const std::optional<EFrameOutput> output = FrameOutputOf(options.strPngPath);
    if (!output) {
        return Fail("'" + options.strPngPath +
                    "' is no output of an animation: give a folder (an existing one, or a name "
                    "ending in /), or a name ending in .apng, .webp, .gif, .mp4 or .webm");
    }
    // --skip-existing compares frames against files already in a folder, so any other output is
    // refused.
    if (options.bSkipExisting && *output != EFrameOutput::Folder) {
        return Fail("--skip-existing is for a folder of frames");
    }
    // Shared because the sink and the job both read the frame list and the text.
    auto pFrames = std::make_shared<CFrameSequence>();
    std::string strError;
    const std::optional<CAnimation> animation = ReadAnimation(options, pFrames->strText, strError);
    if (!animation) {
        return Fail(strError);
    }
    pFrames->animation = *animation;
    std::optional<CShard> shard;
    if (!options.strShard.empty()) {
        const CShardResult parsed = ParseShard(options.strShard, Variable);
        if (!parsed.shard) {
            return Fail(parsed.strError);
        }
        shard = parsed.shard;
    }
    const std::int64_t nCount = FrameCount(*animation);
    // With no --frames, nullopt is passed in place of a range, and the optional shard narrows the
    // selection further.
    pFrames->frames = SelectFrames(
        nCount, options.strFrames.empty() ? std::nullopt : ParseFrameRange(options.strFrames),
        shard);
    // The folder is prepared before the empty check, because --skip-existing may remove every
    // frame there.
    if (*output == EFrameOutput::Folder) {
        if (std::string strFolder = PrepareFolder(options.strPngPath, options, *pFrames);
            !strFolder.empty()) {
            return Fail(strFolder);
        }
    }
    // Nothing left to draw counts as success, for example when every frame is already on disk.
    if (pFrames->frames.empty()) {
        std::fprintf(stderr, "nimbrel-render: no frame to draw (the animation has %lld)\n",
                     static_cast<long long>(nCount));
        return kExitOk;
    }
    // The cap depends on the frame height, so taller animations allow fewer frames in one run.
    if (std::int64_t(pFrames->frames.size()) > MaxFramesOfJob(animation->nHeight)) {
        return Fail("a run draws at most " + std::to_string(MaxFramesOfJob(animation->nHeight)) +
                    " frames of this size: give --frames or --shard");
    }
    CGifSink* pGif = nullptr;
    CVideoSink* pVideo = nullptr;
    std::unique_ptr<CRowSink> pSink =
        OpenSink(*output, options.strPngPath, pFrames, strError, pGif, pVideo);
    if (!pSink) {
        return Fail(strError);
    }
    // hardware_concurrency may return 0, so at least one core is assumed.
    const int nCores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int nFrames = int(pFrames->frames.size());
    const std::unique_ptr<CStripExportJob> pJob =
        MakeFrameJob(pFrames, std::move(pSink), options.nThreads > 0 ? options.nThreads : nCores);
    // Progress is shown when asked for, or when standard error is a terminal.
    CProgressLine progress(options.bProgress || isatty(STDERR_FILENO) != 0, "frames");
    pJob->Start();
    // Polls every 250 ms. The Show after the loop prints the final count, which the last wait may
    // have skipped.
    while (!pJob->WaitFor(std::chrono::milliseconds(250))) {
        progress.Show(pJob->StripsWritten(), nFrames);
    }
    progress.Show(pJob->StripsWritten(), nFrames);
    progress.End();
    if (std::string strResult = pJob->Result(); !strResult.empty()) {
        return Fail(strResult);
    }
    // What ffmpeg said of a video it made (a failure says it in its own line above).
    if (pVideo != nullptr && !pVideo->FfmpegMessages().empty()) {
        std::fprintf(stderr, "ffmpeg: %s\n", pVideo->FfmpegMessages().c_str());
    }
    // Reports how many frames the GIF sink had to dither down to its palette.
    if (pGif != nullptr && pGif->ReducedFrames() > 0) {
        std::fprintf(stderr,
                     "nimbrel-render: %d of %d frames have more than 256 colours: reduced to the "
                     "6x7x6 colour cube by an 8x8 ordered dither\n",
                     pGif->ReducedFrames(), nFrames);
    }
    return kExitOk;
}
