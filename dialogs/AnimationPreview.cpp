// SPDX-License-Identifier: MIT
#include "dialogs/AnimationPreview.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include <QTimer>

#include "animation/Timeline.h"
#include "encoders/FrameJob.h"
#include "platform/threads/DrawingPool.h"

// The frames a job has drawn and the dialog has not taken yet: filled on the pool's threads,
// emptied on the user-interface thread.
struct CPreviewInbox {
    // Guards frames, which the sink fills from the pool's threads while Collect empties it.
    std::mutex mutex;
    // Each entry holds a frame's number in the animation and its image.
    std::vector<std::pair<std::int64_t, QImage>> frames;
};

namespace {

// How soon drawn frames are taken, and a cancelled job's threads looked for.
constexpr int kCollectMs = 15;

// Each frame, as the job hands it over, copied into an image of its own.
class CPreviewSink : public CFrameSink {
public:
    // The sink shares the inbox. A retired job may go on writing into the inbox it was given after
    // the preview has made a new one, and nothing reads it there.
    CPreviewSink(std::shared_ptr<const CFrameSequence> pFrames,
                 std::shared_ptr<CPreviewInbox> pInbox)
        : CFrameSink(std::move(pFrames))
        , m_pInbox(std::move(pInbox)) {}

    // The preview writes no file, so these steps do nothing.
    void SetSlots(int) override {}
    std::string WriteStrip(int) override { return {}; }
    std::string Finish() override { return {}; }
    void Abandon() override {}

protected:
    std::string PrepareFrame(int, std::size_t nIndex, const std::uint32_t* pBits,
                             int nStridePixels) override {
        const CAnimation& animation = Frames().animation;
        // Each row is read at the job's stride, which may be wider than the frame, and its pixels
        // are made opaque: 0x00336699 becomes 0xFF336699.
        QImage image(animation.nWidth, animation.nHeight, QImage::Format_RGB32);
        for (int y = 0; y < animation.nHeight; ++y) {
            const std::uint32_t* pRow = pBits + std::size_t(y) * std::size_t(nStridePixels);
            auto* pOut = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
            for (int x = 0; x < animation.nWidth; ++x) {
                pOut[x] = 0xFF000000u | pRow[x];
            }
        }
        // Locked only after the copy, so the drawing threads hold the lock just for the append.
        const std::lock_guard lock(m_pInbox->mutex);
        // nIndex is the frame's place in this job's list; the inbox records the frame's number in
        // the animation.
        m_pInbox->frames.emplace_back(Frames().frames[nIndex], std::move(image));
        return {};
    }

private:
    std::shared_ptr<CPreviewInbox> m_pInbox;
};

} // namespace

CAnimationPreview::CAnimationPreview(QObject* pParent, CDrawingPool* pPool)
    : QObject(pParent)
    , m_pool(pPool != nullptr ? *pPool : CDrawingPool::Shared())
    , m_pPlayTimer(new QTimer(this))
    , m_pCollectTimer(new QTimer(this)) {
    // The collect timer runs only while a job is drawing or a retired one is unfinished (see the
    // end of Collect).
    m_pCollectTimer->setInterval(kCollectMs);
    connect(m_pCollectTimer, &QTimer::timeout, this, &CAnimationPreview::Collect);
    connect(m_pPlayTimer, &QTimer::timeout, this, &CAnimationPreview::OnTick);
}

// The current job is cancelled and retired, then every retired job is destroyed with the preview.
CAnimationPreview::~CAnimationPreview() {
    Retire();
    for (std::unique_ptr<CStripExportJob>& pJob : m_retired) {
        pJob.reset();
    }
}

void CAnimationPreview::SetAnimation(const CAnimation& animation, std::int64_t nFrame) {
    Retire();
    m_drawn.clear();
    m_animation = animation;
    m_nFrames = ::FrameCount(animation);
    // Any requested frame is clamped into the frame count.
    m_nCurrent = std::clamp<std::int64_t>(nFrame, 0, m_nFrames - 1);
    // The frame period rounded, at least 1 millisecond: 30 frames a second gives 33; 3000 would
    // round to 0.
    m_pPlayTimer->setInterval(std::max(1, int(std::lround(1000.0 / animation.nFps))));
    Collect();
    Announce();
}

void CAnimationPreview::ShowFrame(std::int64_t nFrame) {
    nFrame = std::clamp<std::int64_t>(nFrame, 0, m_nFrames - 1);
    // The same frame again: nothing is drawn or announced.
    if (nFrame == m_nCurrent) {
        return;
    }
    m_nCurrent = nFrame;
    // A frame neither drawn nor being drawn: the frames being drawn are no longer ahead.
    if (!m_drawn.contains(nFrame) &&
        std::find(m_drawing.begin(), m_drawing.end(), nFrame) == m_drawing.end()) {
        Retire();
    }
    Collect();
    Announce();
}

void CAnimationPreview::Play() {
    m_bPlaying = true;
    m_pPlayTimer->start();
}

