// SPDX-License-Identifier: MIT
// Files written whole or not at all. The data goes to a file without a name in the target's
// folder (O_TMPFILE) that is linked in once complete, or, where the file system cannot make
// one, to a short hidden name beside the target that the pending list below knows of; either
// way an interrupted or failed write leaves the previous file untouched and nothing beside it.
// The target is a regular file, a new name, or standard output (see OutputTarget.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "platform/fs/OutputTarget.h"

class CAtomicFile {
public:
    CAtomicFile() = default;
    // Discards whatever was written and not committed.
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Starts the file that becomes strPath at Commit, with the permissions nMode; empty on
    // success, else what went wrong, in one line.
    std::string Open(const std::string& strPath, mode_t nMode = 0644);
    // Writes to standard output instead: nothing to link, nothing to take back.
    void OpenStandardOutput();
    // Either of the two, as the resolved target says.
    std::string Open(const COutputTarget& target);
    bool IsOpen() const { return m_nFd >= 0; }

    // Buffered; false once any write has failed (Commit and WriteError then say why).
    bool Write(const void* pData, std::size_t nBytes);
    // Writes over bytes already written, nOffset bytes from the file's start (a size that a
    // format puts before the data it counts); false on standard output, which cannot go back.
    bool Overwrite(std::size_t nOffset, const void* pData, std::size_t nBytes);
    // The first write's failure, in one line; empty while every write succeeded.
    std::string WriteError() const;
    // Flushes, syncs the data, puts the file in place of the target and syncs its folder;
    // empty on success. On failure the target is as it was and no temporary remains.
    std::string Commit();
    // Drops the data and any temporary name; the target stays as it was.
    void Discard();

private:
    bool Flush();
    std::string Failure(const std::string& strWhat, int nError) const;
    std::string LinkIntoPlace();

    int m_nFd = -1;
    bool m_bStandardOutput = false;
    bool m_bUnnamed = false; // O_TMPFILE: nothing to remove on failure
    int m_nError = 0;        // the first write error
    std::string m_strPath;   // the target
    std::string m_strTemp;   // the hidden name while one exists
    std::vector<char> m_buffer;
};

// Writes a whole text file or nothing; empty on success, else what went wrong. The file gets
// the permissions nMode.
std::string WriteFileAtomically(const std::string& strPath, const std::string& strText,
                                mode_t nMode = 0644);
std::string WriteFileAtomically(const COutputTarget& target, const std::string& strText);

// Takes the file's data piece by piece; false once a write failed, after which the producer
// may stop.
using CFileSink = std::function<bool(std::string_view)>;
// Makes the file's data as it is written, so that it never stands whole in memory: hands
// every piece to the sink and answers empty, or what kept it from making the data.
using CFileProducer = std::function<std::string(const CFileSink&)>;
// Nothing replaces the target when a write failed or fnProduce failed; the answer is then
// the write's error, else fnProduce's.
std::string WriteFileAtomically(const COutputTarget& target, const CFileProducer& fnProduce);
std::string WriteFileAtomically(const std::string& strPath, const CFileProducer& fnProduce,
                                mode_t nMode = 0644);
