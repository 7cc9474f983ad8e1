// SPDX-License-Identifier: MIT
#include "lsystem/LSystemCount.h"

#include <algorithm>

// Puts a comma every three digits from the right. For example, 1234567 is written as "765,432,1"
// and then reversed to "1,234,567". Zero still gives "0", and the saturated count prints as "more
// than " before the digits of one less.
std::string FormatLSystemCount(CLSystemCount nCount) {
    const bool bSaturated = nCount == kSaturatedCount;
    if (bSaturated) {
        --nCount;
    }
    std::string strDigits;
    int nDigits = 0;
    do {
        if (nDigits > 0 && nDigits % 3 == 0) {
            strDigits += ',';
        }
        strDigits += char('0' + int(nCount % 10));
        nCount /= 10;
        ++nDigits;
    } while (nCount != 0);
    std::reverse(strDigits.begin(), strDigits.end());
    return bSaturated ? "more than " + strDigits : strDigits;
}
