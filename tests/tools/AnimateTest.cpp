// SPDX-License-Identifier: MIT
// nimbrel-render's animations, run as a program: every frame the still of its own recipe,
// byte for byte; the encoded files read by other programs (apngdis, webpmux and dwebp,
// giftext, ffmpeg and ffprobe) frame for frame; ranges, shards, resuming, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <array>
#include <map>
#include <sys/stat.h>

#include "animation/AnimationText.h"
#include "animation/Frames.h"
#include "animation/Timeline.h"
#include "encoders/PngSequenceSink.h"
#include "fractals/FractalCatalog.h"
#include "platform/gdi/PngFile.h"
#include "support/RandomAnimation.h"
#include "support/RenderProgram.h"

namespace fs = std::filesystem;

namespace {

// The fixture adds four helpers on top of the renderer runner: one writes an animation file, one
// makes a small zoom animation, one lists a folder's PNG frames in order, and one reads a PNG's
// pixels.
class AnimateTest : public CRenderProgramTest {
protected:
    // Writes the text FormatAnimation gives for the animation under strName in the test's folder,
    // replacing any file of that name, and returns the path so a run can pass it to --animate.
    fs::path WriteAnimation(const CAnimation& animation, const std::string& strName) {
        const fs::path path = m_dir / strName;
        std::ofstream(path, std::ios::binary) << FormatAnimation(animation);
        return path;
    }
    // A small zoom of a curve with few colours (no fading): every GIF frame exact.
    fs::path FewColours() {
        // With --animation-template, the renderer prints the animation's text on its standard
        // output. It is saved as zoom.txt so later runs can read it with --animate.
        const CRenderRun made = Run("--curve hilbert --level 3 --fading 0 --size 64x48 --fps 6 "
                                    "--animation-template zoom");
        EXPECT_EQ(made.nStatus, 0) << made.strErr;
        const fs::path path = m_dir / "zoom.txt";
        std::ofstream(path) << made.strOut;
        return path;
    }
    // Only .png entries are kept, sorted by path. With names such as frame-00001.png, that sort is
    // the frames' order, and other files in the folder, such as animation.txt, are left out.
    std::vector<fs::path> Frames(const fs::path& folder) {
        std::vector<fs::path> frames;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".png") {
                frames.push_back(entry.path());
            }
        }
        std::sort(frames.begin(), frames.end());
        return frames;
    }
    // A failed read records a failure with the reader's error and returns an empty image. The
    // caller's comparison then fails as well, and the test goes on rather than stopping.
    CPixelImage Pixels(const fs::path& png) {
        CPngReadResult read = ReadPngFile(png.string());
        EXPECT_TRUE(read.image) << png << ": " << read.strError;
        return read.image.value_or(CPixelImage{});
    }
};

// True when the shell's command -v finds the program, that is, when it exits with 0.
bool Have(const char* pszProgram) {
    return std::system((std::string("command -v ") + pszProgram + " >/dev/null").c_str()) == 0;
}

// The frames of a raw RGB stream of nWidth x nHeight frames, as 0x00RRGGBB.
std::vector<std::vector<std::uint32_t>> RawFrames(const std::string& strRaw, int nWidth,
                                                  int nHeight) {
    std::vector<std::vector<std::uint32_t>> frames;
    // Three bytes per pixel, so a 64x48 frame is 9216 bytes. A tail shorter than a whole frame is
    // dropped.
    const std::size_t nFrameBytes = std::size_t(nWidth) * std::size_t(nHeight) * 3;
    for (std::size_t nAt = 0; nAt + nFrameBytes <= strRaw.size(); nAt += nFrameBytes) {
        std::vector<std::uint32_t> frame;
        for (std::size_t i = nAt; i < nAt + nFrameBytes; i += 3) {
            // The bytes 0x12 0x34 0x56 become the pixel 0x00123456.
            frame.push_back(std::uint32_t(std::uint8_t(strRaw[i])) << 16 |
                            std::uint32_t(std::uint8_t(strRaw[i + 1])) << 8 |
                            std::uint8_t(strRaw[i + 2]));
        }
        frames.push_back(frame);
    }
    return frames;
}

} // namespace

