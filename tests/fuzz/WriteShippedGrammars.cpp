// SPDX-License-Identifier: MIT
// Writes each grammar Nimbrel ships into a folder, one file an entry, behind the byte the fuzz
// target takes for its level: the seeds of FuzzLSystem.
#include <cstdio>
#include <string>

#include "lsystem/ShippedGrammars.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: WriteShippedGrammars FOLDER\n");
        return 2;
    }
    for (const CShippedGrammar& grammar : ShippedGrammars()) {
        const std::string strPath = std::string(argv[1]) + "/" + grammar.pszName + ".l";
        std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
        if (pFile == nullptr) {
            return 1;
        }
        // Level 5: deep enough for every rule to be used, shallow enough to walk at once.
        const bool bWritten =
            std::fputc(5, pFile) != EOF && std::fputs(grammar.pszText, pFile) != EOF;
        if (std::fclose(pFile) != 0 || !bWritten) {
            return 1;
        }
    }
    return 0;
}
