// SPDX-License-Identifier: MIT
#include "animation/Timeline.h"

#include <algorithm>

namespace {

// Without a wrap the last keyframe has no move.
bool Moves(const CAnimation& animation, std::size_t nKey) {
    return nKey + 1 < animation.keyframes.size() || animation.loop == ELoop::Wrap;
}

// The frames of the animation played forward once.
std::int64_t ForwardFrames(const CAnimation& animation) {
    const std::int64_t nMs = AnimationMs(animation);
    if (animation.loop == ELoop::Wrap) {
        return std::max<std::int64_t>(1, (nMs * animation.nFps + 999) / 1000);
    }
    return nMs * animation.nFps / 1000 + 1;
}

} // namespace

std::int64_t AnimationMs(const CAnimation& animation) {
    std::int64_t nMs = 0;
    for (std::size_t i = 0; i < animation.keyframes.size(); ++i) {
        nMs += animation.keyframes[i].nHoldMs;
        if (Moves(animation, i)) {
            nMs += animation.keyframes[i].nMoveMs;
        }
    }
    return nMs;
}

std::int64_t FrameCount(const CAnimation& animation) {
    const std::int64_t nForward = ForwardFrames(animation);
    if (animation.loop == ELoop::PingPong) {
        return nForward + std::max<std::int64_t>(0, nForward - 2);
    }
    return nForward;
}

CFramePlace PlaceOfFrame(const CAnimation& animation, std::int64_t nFrame) {
    const std::size_t nKeys = animation.keyframes.size();
    if (nKeys == 0) {
        return {};
    }
    const std::int64_t nForward = ForwardFrames(animation);
    if (animation.loop == ELoop::PingPong && nFrame >= nForward) {
        nFrame = 2 * nForward - 2 - nFrame;
    }
    // The frame's time is nFrame / fps seconds: compared as nFrame * 1000 against
    // milliseconds * fps, all in integers.
    const std::int64_t nTime = nFrame * 1000;
    const std::int64_t nFps = animation.nFps;
    std::int64_t nStart = 0;
    for (std::size_t i = 0; i < nKeys; ++i) {
        const CKeyframe& key = animation.keyframes[i];
        nStart += key.nHoldMs;
        if (nTime < nStart * nFps || !Moves(animation, i)) {
            return {i, i, 0};
        }
        const std::int64_t nEnd = nStart + key.nMoveMs;
        if (nTime < nEnd * nFps) {
            const double fT =
                double(nTime - nStart * nFps) / double(std::int64_t(key.nMoveMs) * nFps);
            return {i, (i + 1) % nKeys, fT};
        }
        nStart = nEnd;
    }
    // Past the end of a wrap: the first keyframe again.
    return {0, 0, 0};
}

double Eased(EEase ease, double fT) {
    fT = std::clamp(fT, 0.0, 1.0);
    switch (ease) {
    case EEase::Linear:
        return fT;
    case EEase::In:
        return fT * fT;
    case EEase::Out:
        return fT * (2 - fT);
    case EEase::InOut:
        // Smoothstep: level at both ends, in plain arithmetic that every machine rounds alike.
        return fT * fT * (3 - 2 * fT);
    }
    return fT;
}
