// SPDX-License-Identifier: MIT
// Print, Quick Print and Print Preview: the picture the window shows, drawn as vectors through
// the sink a PDF export draws with (pdf/PainterSink.h): the curve at the window's own pixels
// (zoomed and panned as shown), its strokes joined and ordered as for a pen, the background's
// bands as the window paints them, centred and scaled to fit the page with the aspect kept.
#pragma once

#include <functional>
#include <optional>

#include "views/PictureDescription.h"

class QPaintDevice;
class QPrintPreviewDialog;
class QPrinter;
class QRectF;
class QWidget;
class CMainFrame;
class CViewWindow;

// How the print dialog, the preview and every printer are handled; tests install their own
// so that no modal window opens and the pages go to a PDF file. An empty member keeps Qt's.
struct CPrintHooks {
    // The print dialog: true prints.
    std::function<bool(QPrinter& printer, QWidget* pParent)> fnPrintDialog;
    // Shows the preview dialog (by default, runs it).
    std::function<void(QPrintPreviewDialog& dialog)> fnPreview;
    // Called on every printer made, before the dialog or the printing.
    std::function<void(QPrinter& printer)> fnPrepare;
};
// Installs the hooks and returns the ones installed before.
CPrintHooks SetPrintHooks(CPrintHooks hooks);

// Draws the picture (DescribeWindowPicture's, at the window's device pixels) on the device,
// fitted in rcTarget (the device's coordinates); false when the device cannot be begun.
bool PaintPicture(const CPictureDescription& picture, QPaintDevice& device, const QRectF& rcTarget);
// One page holding the picture, fitted in the printable area; false when the printer cannot be
// opened.
bool PrintPicture(const CPictureDescription& picture, QPrinter& printer);

enum class EPrintCommand { Print, QuickPrint, Preview };
// The print commands on the picture of pWindow, the visible view's; nothing without a window.
// While the preview is open, Print and Quick Print close it and then print through the print
// dialog, and Print Preview closes it.
void OnPrintPicture(CMainFrame& frame, CViewWindow* pWindow, EPrintCommand command);
// Whether the print preview is open.
bool IsInPrintPreview();