// Random keyframes of every curve: each frame is byte for byte the still that --recipe draws
// from the recipe the frame carries.
TEST_F(AnimateTest, EveryFrameIsTheStillOfItsOwnRecipe) {
    // RandomAnimation picks the curve as the seed modulo kFractalCount, so ten seeds cycle through
    // the catalog's curves.
    for (std::uint32_t nSeed = 0; nSeed < 10; ++nSeed) {
        const CAnimation animation = RandomAnimation(nSeed, 64, 48);
        const fs::path file = WriteAnimation(animation, "random.txt");
        const fs::path folder = m_dir / ("frames-" + std::to_string(nSeed));
        // An -o that ends in a slash names a folder, which gets one PNG per frame.
        const CRenderRun made = Run("--animate " + file.string() + " -o " + folder.string() + "/");
        ASSERT_EQ(made.nStatus, 0) << made.strErr;
        const std::vector<fs::path> frames = Frames(folder);
        // Every frame FrameCount expects is written, and numbering starts at 1 with five digits.
        ASSERT_EQ(std::int64_t(frames.size()), FrameCount(animation)) << nSeed;
        EXPECT_EQ(frames.front().filename(), "frame-00001.png");
        for (const fs::path& frame : frames) {
            const fs::path still = m_dir / "still.png";
            // Each frame PNG carries its own recipe. --recipe reads that recipe back and must
            // redraw the identical bytes. still.png is overwritten for each frame.
            const CRenderRun drawn = Run("--recipe " + frame.string() + " -o " + still.string());
            ASSERT_EQ(drawn.nStatus, 0) << drawn.strErr;
            EXPECT_EQ(ReadWholeFile(still), ReadWholeFile(frame)) << nSeed << " " << frame;
        }
        // The folder also gets animation.txt, which holds exactly the text FormatAnimation writes
        // for the animation.
        EXPECT_EQ(ReadWholeFile(folder / "animation.txt"), FormatAnimation(animation));
    }
}

// A draw-on of a couple of curves (strokes, filled shapes, a wide pen): every frame is the
// still of its own recipe, the first the background alone, the last the whole picture, and the
// curve's part grows from frame to frame.
TEST_F(AnimateTest, DrawOnFramesAreTheirRecipesStillsAndGrow) {
    for (const std::string& strCurve :
         {std::string("--curve hilbert --level 3 --pen 2"), std::string("--curve sierpinski "
                                                                        "--level 3")}) {
        // The same picture options serve the template and the plain still. This lets the last
        // frame be compared with an ordinary render of the whole picture.
        const std::string strPicture = strCurve + " --size 64x48 --seed 3";
        const CRenderRun made = Run(strPicture + " --fps 3 --animation-template draw-on");
        ASSERT_EQ(made.nStatus, 0) << made.strErr;
        const fs::path file = m_dir / "draw-on.txt", folder = m_dir / "frames/";
        std::ofstream(file) << made.strOut;
        // Both curves write to frames/. Clearing it keeps the first curve's frames out of the
        // second curve's listing.
        fs::remove_all(folder);
        const CRenderRun animated = Run("--animate " + file.string() + " -o " + folder.string());
        ASSERT_EQ(animated.nStatus, 0) << animated.strErr;
        const std::vector<fs::path> frames = Frames(folder);
        ASSERT_GT(frames.size(), 3u) << strCurve;
        const fs::path whole = m_dir / "whole.png", still = m_dir / "still.png";
        ASSERT_EQ(Run(strPicture + " -o " + whole.string()).nStatus, 0);
        // Pixels are compared rather than file bytes, because the two PNGs come from different
        // kinds of run.
        EXPECT_EQ(Pixels(frames.back()).bits, Pixels(whole).bits) << strCurve;
        const CPixelImage background = Pixels(frames.front());
        // nShown is the previous frame's count of pixels that differ from the first frame. Each
        // frame must differ from the first in at least as many pixels, for example 0, then 120,
        // then 340.
        std::size_t nShown = 0;
        for (const fs::path& frame : frames) {
            const CRenderRun drawn = Run("--recipe " + frame.string() + " -o " + still.string());
            ASSERT_EQ(drawn.nStatus, 0) << drawn.strErr;
            EXPECT_EQ(ReadWholeFile(still), ReadWholeFile(frame)) << strCurve << " " << frame;
            const CPixelImage pixels = Pixels(frame);
            std::size_t nDiffering = 0;
            for (std::size_t i = 0; i < pixels.bits.size(); ++i) {
                nDiffering += pixels.bits[i] != background.bits[i] ? 1 : 0;
            }
            EXPECT_GE(nDiffering, nShown) << strCurve << " " << frame;
            nShown = nDiffering;
        }
        // After the loop, nShown is the last frame's count. A count above zero means the curve did
        // appear.
        EXPECT_GT(nShown, 0u) << strCurve;
    }
}

