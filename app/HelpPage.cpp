// SPDX-License-Identifier: MIT
#include "app/HelpPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

std::optional<std::string> FindHelpPage() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    // Two places relative to the program's folder, tried in order: beside it, then one folder up.
    for (const char* pszPlace : {"share/nimbrel/help.html", "../share/nimbrel/help.html"}) {
        const QFileInfo page(programDir.filePath(QString::fromLatin1(pszPlace)));
        if (page.isFile()) {
            // The canonical path resolves ".." before the path becomes a file: URL.
            return QUrl::fromLocalFile(page.canonicalFilePath()).toString().toStdString();
        }
    }
    return std::nullopt;
}
