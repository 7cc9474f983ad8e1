// SPDX-License-Identifier: MIT
#include "platform/fs/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

std::string WriteFileAtomically(const std::string& strPath, const std::string& strText,
                                mode_t nMode) {
    return WriteFileAtomically(
        strPath,
        [&strText](const CFileSink& sink) {
            sink(strText);
            return std::string();
        },
        nMode);
}

std::string WriteFileAtomically(const std::string& strPath,
                                const std::function<std::string(const CFileSink&)>& fnProduce,
                                mode_t nMode) {
    std::string strTemp = strPath + ".XXXXXX";
    const int fd = mkstemp(strTemp.data());
    if (fd < 0) {
        return "cannot write " + strPath + ": " + std::strerror(errno);
    }
    std::string strWriteError;
    const auto sink = [fd, &strWriteError](std::string_view text) {
        std::size_t nDone = 0;
        while (strWriteError.empty() && nDone < text.size()) {
            const ssize_t n = write(fd, text.data() + nDone, text.size() - nDone);
            if (n < 0) {
                strWriteError = std::strerror(errno);
            } else {
                nDone += std::size_t(n);
            }
        }
        return strWriteError.empty();
    };
    std::string strProduceError;
    try {
        strProduceError = fnProduce(sink);
    } catch (const std::bad_alloc&) {
        strProduceError = "cannot write " + strPath + ": not enough memory";
    }
    if (!strWriteError.empty() || !strProduceError.empty()) {
        close(fd);
        unlink(strTemp.c_str());
        return strWriteError.empty() ? strProduceError
                                     : "cannot write " + strPath + ": " + strWriteError;
    }
    if (fchmod(fd, nMode) != 0 || close(fd) != 0 ||
        std::rename(strTemp.c_str(), strPath.c_str()) != 0) {
        const std::string strError = std::strerror(errno);
        unlink(strTemp.c_str());
        return "cannot write " + strPath + ": " + strError;
    }
    return {};
}
