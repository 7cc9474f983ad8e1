// SPDX-License-Identifier: MIT
// The desktop clipboard as the views use it: a picture goes on it as an image, text as
// text, and Qt keeps serving it to other programs for as long as this one runs.
#pragma once

#include <QImage>
#include <QString>

// Replaces the clipboard's contents with an opaque copy of the picture and, when given, a
// text beside it (what pastes into a text field); a null picture leaves the clipboard as it
// is. Nothing is reported.
void CopyImageToClipboard(const QImage& image, const QString& text = {});

// Replaces the clipboard's contents with the text. Nothing is reported.
void CopyTextToClipboard(const QString& text);
