// SPDX-License-Identifier: MIT
// An animation played in a dialog: its frames drawn ahead of the one shown by the frame job on
// the drawing pool (the very frames an export writes), kept within a budget of memory, and
// shown at the animation's rate. The user-interface thread only takes the drawn frames: it
// never draws, and never waits for a frame being drawn.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <QImage>
#include <QObject>

#include "animation/Animation.h"

class QTimer;
class CDrawingPool;
class CStripExportJob;
struct CPreviewInbox;

class CAnimationPreview : public QObject {
    Q_OBJECT

public:
    // The frames are drawn on pPool (the program's pool when none is given).
    explicit CAnimationPreview(QObject* pParent, CDrawingPool* pPool = nullptr);
    // Cancels the frames being drawn, waiting at most for those the pool's threads draw now.
    ~CAnimationPreview() override;

    // Drops every frame drawn of the animation before and shows frame nFrame of this one (its
    // last frame when it has fewer), playing on if it played.
    void SetAnimation(const CAnimation& animation, std::int64_t nFrame = 0);
    const CAnimation& Animation() const { return m_animation; }
    std::int64_t FrameCount() const { return m_nFrames; }
    std::int64_t CurrentFrame() const { return m_nCurrent; }
    // Shows frame nFrame as soon as it is drawn; playing goes on from there.
    void ShowFrame(std::int64_t nFrame);
    void Play();
    void Pause();
    bool IsPlaying() const { return m_bPlaying; }
    // Frame nFrame as drawn, null while it is not (or no longer) kept.
    QImage Frame(std::int64_t nFrame) const;
    // The most bytes of frames kept at once (tests lower it).
    void SetBudget(std::size_t nBytes) { m_nBudget = nBytes; }

signals:
    // The frame shown changed, or was drawn: its image, null while it is being drawn.
    void FrameShown(std::int64_t nFrame, const QImage& image);

private:
    // The frames to keep: the shown one and those after it (round to the first), as many as the
    // budget holds.
    std::vector<std::int64_t> FramesAhead() const;
    // Takes the frames the job drew, drops those no longer ahead, and starts a job for the
    // frames ahead not yet drawn once the last one has ended.
    void Collect();
    void DrawAhead();
    // Cancels the job; its threads end after their frame, without anyone waiting for them.
    void Retire();
    void OnTick();
    void Announce();

    CDrawingPool& m_pool;
    CAnimation m_animation;
    std::int64_t m_nFrames = 1;
    std::int64_t m_nCurrent = 0;
    bool m_bPlaying = false;
    std::size_t m_nBudget = std::size_t(256) << 20;
    std::map<std::int64_t, QImage> m_drawn;
    // The job drawing frames now, what it hands over, and the frames it draws.
    std::unique_ptr<CStripExportJob> m_pJob;
    std::shared_ptr<CPreviewInbox> m_pInbox;
    std::vector<std::int64_t> m_drawing;
    // Cancelled jobs whose threads have not ended yet.
    std::vector<std::unique_ptr<CStripExportJob>> m_retired;
    QTimer* m_pPlayTimer;
    QTimer* m_pCollectTimer;
};