void CAnimationPreview::Pause() {
    m_bPlaying = false;
    m_pPlayTimer->stop();
}

QImage CAnimationPreview::Frame(std::int64_t nFrame) const {
    const auto found = m_drawn.find(nFrame);
    return found != m_drawn.end() ? found->second : QImage();
}

std::vector<std::int64_t> CAnimationPreview::FramesAhead() const {
    // The frames drawn ahead fill the byte budget, capped by the frame count and the job's
    // maximum. A 400 x 300 frame takes 480000 bytes, so a 4800000-byte budget allows 10.
    const std::size_t nFrameBytes = std::size_t(std::max(1, m_animation.nWidth)) *
                                    std::size_t(std::max(1, m_animation.nHeight)) * 4;
    // Two at least, so that the next frame is drawn while one is shown.
    const std::int64_t nAhead =
        std::min({std::max<std::int64_t>(2, std::int64_t(m_nBudget / nFrameBytes)), m_nFrames,
                  MaxFramesOfJob(m_animation.nHeight)});
    std::vector<std::int64_t> frames;
    for (std::int64_t i = 0; i < nAhead; ++i) {
        // The frames wrap past the end: of 10 frames, with frame 8 shown and 4 ahead, they are 8,
        // 9, 0 and 1.
        frames.push_back((m_nCurrent + i) % m_nFrames);
    }
    return frames;
}

void CAnimationPreview::Collect() {
    // The shown frame's arrival is noted so that it is announced once it is stored.
    bool bShownDrawn = false;
    if (m_pInbox) {
        const std::lock_guard lock(m_pInbox->mutex);
        for (auto& [nFrame, image] : m_pInbox->frames) {
            bShownDrawn = bShownDrawn || nFrame == m_nCurrent;
            m_drawn[nFrame] = std::move(image);
        }
        m_pInbox->frames.clear();
    }
    // A cancelled job is dropped only once it is finished.
    std::erase_if(m_retired, [](const auto& pJob) { return pJob->IsFinished(); });
    // A finished job's frames are all in the inbox, emptied above, so the job and its inbox go
    // together.
    if (m_pJob && m_pJob->IsFinished()) {
        m_pJob.reset();
        m_pInbox.reset();
        m_drawing.clear();
    }
    const std::vector<std::int64_t> ahead = FramesAhead();
    // Frames no longer ahead are dropped, which keeps the stored frames within the budget.
    std::erase_if(m_drawn, [&ahead](const auto& drawn) {
        return std::find(ahead.begin(), ahead.end(), drawn.first) == ahead.end();
    });
    // A new job starts only when none is running, for whichever frames ahead are still missing.
    if (!m_pJob) {
        DrawAhead();
    }
    // With nothing drawing and nothing to wait for, the timer stops until the next job or
    // retirement.
    if (!m_pJob && m_retired.empty()) {
        m_pCollectTimer->stop();
    }
    if (bShownDrawn) {
        Announce();
    }
}

void CAnimationPreview::DrawAhead() {
    // With no keyframes there is nothing to draw.
    if (m_animation.keyframes.empty()) {
        return;
    }
    auto pFrames = std::make_shared<CFrameSequence>();
    pFrames->animation = m_animation;
    for (const std::int64_t nFrame : FramesAhead()) {
        if (!m_drawn.contains(nFrame)) {
            pFrames->frames.push_back(nFrame);
        }
    }
    if (pFrames->frames.empty()) {
        return;
    }
    // Recorded so that ShowFrame can tell a frame on its way from one that needs a new job.
    m_drawing = pFrames->frames;
    // Each job gets an inbox of its own, so a retired job's late frames never reach m_drawn.
    m_pInbox = std::make_shared<CPreviewInbox>();
    m_pJob = MakeFrameJob(pFrames, std::make_unique<CPreviewSink>(pFrames, m_pInbox),
                          m_pool.ThreadCount(), &m_pool);
    m_pJob->Start();
    m_pCollectTimer->start();
}

// Cancelling only asks the job to stop. It is kept in m_retired, and the timer runs until Collect
// finds it finished.
void CAnimationPreview::Retire() {
    if (m_pJob) {
        m_pJob->Cancel();
        m_retired.push_back(std::move(m_pJob));
        m_pCollectTimer->start();
    }
    m_pInbox.reset();
    m_drawing.clear();
}

void CAnimationPreview::OnTick() {
    // The next frame once it is drawn: a slow frame holds the one shown rather than skip.
    const std::int64_t nNext = (m_nCurrent + 1) % m_nFrames;
    if (nNext == m_nCurrent || !m_drawn.contains(nNext)) {
        return;
    }
    m_nCurrent = nNext;
    // Collecting after the step drops the frame left behind and draws the one that has come into
    // reach.
    Collect();
    Announce();
}

void CAnimationPreview::Announce() {
    // A frame not drawn yet goes out as a null image, which the dialog shows as "Drawing...".
    emit FrameShown(m_nCurrent, Frame(m_nCurrent));
}