// The same frames, the same bytes, however many threads draw them, and in shards on two
// workers joined as the run of all of them.
TEST_F(AnimateTest, ShardsAndRangesMakeTheWholeRunsFrames) {
    // The same file is drawn in four ways: default threads into whole/, one thread into one/, two
    // shards sharing shards/, and the range 3 to 5 into range/.
    const fs::path file = FewColours();
    ASSERT_EQ(Run("--animate " + file.string() + " -o " + (m_dir / "whole/").string()).nStatus, 0);
    ASSERT_EQ(
        Run("--threads 1 --animate " + file.string() + " -o " + (m_dir / "one/").string()).nStatus,
        0);
    // Both shards write into the one shards/ folder. Together they must fill it with exactly the
    // whole run's frames.
    for (const char* pszShard : {"0/2", "1/2"}) {
        const CRenderRun run = Run("--animate " + file.string() + " --shard " + pszShard + " -o " +
                                   (m_dir / "shards/").string());
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
    }
    const CRenderRun ranged =
        Run("--animate " + file.string() + " --frames 3-5 -o " + (m_dir / "range/").string());
    ASSERT_EQ(ranged.nStatus, 0) << ranged.strErr;
    const std::vector<fs::path> whole = Frames(m_dir / "whole");
    // More than ten frames are needed so that each shard and the range hold a fair share.
    ASSERT_GT(whole.size(), 10u);
    EXPECT_EQ(Frames(m_dir / "shards").size(), whole.size());
    for (const fs::path& frame : whole) {
        EXPECT_EQ(ReadWholeFile(m_dir / "shards" / frame.filename()), ReadWholeFile(frame));
        EXPECT_EQ(ReadWholeFile(m_dir / "one" / frame.filename()), ReadWholeFile(frame));
    }
    // Two workers, each with a folder of its own: together, the whole run's files.
    for (const char* pszShard : {"0/2", "1/2"}) {
        // pszShard[0] is the shard's index digit, so the folders are worker-0 and worker-1.
        const fs::path own = m_dir / (std::string("worker-") + pszShard[0]);
        const CRenderRun run = Run("--animate " + file.string() + " --shard " + pszShard + " -o " +
                                   own.string() + "/");
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
    }
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Shards take frames in turn: the i-th frame in sorted order (counting from 0) is in
        // worker-(i%2) and must be absent from the other folder. So frame-00001.png goes to shard
        // 0 and frame-00002.png to shard 1.
        const fs::path own = m_dir / ("worker-" + std::to_string(i % 2)) / whole[i].filename();
        EXPECT_EQ(ReadWholeFile(own), ReadWholeFile(whole[i])) << i;
        EXPECT_FALSE(
            fs::exists(m_dir / ("worker-" + std::to_string(1 - i % 2)) / whole[i].filename()))
            << i;
    }
    const std::vector<fs::path> range = Frames(m_dir / "range");
    // --frames counts from 1 and includes both ends, so 3-5 gives three files, the first being
    // frame-00003.png.
    ASSERT_EQ(range.size(), 3u);
    EXPECT_EQ(range[0].filename(), "frame-00003.png");
    // A shard's index from a Slurm array or a Kubernetes indexed job.
    const CRenderRun slurm =
        Run("--animate " + file.string() + " --shard auto/3 -o " + (m_dir / "auto/").string(),
            "SLURM_ARRAY_TASK_ID=2");
    ASSERT_EQ(slurm.nStatus, 0) << slurm.strErr;
    // Both auto/3 runs write into auto/: the Slurm variable gives index 2 and the Kubernetes
    // variable gives index 0.
    const CRenderRun indexed =
        Run("--animate " + file.string() + " --shard auto/3 -o " + (m_dir / "auto/").string(),
            "JOB_COMPLETION_INDEX=0");
    ASSERT_EQ(indexed.nStatus, 0) << indexed.strErr;
    // With indices 0 and 2 of three drawn, frame i exists exactly when i%3 is not 1. For example,
    // i = 4 gives 4%3 = 1, so that file must be missing.
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(fs::exists(m_dir / "auto" / whole[i].filename()), i % 3 != 1) << i;
    }
}

