// SPDX-License-Identifier: MIT
#include "encoders/VideoSink.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fs/PendingTemporaries.h"

// The program's own environment, handed to posix_spawnp so that ffmpeg sees the same variables,
// PATH among them.
extern char** environ;

namespace {

// The most of ffmpeg's standard error a message quotes.
constexpr std::size_t kMessageBytes = 4096;

// The folder part of a path: "out/a.mp4" gives "out", "a.mp4" gives "." and "/a.mp4" gives "/".
// The temporary is made in this folder, so the rename in Finish moves it within the target's own
// folder.
std::string FolderOf(const std::string& strPath) {
    const std::size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? "." : nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

} // namespace

CVideoSink::CVideoSink(std::shared_ptr<const CFrameSequence> pFrames, EVideoFormat format)
    : CFrameSink(std::move(pFrames))
    , m_format(format) {}

// Once Finish has succeeded, every handle is -1 and the temporary's name is empty, so this Abandon
// does nothing. Otherwise it stops ffmpeg and deletes the partial file.
CVideoSink::~CVideoSink() {
    Abandon();
}

// Each frame reaches ffmpeg as width x height pixels of 4 bytes in bgr0 order, which is exactly
// what PrepareFrame packs and WriteStrip sends. For example, 641x480 at 25 fps reads 1230720 bytes
// per frame and is padded to 642x480.
std::vector<std::string> CVideoSink::Arguments(const std::string& strOutput) const {
    const CAnimation& animation = Frames().animation;
    std::vector<std::string> args = {
        "ffmpeg", "-hide_banner", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt", "bgr0",
        "-video_size", std::to_string(animation.nWidth) + "x" + std::to_string(animation.nHeight),
        "-framerate", std::to_string(animation.nFps), "-i", "pipe:0",
        // Players take 4:2:0, whose sides are even: an odd side gets a white row or column.
        "-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2:color=white", "-pix_fmt", "yuv420p"};
    if (m_format == EVideoFormat::Mp4) {
        args.insert(args.end(), {"-c:v", "libx264", "-preset", "medium", "-crf", "18", "-movflags",
                                 "+faststart", "-f", "mp4"});
    } else {
        args.insert(args.end(), {"-c:v", "libvpx-vp9", "-crf", "30", "-b:v", "0", "-row-mt", "1",
                                 "-deadline", "good", "-cpu-used", "4", "-f", "webm"});
    }
    // ffmpeg writes the temporary, not the target. "-y" lets it overwrite that name, which Open
    // has already created.
    args.insert(args.end(), {"-metadata", "comment=" + Frames().strText, "-y", strOutput});
    return args;
}

// Steps run in order: create the temporary, then the stderr file and the pipe, then spawn. Any
// failure calls Abandon, which undoes only the steps that have happened.
std::string CVideoSink::Open(const COutputTarget& target) {
    if (target.bStandardOutput) {
        return "a video cannot go to standard output here: give it a file name";
    }
    m_strTarget = target.strPath;
    m_strTemporary = FolderOf(target.strPath) + "/" + kTemporaryStem;
    m_nTemporaryFd = CreatePendingTemporary(m_strTemporary, O_CLOEXEC);
    // The video gets the target's permissions (an existing file's, or a new one's).
    if (m_nTemporaryFd < 0 || fchmod(m_nTemporaryFd, target.nMode) != 0) {
        // errno is saved before Abandon, because Abandon's close and unlink calls can change it.
        const std::string strError = std::strerror(errno);
        Abandon();
        return "cannot write " + target.strPath + ": " + strError;
    }
    int pipeFds[2];
    // ffmpeg's standard error is an in-memory file rather than a pipe. ffmpeg can write to it
    // without anyone reading, and it is read back after ffmpeg exits.
    m_nMessages = memfd_create("ffmpeg-stderr", MFD_CLOEXEC);
    // Both are close-on-exec, so ffmpeg holds only the dup2 copies, which lose that flag. If
    // ffmpeg inherited the pipe's write end, it would never see the end of its input.
    if (m_nMessages < 0 || pipe2(pipeFds, O_CLOEXEC) != 0) {
        const std::string strError = std::strerror(errno);
        Abandon();
        return "cannot start ffmpeg: " + strError;
    }
    // A write to an ffmpeg that has ended fails with EPIPE instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    // Standard output goes to /dev/null because the video goes to a file named in the arguments.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, m_nMessages, STDERR_FILENO);
    const std::vector<std::string> args = Arguments(m_strTemporary);
    // argv points into the strings of args, which must outlive the posix_spawnp call. Both are
    // locals that last until Open returns.
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    // An empty NIMBREL_FFMPEG counts as unset. A name without a slash is searched for on the PATH
    // by posix_spawnp.
    const char* pszProgram = std::getenv("NIMBREL_FFMPEG");
    if (pszProgram == nullptr || *pszProgram == '\0') {
        pszProgram = "ffmpeg";
    }
    // posix_spawnp returns its error number rather than setting errno, which is why nSpawned goes
    // to strerror.
    const int nSpawned = posix_spawnp(&m_nPid, pszProgram, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent never uses the read end, so it is closed whether or not the spawn worked. The
    // write end is kept so that Abandon closes it on failure.
    close(pipeFds[0]);
    m_nPipe = pipeFds[1];
    if (nSpawned != 0) {
        // After a failed spawn the pid is not a process, so it is cleared before Abandon can send
        // it a signal or wait for it.
        m_nPid = -1;
        Abandon();
        return std::string("cannot start ") + pszProgram + ": " + std::strerror(nSpawned) +
               " (MP4 and WebM are made by the program ffmpeg, Debian's package ffmpeg)";
    }
    return {};
}

void CVideoSink::SetSlots(int nSlots) {
    m_slots.resize(std::size_t(nSlots));
}

// Rows are copied without the stride's extra pixels, so the slot holds width x height packed
// pixels. For example, width 641 with a stride of 644 copies 2564 bytes per row and skips 3
// pixels. The buffer is resized to the same size every frame, so it is allocated only once.
std::string CVideoSink::PrepareFrame(int nSlot, std::size_t, const std::uint32_t* pBits,
                                     int nStridePixels) {
    const CAnimation& animation = Frames().animation;
    std::vector<std::uint32_t>& rows = m_slots[std::size_t(nSlot)];
    rows.resize(std::size_t(animation.nWidth) * std::size_t(animation.nHeight));
    for (int y = 0; y < animation.nHeight; ++y) {
        std::memcpy(rows.data() + std::size_t(y) * std::size_t(animation.nWidth),
                    pBits + std::size_t(y) * std::size_t(nStridePixels),
                    std::size_t(animation.nWidth) * 4);
    }
    return {};
}

// write may take only part of the data, so the loop advances by what was written. EINTR retries
// the same bytes.
std::string CVideoSink::WriteStrip(int nSlot) {
    const std::vector<std::uint32_t>& rows = m_slots[std::size_t(nSlot)];
    const char* pData = reinterpret_cast<const char*>(rows.data());
    std::size_t nLeft = rows.size() * 4;
    while (nLeft > 0) {
        const ssize_t nDone = write(m_nPipe, pData, nLeft);
        if (nDone < 0 && errno == EINTR) {
            continue;
        }
        // With SIGPIPE ignored, a write after ffmpeg has ended fails with EPIPE. EndFfmpeg closes
        // the pipe and collects the exit status and the stderr text for the message.
        if (nDone <= 0) {
            const int nStatus = EndFfmpeg();
            return "ffmpeg stopped taking frames (" +
                   (nStatus >= 0 ? "exit status " + std::to_string(nStatus)
                                 : std::string("ended by a signal")) +
                   ")" + (m_strMessages.empty() ? "" : ": " + m_strMessages);
        }
        pData += nDone;
        nLeft -= std::size_t(nDone);
    }
    return {};
}

// The pipe is closed first so that ffmpeg reaches end of input and can end before the wait. Each
// handle is reset to -1, so a second call only returns -1.
int CVideoSink::EndFfmpeg() {
    if (m_nPipe >= 0) {
        close(m_nPipe);
        m_nPipe = -1;
    }
    int nStatus = -1;
    if (m_nPid > 0) {
        int nRaw = 0;
        // The wait is retried when a signal interrupts it.
        while (waitpid(m_nPid, &nRaw, 0) < 0 && errno == EINTR) {
        }
        m_nPid = -1;
        nStatus = WIFEXITED(nRaw) ? WEXITSTATUS(nRaw) : -1;
    }
    if (m_nMessages >= 0) {
        std::string strText(kMessageBytes, '\0');
        // ffmpeg's writes moved the file offset it shares with this descriptor to the end, so the
        // text is read from offset 0 with pread. Only the first 4096 bytes are kept.
        const ssize_t nRead = pread(m_nMessages, strText.data(), strText.size(), 0);
        strText.resize(nRead > 0 ? std::size_t(nRead) : 0);
        // Trailing line breaks are dropped so the text can close a one-line message.
        while (!strText.empty() && (strText.back() == '\n' || strText.back() == '\r')) {
            strText.pop_back();
        }
        m_strMessages = strText;
        close(m_nMessages);
        m_nMessages = -1;
    }
    return nStatus;
}

// Only exit status 0 counts as success: a non-zero status and -1 (a signal) both fail and delete
// the temporary. ffmpeg has already ended, so Abandon's SIGTERM is skipped.
std::string CVideoSink::Finish() {
    const int nStatus = EndFfmpeg();
    if (nStatus != 0) {
        const std::string strError = "ffmpeg failed (" +
                                     (nStatus > 0 ? "exit status " + std::to_string(nStatus)
                                                  : std::string("ended by a signal")) +
                                     ")" + (m_strMessages.empty() ? "" : ": " + m_strMessages);
        Abandon();
        return strError;
    }
    // The rename replaces any existing target in one step, so a failed video never takes the
    // target's name.
    if (std::rename(m_strTemporary.c_str(), m_strTarget.c_str()) != 0) {
        const std::string strError = "cannot write " + m_strTarget + ": " + std::strerror(errno);
        Abandon();
        return strError;
    }
    // After the rename, the temporary's name is the finished video. It is cleared so that a later
    // Abandon, from the destructor, does not unlink the video.
    ForgetPendingTemporary(m_strTemporary);
    m_strTemporary.clear();
    close(m_nTemporaryFd);
    m_nTemporaryFd = -1;
    return {};
}

// SIGTERM, and then EndFfmpeg's wait, so no child is left behind. Abandon can run any number of
// times.
void CVideoSink::Abandon() {
    if (m_nPid > 0) {
        kill(m_nPid, SIGTERM);
    }
    EndFfmpeg();
    if (!m_strTemporary.empty()) {
        unlink(m_strTemporary.c_str());
        ForgetPendingTemporary(m_strTemporary);
        m_strTemporary.clear();
    }
    if (m_nTemporaryFd >= 0) {
        close(m_nTemporaryFd);
        m_nTemporaryFd = -1;
    }
}
