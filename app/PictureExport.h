// SPDX-License-Identifier: MIT
// Save: the visible curve's picture as the window shows it, to a PNG of the window's pixels
// or an SVG of the same drawing calls, written whole or not at all, each carrying the
// window's picture note (its recipe).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <QPoint>
#include <QSize>
#include <QString>

#include "platform/gdi/Recording.h"
#include "views/PictureDescription.h"

class QWidget;
class CMainFrame;
class CViewWindow;
struct CFractalInfo;

enum class EPictureFormat { Png, Svg };

// The save dialog: the chosen file, empty when cancelled. pSelectedFilter comes in with the
// proposed filter and goes out with the one chosen.
using CSaveFileChooser =
    std::function<QString(QWidget* pParent, const QString& strProposed, const QString& strFilters,
                          QString* pSelectedFilter)>;
// Installs the dialog the Save command asks (tests answer it without a window) and returns the
// one installed before; an empty one brings back the file dialog.
CSaveFileChooser SetSaveFileChooser(CSaveFileChooser chooser);
// The grammar's file chosen to save to (the installed chooser, or the file dialog),
// strProposed first; empty when cancelled.
QString ChooseFileToSaveGrammar(QWidget* pParent, const QString& strProposed,
                                const QString& strFilters);
// The file or folder an animation is exported to (the installed chooser, or the file dialog,
// which leaves the question before a file is replaced to the export), strProposed first and
// *pSelectedFilter in and out as the Save command's; empty when cancelled.
QString ChooseFileToExportAnimation(QWidget* pParent, const QString& strProposed,
                                    const QString& strFilters, QString* pSelectedFilter);
// The folder the file dialogs open in: the one a picture was last saved in while it still
// exists, else home.
QString ProposedFolder();

// Save as SVG records at most kPictureRecordingBytes (platform/gdi/Recording.h).
// Sets the limit in force (tests lower it) and returns the one before.
std::size_t SetPictureRecordingLimit(std::size_t nBytes);
// Why such a picture is refused, in the middle of a sentence.
inline constexpr const char* kPictureTooDetailed =
    "the picture has too many lines at this zoom (its drawing would take more than 256 MB)";

// The calls the window's view makes for the part of its picture the window shows, at device
// pixels (zoomed and panned as shown): only what can leave a pixel in the window is kept.
// A drawing beyond the limit gives an empty recording and sets *pbTooLarge; *pstrNote gets the
// note (the recipe) of the very drawing recorded.
CRecording RecordWindowPicture(CViewWindow& window, bool* pbTooLarge = nullptr,
                               std::string* pstrNote = nullptr);
// Writes the window's picture; empty on success, else what went wrong, in one line.
std::string SaveWindowPicture(CViewWindow& window, const std::string& strPath,
                              EPictureFormat format);
// The picture the window shows: its view's curve, record and layout (as zoomed), the shown
// size, the pan as the origin, the clock read now. None without a curve view.
std::optional<CPictureDescription> DescribeWindowPicture(const CViewWindow& window);
// The picture a view drew of what a window shows: size pixels with ptOrigin at the top left.
CPictureDescription DescribeShownPicture(const CNimbrelBaseView& drawn, QSize size,
                                         QPoint ptOrigin);
// The catalog's row of the curve the window shows; null without a curve view.
const CFractalInfo* FractalOf(const CViewWindow* pWindow);
// The name a file of the window's picture is proposed under, without its extension: the
// curve's ("koch").
const char* PictureName(const CViewWindow* pWindow);
// "<curve>.<strSuffix>" in the last folder used while it still exists, else in the home
// folder: the name Save and Export propose for the window's picture.
QString ProposedPicturePath(const CViewWindow* pWindow, const QString& strSuffix);
// strPath when no file or folder has that name, else the first free one of "<name>-2.<suffix>",
// "<name>-3.<suffix>" and so on beside it: a name that replaces nothing.
QString UnusedPath(const QString& strPath);
// A name from a dialog as the file system takes it (Qt's encoding of file names); empty with
// *pError set when Qt could not carry the name's bytes, so that writing would make a file of
// another name.
std::string ToFileName(const QString& strName, std::string* pError);

// The Save command on the picture of pWindow, the visible view's: proposes "<curve>.png" in
// the last folder used, asks, writes, and then logs the path in the frame's output pane, or
// shows what went wrong and what to do about it and offers the dialog again. Nothing without
// a window.
void OnSavePicture(CMainFrame& frame, CViewWindow* pWindow);
