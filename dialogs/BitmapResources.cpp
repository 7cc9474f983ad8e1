// SPDX-License-Identifier: MIT
#include "dialogs/BitmapResources.h"

#include "qtplatform/Text.h"

// Resolves a name to its Qt resource under ":/bitmaps/"; an empty name yields a null image.
QImage LoadBitmapResource(const std::string& strName) {
    if (strName.empty()) {
        return {};
    }
    return QImage(QStringLiteral(":/bitmaps/") + FromAnsi(strName));
}