// Zooms three times into the middle of curves whose geometry grows with the drawing square:
// the curve's outermost vertices, the sides of the box its pixels fill, move away from the
// middle from frame to frame while they are in the picture, never back by more than the one
// pixel a framing in whole pixels holds the anchor to.
TEST_F(AnimateTest, AZoomMovesTheTrackedVerticesAwayFromTheAnchor) {
    // Uses the catalog's first, fourth and last curves.
    for (const int nCurve : {0, 3, kFractalCount - 1}) {
        CPictureDescription whole = *DefaultPicture(nCurve);
        whole.record.nLevel = 2;
        whole.record.crCurve = RGB(255, 0, 255);
        whole.record.crFirst = RGB(16, 16, 16);
        whole.record.crSecond = RGB(32, 32, 32);
        whole.nSeed = 1;
        whole.FrameWhole(160, 120);
        CPictureDescription zoomed = whole;
        // A layout three times the frame with origin 160,120 shows the middle third of the layout.
        // Its centre stays at 80,60 in the frame while everything is magnified three times.
        zoomed.rcLayout = CRect{0, 0, 480, 360};
        zoomed.ptOrigin = CPoint{160, 120};
        CAnimation animation;
        animation.nWidth = 160;
        animation.nHeight = 120;
        animation.nFps = 12;
        CKeyframe key;
        // The same move time stays on the second key, which is pushed from this same object.
        key.nMoveMs = 2000;
        key.picture = whole;
        animation.keyframes.push_back(key);
        key.picture = zoomed;
        animation.keyframes.push_back(key);
        const fs::path folder = m_dir / ("frames-" + std::to_string(nCurve));
        const CRenderRun run = Run("--animate " + WriteAnimation(animation, "zoom.txt").string() +
                                   " -o " + folder.string() + "/");
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        const std::vector<fs::path> frames = Frames(folder);
        ASSERT_EQ(std::int64_t(frames.size()), FrameCount(animation));
        // The box's sides as distances from the anchor, the picture's middle; a side that
        // has reached the picture's edge is no longer tracked.
        std::array<int, 4> first{}, last{};
        // A side stays tracked only until the first frame in which it touches the picture's edge.
        // After that it is never tracked again, even if it comes back inside.
        std::array<bool, 4> tracked{true, true, true, true};
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const CPixelImage image = Pixels(frames[i]);
            // The box starts inverted, with left at the width and right at -1, so the first
            // magenta pixel sets all four sides. right and bottom are inclusive pixel coordinates.
            CRect rcCurve{image.nWidth, image.nHeight, -1, -1};
            for (int y = 0; y < image.nHeight; ++y) {
                for (int x = 0; x < image.nWidth; ++x) {
                    // Magenta has equal red and blue, so it reads 0xFF00FF in either byte order.
                    if (image.At(x, y) == 0xFF00FF) {
                        rcCurve = CRect{std::min(rcCurve.left, x), std::min(rcCurve.top, y),
                                        std::max(rcCurve.right, x), std::max(rcCurve.bottom, y)};
                    }
                }
            }
            // In every frame the curve's box must straddle the middle pixel 80,60.
            ASSERT_TRUE(rcCurve.left < 80 && 80 < rcCurve.right && rcCurve.top < 60 &&
                        60 < rcCurve.bottom)
                << nCurve << " " << frames[i];
            // These are the distances of the left, top, right and bottom sides from the middle. A
            // box spanning x 30 to 130 gives 50 for both left and right.
            const std::array<int, 4> now{80 - rcCurve.left, 60 - rcCurve.top, rcCurve.right - 80,
                                         rcCurve.bottom - 60};
            // A side counts as inside only while it is off the picture's outermost row or column.
            const std::array<bool, 4> inside{rcCurve.left > 0, rcCurve.top > 0,
                                             rcCurve.right < image.nWidth - 1,
                                             rcCurve.bottom < image.nHeight - 1};
            // From the second frame on, a tracked side may move inward by at most one pixel.
            for (std::size_t nSide = 0; nSide < 4 && i > 0; ++nSide) {
                if (tracked[nSide] && inside[nSide]) {
                    EXPECT_GE(now[nSide], last[nSide] - 1) << nCurve << " " << frames[i];
                }
                tracked[nSide] = tracked[nSide] && inside[nSide];
            }
            if (i == 0) {
                first = now;
            }
            last = now;
        }
        // Each side's last value must exceed its first; last holds the final frame's distances.
        for (std::size_t nSide = 0; nSide < 4; ++nSide) {
            EXPECT_GT(last[nSide], first[nSide]) << nCurve << " side " << nSide;
        }
    }
}

