// SPDX-License-Identifier: MIT
// An animation as a video (MP4 with H.264, or WebM with VP9) made by an ffmpeg program run
// beside the renderer: the frames are fed to it raw on a pipe, in order, and it writes the
// file under a hidden name that becomes the target only when it ends well. ffmpeg is run,
// never linked (Debian builds its libraries under the GPL; this program is MIT): it is found
// on the PATH, or named by NIMBREL_FFMPEG. Its exit status and what it said on standard error
// are reported; the animation's text goes into the file's comment.
#pragma once

#include <sys/types.h>

#include <vector>

#include "encoders/FrameJob.h"
#include "platform/fs/OutputTarget.h"

enum class EVideoFormat { Mp4, Webm };

class CVideoSink : public CFrameSink {
public:
    CVideoSink(std::shared_ptr<const CFrameSequence> pFrames, EVideoFormat format);
    ~CVideoSink() override;

    // Starts ffmpeg writing the target's hidden name; empty on success.
    std::string Open(const COutputTarget& target);

    void SetSlots(int nSlots) override;
    std::string WriteStrip(int nSlot) override;
    std::string Finish() override;
    void Abandon() override;

    // What ffmpeg said on standard error, once it has ended.
    const std::string& FfmpegMessages() const { return m_strMessages; }

protected:
    std::string PrepareFrame(int nSlot, std::size_t nIndex, const std::uint32_t* pBits,
                             int nStridePixels) override;

private:
    // Closes the pipe and waits for ffmpeg; its exit status, or -1 when it ended on a signal.
    int EndFfmpeg();
    std::vector<std::string> Arguments(const std::string& strOutput) const;

    EVideoFormat m_format;
    std::string m_strTarget, m_strTemporary;
    int m_nTemporaryFd = -1;
    int m_nPipe = -1;     // ffmpeg's standard input
    int m_nMessages = -1; // its standard error, a file without a name
    pid_t m_nPid = -1;
    std::string m_strMessages;
    std::vector<std::vector<std::uint32_t>> m_slots;
};
