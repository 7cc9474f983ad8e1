// SPDX-License-Identifier: MIT
// Fuzz target: any bytes as a file opened for its recipe, through the PNG, SVG and text
// paths. The first byte chooses a shape around the rest: as it is, after the start of an SVG
// metadata tag that never ends, or followed by a sparse gigabyte (a large file of which only
// the head may be read). Reading never crashes and stays bounded; a recipe it finds is one
// that reads back the same once written.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "explore/RecipeFile.h"

namespace {

// One file a process, made for every input and removed once it has been read.
const std::string& FuzzFile() {
    static const std::string strPath = "/tmp/nimbrel-fuzz-recipe-" + std::to_string(::getpid());
    return strPath;
}

bool WriteFuzzFile(const std::string& bytes, off_t nSparseTail) {
    const int nFd = ::open(FuzzFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (nFd < 0) {
        return false;
    }
    const bool bWritten = ::write(nFd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
                          ::ftruncate(nFd, off_t(bytes.size()) + nSparseTail) == 0;
    ::close(nFd);
    return bWritten;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    if (nSize == 0) {
        return 0;
    }
    const std::string rest(reinterpret_cast<const char*>(pData + 1), nSize - 1);
    std::string bytes = rest;
    off_t nSparseTail = 0;
    switch (pData[0] % 3) {
    case 1:
        bytes = "<svg><metadata " + rest;
        break;
    case 2:
        nSparseTail = off_t(1) << 30;
        break;
    default:
        break;
    }
    if (!WriteFuzzFile(bytes, nSparseTail)) {
        std::abort();
    }
    const CRecipeResult read = ReadRecipeFile(FuzzFile());
    ::unlink(FuzzFile().c_str());
    if (read.recipe) {
        const CRecipeResult again = ParseRecipe(FormatRecipe(*read.recipe));
        if (!again.recipe || !(*again.recipe == *read.recipe)) {
            std::abort();
        }
    } else if (read.strError.empty()) {
        std::abort();
    }
    return 0;
}
