// SPDX-License-Identifier: MIT
#include "platform/gdi/SvgMetadata.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// A picture's metadata must start within this many bytes of the file's start: every SVG the
// program writes has it in its first lines, and other tools keep it near the top. The rest of
// a file, however large, is never read.
constexpr std::size_t kHeadBytes = std::size_t(1) << 20;
constexpr std::string_view kOpen = "<metadata";
constexpr std::string_view kClose = "</metadata>";
// Markup and references take room beside the text: the raw content kept is at most this
// many times the bound.
constexpr std::size_t kMarkupFactor = 4;

struct CFileCloser {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
using CFile = std::unique_ptr<std::FILE, CFileCloser>;

CSvgMetadataRead Status(ESvgMetadataStatus status, std::string strDetail = {}) {
    return {status, {}, std::move(strDetail)};
}

void AppendUtf8(std::string& strOut, std::uint32_t nCode) {
    if (nCode < 0x80) {
        strOut += char(nCode);
    } else if (nCode < 0x800) {
        strOut += char(0xC0 | (nCode >> 6));
        strOut += char(0x80 | (nCode & 0x3F));
    } else if (nCode < 0x10000) {
        strOut += char(0xE0 | (nCode >> 12));
        strOut += char(0x80 | ((nCode >> 6) & 0x3F));
        strOut += char(0x80 | (nCode & 0x3F));
    } else {
        strOut += char(0xF0 | (nCode >> 18));
        strOut += char(0x80 | ((nCode >> 12) & 0x3F));
        strOut += char(0x80 | ((nCode >> 6) & 0x3F));
        strOut += char(0x80 | (nCode & 0x3F));
    }
}

// One reference after its '&', up to and without its ';'.
bool AppendReference(std::string& strOut, std::string_view name) {
    const struct {
        std::string_view name;
        char c;
    } entities[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& entity : entities) {
        if (name == entity.name) {
            strOut += entity.c;
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#') {
        return false;
    }
    const bool bHex = name[1] == 'x';
    const std::string_view digits = name.substr(bHex ? 2 : 1);
    std::uint32_t nCode = 0;
    const auto [pEnd, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), nCode, bHex ? 16 : 10);
    if (digits.empty() || error != std::errc() || pEnd != digits.data() + digits.size() ||
        nCode == 0 || nCode > 0x10FFFF || (nCode >= 0xD800 && nCode <= 0xDFFF)) {
        return false;
    }
    AppendUtf8(strOut, nCode);
    return true;
}

// The character data of an element's content: tags and comments left out, CDATA kept as
// it stands, references resolved. False when something does not end.
bool CharacterData(std::string_view content, std::string& strOut) {
    std::size_t i = 0;
    while (i < content.size()) {
        const char c = content[i];
        if (c == '&') {
            const std::size_t nEnd = content.find(';', i);
            if (nEnd == std::string_view::npos ||
                !AppendReference(strOut, content.substr(i + 1, nEnd - i - 1))) {
                return false;
            }
            i = nEnd + 1;
        } else if (content.compare(i, 9, "<![CDATA[") == 0) {
            const std::size_t nEnd = content.find("]]>", i);
            if (nEnd == std::string_view::npos) {
                return false;
            }
            strOut += content.substr(i + 9, nEnd - i - 9);
            i = nEnd + 3;
        } else if (content.compare(i, 4, "<!--") == 0) {
            const std::size_t nEnd = content.find("-->", i);
            if (nEnd == std::string_view::npos) {
                return false;
            }
            i = nEnd + 3;
        } else if (c == '<') {
            const std::size_t nEnd = content.find('>', i);
            if (nEnd == std::string_view::npos) {
                return false;
            }
            i = nEnd + 1;
        } else {
            strOut += c;
            ++i;
        }
    }
    return true;
}

// Whether the text starts as XML: '<' after an optional byte-order mark and white space.
bool StartsAsXml(std::string_view head) {
    if (head.substr(0, 3) == "\xEF\xBB\xBF") {
        head.remove_prefix(3);
    }
    const std::size_t nFirst = head.find_first_not_of(" \t\r\n");
    return nFirst != std::string_view::npos && head[nFirst] == '<';
}

// Whether an element starts at nAt: the name, then '>', '/' or white space.
bool IsOpenTag(std::string_view text, std::size_t nAt) {
    const std::size_t nAfter = nAt + kOpen.size();
    return nAfter < text.size() &&
           std::string_view(" \t\r\n>/").find(text[nAfter]) != std::string_view::npos;
}

} // namespace

CSvgMetadataRead ReadSvgMetadata(const std::string& strPath, std::size_t nMaxBytes) {
    const CFile pFile(std::fopen(strPath.c_str(), "rb"));
    if (pFile == nullptr) {
        return Status(ESvgMetadataStatus::Unreadable, std::strerror(errno));
    }
    // The head, and room for an element that starts at its end to end within its bound.
    const std::size_t nMaxContent = nMaxBytes * kMarkupFactor + kClose.size();
    std::string head(kHeadBytes + nMaxContent, '\0');
    head.resize(std::fread(head.data(), 1, head.size(), pFile.get()));
    if (std::ferror(pFile.get()) != 0) {
        return Status(ESvgMetadataStatus::Unreadable, std::strerror(errno));
    }
    // Whether the file ends within what was read.
    const bool bWhole = std::fgetc(pFile.get()) == EOF;
    if (!StartsAsXml(head)) {
        return Status(ESvgMetadataStatus::NotSvg);
    }
    // Every search starts where the last one ended: each byte is looked at a bounded number
    // of times, whatever the file holds.
    std::string strText;
    bool bSeenAny = false;
    std::size_t nPos = 0;
    for (;;) {
        const std::size_t nAt = head.find(kOpen, nPos);
        if (nAt == std::string::npos || nAt >= kHeadBytes) {
            break;
        }
        if (!IsOpenTag(head, nAt)) {
            nPos = nAt + 1; // "<metadataX": not the element
            continue;
        }
        const std::size_t nTagEnd = head.find('>', nAt);
        if (nTagEnd == std::string::npos) {
            return Status(ESvgMetadataStatus::Damaged, "its metadata element does not end");
        }
        bSeenAny = true;
        nPos = nTagEnd + 1;
        if (head[nTagEnd - 1] == '/') {
            continue;
        }
        const std::size_t nEnd = head.find(kClose, nPos);
        if (nEnd == std::string::npos) {
            if (!bWhole && head.size() - nPos >= nMaxContent) {
                return Status(ESvgMetadataStatus::TooLarge);
            }
            return Status(ESvgMetadataStatus::Damaged, "its metadata element does not end");
        }
        if (nEnd - nPos > nMaxBytes * kMarkupFactor) {
            return Status(ESvgMetadataStatus::TooLarge);
        }
        if (!CharacterData(std::string_view(head).substr(nPos, nEnd - nPos), strText)) {
            return Status(ESvgMetadataStatus::Damaged, "its metadata has markup that does not end");
        }
        if (strText.size() > nMaxBytes) {
            return Status(ESvgMetadataStatus::TooLarge);
        }
        strText += '\n';
        nPos = nEnd + kClose.size();
    }
    if (!bSeenAny) {
        return Status(ESvgMetadataStatus::Missing);
    }
    return {ESvgMetadataStatus::Found, std::move(strText), {}};
}
