// SPDX-License-Identifier: MIT
#include "lsystem/LSystemFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include <sys/stat.h>

// A regular file's whole text, or a one-sentence reason it has none. It checks the path with stat
// before opening it, so a directory, a device or a pipe is refused without being opened or read.
CLSystemText ReadLSystemText(const std::string& strPath) {
    struct stat status {};
    if (::stat(strPath.c_str(), &status) != 0) {
        return {std::nullopt, "'" + strPath + "' cannot be read."};
    }
    if (!S_ISREG(status.st_mode)) {
        return {std::nullopt, "'" + strPath + "' is not a file."};
    }
    // The deleter closes the file on every return below, the early error returns included.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> pFile(std::fopen(strPath.c_str(), "rb"),
                                                                &std::fclose);
    if (pFile == nullptr) {
        return {std::nullopt, "'" + strPath + "' cannot be read."};
    }
    // One byte more than the limit tells a file that is too long.
    std::string strText(kMaxLSystemFileBytes + 1, '\0');
    // One fread of at most limit plus one bytes. A shorter file stops at its end, so nRead is its
    // length; a longer one fills the buffer, and nRead is then limit plus one.
    const std::size_t nRead = std::fread(strText.data(), 1, strText.size(), pFile.get());
    if (std::ferror(pFile.get()) != 0) {
        return {std::nullopt, "'" + strPath + "' cannot be read."};
    }
    if (nRead > kMaxLSystemFileBytes) {
        return {std::nullopt, "'" + strPath + "' is longer than " +
                                  std::to_string(kMaxLSystemFileBytes / (1024 * 1024)) +
                                  " MiB; an L-system file is rarely a tenth of that."};
    }
    // Drops the zero bytes the buffer held beyond what was read.
    strText.resize(nRead);
    return {std::move(strText), {}};
}

const CLSystemError* FirstErrorOf(const CLSystemFile& file, const CLSystemEntry& entry) {
    const int nLast =
        entry.nLine + int(std::count(entry.strText.begin(), entry.strText.end(), '\n'));
    for (const CLSystemError& error : file.errors) {
        if (error.nLine >= entry.nLine && error.nLine <= nLast) {
            return &error;
        }
    }
    return nullptr;
}

CLSystemChoice ChooseLSystemEntry(const CLSystemFile& file, std::string_view name) {
    const CLSystemEntry* pFound = nullptr;
    for (const CLSystemEntry& entry : file.entries) {
        const bool bNamed =
            name.empty() || std::equal(entry.strName.begin(), entry.strName.end(), name.begin(),
                                       name.end(), [](char a, char b) {
                                           return std::tolower(static_cast<unsigned char>(a)) ==
                                                  std::tolower(static_cast<unsigned char>(b));
                                       });
        // Among the entries the name matches, the first is kept, unless it is invalid; then the
        // first valid one after it takes its place. An empty name thus gives the file's first
        // valid entry, or its first entry when none is valid.
        if (bNamed && (pFound == nullptr || (!pFound->bValid && entry.bValid))) {
            pFound = &entry;
        }
    }
    if (pFound == nullptr) {
        return {nullptr, name.empty() ? "It holds no entry."
                                      : "It holds no entry named '" + std::string(name) + "'."};
    }
    if (!pFound->bValid) {
        const CLSystemError* pError = FirstErrorOf(file, *pFound);
        return {nullptr,
                "The entry " + pFound->strName + " has an error" +
                    (pError == nullptr
                         ? std::string(".")
                         : " at line " + std::to_string(pError->nLine) + ", column " +
                               std::to_string(pError->nColumn) + ": " + pError->strMessage)};
    }
    return {pFound, {}};
}