// A second run with --skip-existing draws only the frames missing or damaged.
TEST_F(AnimateTest, SkipExistingDrawsOnlyWhatIsMissingOrDamaged) {
    const fs::path file = FewColours();
    const fs::path folder = m_dir / "frames";
    ASSERT_EQ(Run("--animate " + file.string() + " -o " + folder.string() + "/").nStatus, 0);
    // Frames 2 to 5 (counting from 0) are damaged in four ways. Frame 2 is removed, frame 4 has
    // one bit flipped, frame 3 is cut to half its length, and frame 5 gets frame 0's bytes, whose
    // recipe is the wrong one.
    const std::vector<fs::path> frames = Frames(folder);
    ASSERT_GT(frames.size(), 6u);
    const std::string strDamaged = ReadWholeFile(frames[4]);
    fs::remove(frames[2]);
    {
        std::string strBytes = strDamaged;
        // XOR with 0x10 flips one bit of the middle byte.
        strBytes[strBytes.size() / 2] ^= 0x10;
        std::ofstream(frames[4], std::ios::binary) << strBytes;
    }
    // A frame of another animation's recipe under this one's name.
    fs::copy_file(frames[0], frames[5], fs::copy_options::overwrite_existing);
    // A frame cut short, as a worker stopped while writing it in place would leave it.
    const std::string strCut = ReadWholeFile(frames[3]);
    std::ofstream(frames[3], std::ios::binary) << strCut.substr(0, strCut.size() / 2);
    // Each file's inode is recorded before the second run. A redrawn frame is expected to be a new
    // file with a new inode, while a kept frame keeps its inode.
    std::map<fs::path, ino_t> inodes;
    for (const fs::path& frame : Frames(folder)) {
        struct stat st {};
        stat(frame.c_str(), &st);
        inodes[frame] = st.st_ino;
    }
    const CRenderRun again =
        Run("--skip-existing --animate " + file.string() + " -o " + folder.string());
    ASSERT_EQ(again.nStatus, 0) << again.strErr;
    for (const fs::path& frame : frames) {
        struct stat st {};
        ASSERT_EQ(stat(frame.c_str(), &st), 0) << frame;
        const bool bRedrawn =
            frame == frames[2] || frame == frames[3] || frame == frames[4] || frame == frames[5];
        // frames[2] was removed before the inodes were read, so it has no entry and inodes[]
        // yields 0. Any real inode differs from 0, which matches it being redrawn.
        EXPECT_EQ(inodes[frame] != st.st_ino, bRedrawn) << frame;
    }
    // The redrawn frames hold their original bytes again.
    EXPECT_EQ(ReadWholeFile(frames[4]), strDamaged);
    EXPECT_EQ(ReadWholeFile(frames[3]), strCut);
    // A third run finds every frame whole. It exits with 0 but reports that there is nothing to
    // draw.
    const CRenderRun nothing =
        Run("--skip-existing --animate " + file.string() + " -o " + folder.string());
    EXPECT_EQ(nothing.nStatus, 0);
    EXPECT_NE(nothing.strErr.find("no frame to draw"), std::string::npos) << nothing.strErr;
}

