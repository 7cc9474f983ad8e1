// SPDX-License-Identifier: MIT
#include "platform/gdi/SvgMetadata.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;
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
    // The text not yet passed: the tail of the last block, or an element being gathered.
    std::string pending;
    std::string strText;
    bool bInside = false;
    bool bSeenAny = false;
    bool bStarted = false;
    std::string block(kBlockBytes, '\0');
    for (;;) {
        const std::size_t nRead = std::fread(block.data(), 1, block.size(), pFile.get());
        if (nRead == 0 && std::ferror(pFile.get()) != 0) {
            return Status(ESvgMetadataStatus::Unreadable, std::strerror(errno));
        }
        pending.append(block, 0, nRead);
        if (!bStarted) {
            if (!StartsAsXml(pending)) {
                return Status(ESvgMetadataStatus::NotSvg);
            }
            bStarted = true;
        }
        for (;;) {
            if (!bInside) {
                const std::size_t nAt = pending.find(kOpen);
                if (nAt == std::string::npos || !IsOpenTag(pending, nAt)) {
                    if (nAt != std::string::npos && nAt + kOpen.size() < pending.size()) {
                        pending.erase(0, nAt + 1); // "<metadataX": not the element
                        continue;
                    }
                    // Keep what could be the start of the element's name.
                    pending.erase(0, pending.size() - std::min(pending.size(), kOpen.size()));
                    break;
                }
                const std::size_t nTagEnd = pending.find('>', nAt);
                if (nTagEnd == std::string::npos) {
                    pending.erase(0, nAt);
                    break;
                }
                bSeenAny = true;
                const bool bEmpty = pending[nTagEnd - 1] == '/';
                pending.erase(0, nTagEnd + 1);
                bInside = !bEmpty;
                continue;
            }
            const std::size_t nEnd = pending.find(kClose);
            if (nEnd == std::string::npos) {
                if (pending.size() > nMaxBytes * kMarkupFactor + kClose.size()) {
                    return Status(ESvgMetadataStatus::TooLarge);
                }
                break;
            }
            if (!CharacterData(std::string_view(pending).substr(0, nEnd), strText)) {
                return Status(ESvgMetadataStatus::Damaged,
                              "its metadata has markup that does not end");
            }
            if (strText.size() > nMaxBytes) {
                return Status(ESvgMetadataStatus::TooLarge);
            }
            strText += '\n';
            pending.erase(0, nEnd + kClose.size());
            bInside = false;
        }
        if (nRead == 0) {
            break;
        }
    }
    if (bInside) {
        return Status(ESvgMetadataStatus::Damaged, "its metadata element does not end");
    }
    if (!bSeenAny) {
        return Status(ESvgMetadataStatus::Missing);
    }
    return {ESvgMetadataStatus::Found, std::move(strText), {}};
}
