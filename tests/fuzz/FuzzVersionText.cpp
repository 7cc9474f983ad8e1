// SPDX-License-Identifier: MIT
// Fuzz target: any bytes as the server's version text. Parsing never crashes, and every
// result agrees with a second, plainly written reading of the same rules: the three numbers,
// the link, the version as the dialog shows it, the trimmed link, and whether the link may
// be opened.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogcore/VersionText.h"

namespace {

bool IsCBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Leading blanks, a sign, decimal digits; the value held at the limits of an int, as the C
// library's conversion is; no digits gives 0.
int ReferenceNumber(const std::string& strField) {
    std::size_t i = 0;
    while (i < strField.size() && IsCBlank(strField[i])) {
        ++i;
    }
    bool bNegative = false;
    if (i < strField.size() && (strField[i] == '+' || strField[i] == '-')) {
        bNegative = strField[i] == '-';
        ++i;
    }
    long long nValue = 0;
    for (; i < strField.size() && strField[i] >= '0' && strField[i] <= '9'; ++i) {
        if (nValue <= LLONG_MAX / 100) {
            nValue = nValue * 10 + (strField[i] - '0');
        }
    }
    if (bNegative) {
        nValue = -nValue;
    }
    return nValue > INT_MAX ? INT_MAX : nValue < INT_MIN ? INT_MIN : int(nValue);
}

// Field nIndex (0 to 3) of the text up to its first zero byte; empty when missing.
std::string ReferenceField(const std::string& strText, int nIndex) {
    const std::string strC = strText.substr(0, strText.find('\0'));
    int nField = 0;
    std::string strField;
    for (char c : strC) {
        if (c == '|') {
            if (nField == nIndex) {
                return strField;
            }
            ++nField;
            strField.clear();
        } else {
            strField += c;
        }
    }
    return nField == nIndex ? strField : std::string();
}

std::string ReferenceVersion(DWORD dwMS, DWORD dwLS) {
    std::string strText = std::to_string(dwMS >> 16) + "." + std::to_string(dwMS & 0xFFFF);
    const unsigned nLetter = (96 + ((dwLS >> 16) & 0xFF)) & 0xFF;
    if ((dwLS >> 16) > 0 && nLetter != 0) {
        strText += char(nLetter);
    }
    return strText;
}

std::string ReferenceTrim(const std::string& strLink) {
    const std::size_t nFirst = strLink.find_first_not_of(" \t\r\n\v\f");
    if (nFirst == std::string::npos) {
        return {};
    }
    const std::size_t nLast = strLink.find_last_not_of(" \t\r\n\v\f");
    return strLink.substr(nFirst, nLast - nFirst + 1);
}

// A web address: http:// or https:// in any case, a host after it, and nothing but
// printable ASCII without blanks.
bool ReferenceOpenable(const std::string& strLink) {
    const std::string strAddress = ReferenceTrim(strLink);
    std::string strLower;
    for (char c : strAddress) {
        strLower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    std::size_t nHost = 0;
    if (strLower.rfind("http://", 0) == 0) {
        nHost = 7;
    } else if (strLower.rfind("https://", 0) == 0) {
        nHost = 8;
    } else {
        return false;
    }
    if (nHost >= strAddress.size() || strAddress[nHost] == '/') {
        return false;
    }
    for (char c : strAddress) {
        const auto uc = static_cast<unsigned char>(c);
        if (uc < 0x21 || uc > 0x7E) {
            return false;
        }
    }
    return true;
}

void Check(bool bHolds) {
    if (!bHolds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    const std::string strText(reinterpret_cast<const char*>(pData), nSize);
    const CVersionText version = ParseVersionText(strText);

    const DWORD dwFirst = DWORD(ReferenceNumber(ReferenceField(strText, 0))) & 0xFFFF;
    const DWORD dwSecond = DWORD(ReferenceNumber(ReferenceField(strText, 1))) & 0xFFFF;
    const DWORD dwThird = DWORD(ReferenceNumber(ReferenceField(strText, 2))) & 0xFFFF;
    Check(version.dwWebMS == (dwFirst << 16 | dwSecond));
    Check(version.dwWebLS == dwThird << 16);
    Check(version.strLink == ReferenceField(strText, 3));
    Check(LeadingNumber(strText) == ReferenceNumber(strText.substr(0, strText.find('\0'))));

    Check(FormatVersion(version.dwWebMS, version.dwWebLS) ==
          ReferenceVersion(version.dwWebMS, version.dwWebLS));

    const std::string strTrimmed = TrimLink(version.strLink);
    Check(strTrimmed == ReferenceTrim(version.strLink));
    Check(TrimLink(strTrimmed) == strTrimmed);
    Check(strTrimmed.empty() || (!IsCBlank(strTrimmed.front()) && !IsCBlank(strTrimmed.back())));
    Check(IsOpenableLink(version.strLink) == ReferenceOpenable(version.strLink));
    // The whole input as a link, too: the server's bytes reach the link test unparsed when
    // the text is one field long.
    Check(IsOpenableLink(strText) == ReferenceOpenable(strText));
    return 0;
}