// The APNG, the WebP and the GIF, decoded by other programs, are the PNG frames; the videos
// hold every frame and carry the animation's text.
TEST_F(AnimateTest, OtherReadersDecodeTheFramesOfEveryFile) {
    if (!Have("apngdis") || !Have("webpmux") || !Have("dwebp") || !Have("giftext") ||
        !Have("ffmpeg") || !Have("ffprobe")) {
        // Skips the whole test when any of the outside programs is missing.
        GTEST_SKIP() << "apngdis, webp, giflib-tools or ffmpeg is not installed";
    }
    const fs::path file = FewColours();
    const std::string strFile = file.string();
    // One run per output: a folder of PNGs and five encoded files, each kind chosen by the name's
    // ending.
    for (const char* pszOut : {"frames/", "a.apng", "a.webp", "a.gif", "a.mp4", "a.webm"}) {
        const CRenderRun run = Run("--animate " + strFile + " -o " + (m_dir / pszOut).string());
        ASSERT_EQ(run.nStatus, 0) << pszOut << ": " << run.strErr;
    }
    const std::vector<fs::path> frames = Frames(m_dir / "frames");
    ASSERT_GT(frames.size(), 10u);
    const std::size_t nFrames = frames.size();
    // apngdis writes its frames beside its input, so it runs on a copy in a folder of its own.
    ASSERT_EQ(Shell("mkdir apng && cp a.apng apng/ && cd apng && apngdis a.apng >/dev/null"), 0);
    // apngdis numbers its files with as many digits as the count has.
    const int nDigits = int(std::to_string(nFrames).size());
    for (std::size_t i = 0; i < nFrames; ++i) {
        char szName[32];
        std::snprintf(szName, sizeof szName, "apngframe%0*zu.png", nDigits, i + 1);
        EXPECT_EQ(Pixels(m_dir / "apng" / szName).bits, Pixels(frames[i]).bits) << "APNG " << i;
        // webpmux pulls out frame i+1 as wN.webp and dwebp decodes it into wN.png. Shell runs both
        // in the test's folder.
        const std::string strFrame = "w" + std::to_string(i + 1);
        ASSERT_EQ(Shell("webpmux -get frame " + std::to_string(i + 1) + " a.webp -o " + strFrame +
                        ".webp >/dev/null 2>&1 && dwebp " + strFrame + ".webp -o " + strFrame +
                        ".png >/dev/null 2>&1"),
                  0);
        EXPECT_EQ(Pixels(m_dir / (strFrame + ".png")).bits, Pixels(frames[i]).bits) << "WebP " << i;
    }
    // ffmpeg decodes the GIF to raw rgb24. The 64x48 passed to RawFrames matches FewColours'
    // --size, and the result is compared with the PNG frames' bits.
    ASSERT_EQ(Shell("ffmpeg -v error -i a.gif -f rawvideo -pix_fmt rgb24 gif.raw"), 0);
    const auto gifFrames = RawFrames(ReadWholeFile(m_dir / "gif.raw"), 64, 48);
    ASSERT_EQ(gifFrames.size(), nFrames);
    for (std::size_t i = 0; i < nFrames; ++i) {
        EXPECT_EQ(gifFrames[i], Pixels(frames[i]).bits) << "GIF " << i;
    }
    ASSERT_EQ(Shell("giftext a.gif > gif.txt"), 0);
    const std::string strGif = ReadWholeFile(m_dir / "gif.txt");
    EXPECT_NE(strGif.find("Nimbrel animatio"), std::string::npos);
    ASSERT_EQ(Shell("webpinfo -quiet a.webp"), 0);
    // ffprobe counts the decoded frames of the first video stream, and each of the three files
    // must hold nFrames.
    for (const char* pszVideo : {"a.mp4", "a.webm", "a.apng"}) {
        ASSERT_EQ(Shell(std::string("ffprobe -v error -count_frames -select_streams v:0 "
                                    "-show_entries stream=nb_read_frames -of csv=p=0 ") +
                        pszVideo + " > count.txt"),
                  0);
        EXPECT_EQ(std::stoul(ReadWholeFile(m_dir / "count.txt")), nFrames) << pszVideo;
    }
    // The MP4's comment tag must carry the animation text.
    ASSERT_EQ(Shell("ffprobe -v error -show_entries format_tags=comment -of csv=p=0 a.mp4 "
                    "> comment.txt"),
              0);
    EXPECT_NE(ReadWholeFile(m_dir / "comment.txt").find("Nimbrel animation"), std::string::npos);
    // The APNG carries the animation: drawn again from it, the same frames.
    const CRenderRun again =
        Run("--animate " + (m_dir / "a.apng").string() + " -o " + (m_dir / "again/").string());
    // The APNG is read as the animation itself, and every frame it gives must match the PNG frames
    // byte for byte.
    ASSERT_EQ(again.nStatus, 0) << again.strErr;
    for (const fs::path& frame : frames) {
        EXPECT_EQ(ReadWholeFile(m_dir / "again" / frame.filename()), ReadWholeFile(frame));
    }
}

