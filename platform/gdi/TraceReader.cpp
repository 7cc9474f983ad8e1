// SPDX-License-Identifier: MIT
#include "platform/gdi/TraceReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/gdi/TraceParser.h"

namespace {

// A descriptor closed on every way out.
class CFileDescriptor {
public:
    explicit CFileDescriptor(int nFd)
        : m_nFd(nFd) {}
    ~CFileDescriptor() {
        if (m_nFd >= 0) {
            close(m_nFd);
        }
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    int Get() const { return m_nFd; }

private:
    int m_nFd;
};

std::string NotRegularText(mode_t nMode) {
    if (S_ISDIR(nMode)) {
        return "is a directory, not a trace";
    }
    if (S_ISFIFO(nMode)) {
        return "is a FIFO: only regular files are read as traces";
    }
    if (S_ISCHR(nMode) || S_ISBLK(nMode)) {
        return "is a device: only regular files are read as traces";
    }
    return "is not a regular file";
}

std::string TooLargeText() {
    return "the trace is larger than " + std::to_string(MaxTraceBytes) + " bytes";
}

// Opens a regular file of at most MaxTraceBytes; the error, naming the file, when it cannot.
std::string OpenTrace(const std::string& strPath, int* pFd) {
    struct stat info {};
    if (stat(strPath.c_str(), &info) != 0) {
        return "cannot open '" + strPath + "': " + std::strerror(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return strPath + ": " + NotRegularText(info.st_mode);
    }
    // Non-blocking, and checked again once open: the name may have been replaced meanwhile.
    *pFd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (*pFd < 0) {
        return "cannot open '" + strPath + "': " + std::strerror(errno);
    }
    if (fstat(*pFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return strPath + ": " + NotRegularText(info.st_mode);
    }
    if (std::uint64_t(info.st_size) > MaxTraceBytes) {
        return strPath + ": " + TooLargeText();
    }
    return {};
}

// Feeds the parser the lines of a file read in chunks. A line inside one chunk is parsed
// where it lies; only a line across chunks is gathered, in a string whose room is kept.
class CTraceFileReader {
public:
    CTraceFileReader(int nFd, CTraceParser* pParser)
        : m_nFd(nFd)
        , m_pParser(pParser) {}
    // The error, naming the file, or nothing when every line was parsed.
    std::string Read(const std::string& strPath);

private:
    // The error, or nothing; the file's name is the caller's to add.
    std::string AddChunk(std::string_view chunk);

    int m_nFd;
    CTraceParser* m_pParser;
    std::string m_strPending;
};

std::string CTraceFileReader::Read(const std::string& strPath) {
    std::vector<char> buffer(std::size_t(1) << 16);
    std::size_t nTotal = 0;
    for (;;) {
        const ssize_t nRead = read(m_nFd, buffer.data(), buffer.size());
        if (nRead < 0 && errno == EINTR) {
            continue;
        }
        if (nRead < 0) {
            return "cannot read '" + strPath + "': " + std::strerror(errno);
        }
        if (nRead == 0) {
            break;
        }
        nTotal += std::size_t(nRead);
        if (nTotal > MaxTraceBytes) {
            return strPath + ": " + TooLargeText();
        }
        if (std::string strError = AddChunk({buffer.data(), std::size_t(nRead)});
            !strError.empty()) {
            return strPath + ": " + strError;
        }
    }
    if (!m_strPending.empty() && !m_pParser->AddLine(m_strPending)) {
        return strPath + ": " + m_pParser->Error();
    }
    return {};
}

std::string CTraceFileReader::AddChunk(std::string_view chunk) {
    for (std::size_t nEnd; (nEnd = chunk.find('\n')) != std::string_view::npos;) {
        if (m_strPending.size() + nEnd > MaxTraceLine) {
            break;
        }
        std::string_view line = chunk.substr(0, nEnd);
        if (!m_strPending.empty()) {
            m_strPending.append(line);
            line = m_strPending;
        }
        if (!m_pParser->AddLine(line)) {
            return m_pParser->Error();
        }
        m_strPending.clear();
        chunk.remove_prefix(nEnd + 1);
    }
    if (m_strPending.size() + chunk.size() > MaxTraceLine) {
        return "line " + std::to_string(m_pParser->NextLine()) + " is longer than " +
               std::to_string(MaxTraceLine) + " bytes";
    }
    m_strPending.append(chunk);
    return {};
}

} // namespace

std::string StreamTrace(std::string_view text, CTraceSink* pSink) {
    return CTraceParser(pSink).Parse(text);
}

std::string StreamTraceFile(const std::string& strPath, CTraceSink* pSink) {
    int nFd = -1;
    std::string strError = OpenTrace(strPath, &nFd);
    const CFileDescriptor file(nFd);
    if (!strError.empty()) {
        return strError;
    }
    CTraceParser parser(pSink);
    strError = CTraceFileReader(file.Get(), &parser).Read(strPath);
    if (strError.empty()) {
        strError = parser.Finish();
        if (!strError.empty()) {
            strError = strPath + ": " + strError;
        }
    }
    return strError;
}