// ffmpeg's failure is the run's, with what it said; no file is left.
TEST_F(AnimateTest, ReportsFfmpegsFailure) {
    const fs::path file = FewColours();
    const fs::path fake = m_dir / "fake-ffmpeg";
    // The fake ffmpeg first reads and discards all it is sent, so the failure the renderer meets
    // is the exit status 3 and the message, not a closed pipe.
    std::ofstream(fake) << "#!/bin/sh\ncat >/dev/null\necho 'no such encoder' >&2\nexit 3\n";
    fs::permissions(fake, fs::perms::owner_all);
    // Run puts the variable assignment before the program, so NIMBREL_FFMPEG names the ffmpeg to
    // start for this run.
    const CRenderRun run = Run("--animate " + file.string() + " -o " + (m_dir / "a.mp4").string(),
                               "NIMBREL_FFMPEG=" + fake.string());
    // The run exits with 2 and its message quotes both ffmpeg's status and what ffmpeg wrote.
    EXPECT_EQ(run.nStatus, 2);
    EXPECT_NE(run.strErr.find("ffmpeg failed (exit status 3): no such encoder"), std::string::npos)
        << run.strErr;
    const CRenderRun missing =
        Run("--animate " + file.string() + " -o " + (m_dir / "a.webm").string(),
            "NIMBREL_FFMPEG=/nonexistent/ffmpeg");
    // A program that cannot be started also gives status 2.
    EXPECT_EQ(missing.nStatus, 2);
    EXPECT_NE(missing.strErr.find("cannot start /nonexistent/ffmpeg"), std::string::npos)
        << missing.strErr;
    // Neither failure may leave an .mp4 or any file with .nimbrel- in its name in the folder.
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        EXPECT_NE(entry.path().extension(), ".mp4");
        EXPECT_EQ(entry.path().filename().string().find(".nimbrel-"), std::string::npos);
    }
}

// Each template for a 320x200 sierpinski at 12 fps must parse with ParseAnimation and keep those
// numbers. It must have exactly two keyframes whose pictures differ, so every template really
// moves.
TEST_F(AnimateTest, TemplatesReadBackAndMove) {
    for (const char* pszTemplate : {"growth", "draw-on", "zoom", "morph"}) {
        const CRenderRun made = Run("--curve sierpinski --level 4 --size 320x200 --fps 12 "
                                    "--animation-template " +
                                    std::string(pszTemplate));
        ASSERT_EQ(made.nStatus, 0) << made.strErr;
        const CAnimationResult read = ParseAnimation(made.strOut);
        ASSERT_TRUE(read.animation) << read.strError;
        EXPECT_EQ(read.animation->nFps, 12);
        EXPECT_EQ(read.animation->nWidth, 320);
        ASSERT_EQ(read.animation->keyframes.size(), 2u);
        EXPECT_NE(read.animation->keyframes[0].picture, read.animation->keyframes[1].picture)
            << pszTemplate;
    }
}

TEST_F(AnimateTest, RefusesBadUsage) {
    const fs::path file = FewColours();
    const std::string a = " --animate " + file.string();
    std::ofstream(m_dir / "not-an-animation.txt") << "Nimbrel recipe\ncurve: koch\n";
    // The cases are, in order: no -o, a .png or a .gif with --skip-existing, a picture option
    // beside --animate, a reversed or zero-based range, a shard index equal to the count, auto
    // without an index, zero fps, an oversize width, a recipe given as an animation, a missing
    // file, --frames or --shard or a template with a still, and an unknown template.
    const std::string cases[] = {
        a,
        a + " -o " + (m_dir / "x.png").string(),
        a + " -o " + (m_dir / "x.gif").string() + " --skip-existing",
        a + " -o " + (m_dir / "d/").string() + " --curve koch",
        a + " -o " + (m_dir / "d/").string() + " --level 3",
        a + " -o " + (m_dir / "d/").string() + " --frames 5-3",
        a + " -o " + (m_dir / "d/").string() + " --frames 0-3",
        a + " -o " + (m_dir / "d/").string() + " --shard 2/2",
        a + " -o " + (m_dir / "d/").string() + " --shard auto/2",
        a + " -o " + (m_dir / "d/").string() + " --fps 0",
        a + " -o " + (m_dir / "d/").string() + " --size 16385x10",
        "--animate " + (m_dir / "not-an-animation.txt").string() + " -o " + (m_dir / "d/").string(),
        "--animate " + (m_dir / "missing.txt").string() + " -o " + (m_dir / "d/").string(),
        "--frames 1-2 -o " + (m_dir / "x.png").string(),
        "--animation-template bounce",
        "--animation-template zoom -o " + (m_dir / "x.png").string(),
        "--shard 0/2 -o " + (m_dir / "x.png").string(),
    };
    for (const std::string& args : cases) {
        // env -u removes both index variables, so auto/2 has no index to find.
        const CRenderRun run = Run(args, "env -u SLURM_ARRAY_TASK_ID -u JOB_COMPLETION_INDEX");
        EXPECT_EQ(run.nStatus, 2) << args;
        // Each refusal is exactly one line on standard error, and it creates neither the d/ folder
        // nor x.gif.
        EXPECT_EQ(std::count(run.strErr.begin(), run.strErr.end(), '\n'), 1) << args << run.strErr;
        EXPECT_FALSE(fs::exists(m_dir / "d")) << args;
        EXPECT_FALSE(fs::exists(m_dir / "x.gif")) << args;
    }
}
