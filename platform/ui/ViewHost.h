// SPDX-License-Identifier: MIT
// The contract between a view and the one thing that shows it: a main-window view window,
// a thumbnail, the command-line renderer, a dialog's preview. The host hands the view its
// events and says, when it takes the view, how the view's record meets the settings store
// and the ribbon; the view never guesses how it is used.
#pragma once

#include <memory>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiTypes.h"

// How a host uses the record of the view it shows.
struct CViewHosting {
    // The initial update loads the record from the settings store.
    bool bLoadsStore = false;
    // The record is written back to the store when the view ends.
    bool bKeepsInStore = false;
    // The view's ribbon helpers reach the main window's ribbon.
    bool bUsesRibbon = false;

    bool operator==(const CViewHosting&) const = default;
};

// A view of the main window: loaded at start, kept at the end, driving its ribbon tab.
inline constexpr CViewHosting kMainWindowHosting{true, true, true};
// A view drawn only for its picture (thumbnails, the renderer, a preview): the store and the
// ribbon are left alone.
inline constexpr CViewHosting kPictureHosting{false, false, false};
// A picture of the stored record that leaves the store and the ribbon alone.
inline constexpr CViewHosting kStoredPictureHosting{true, false, false};
// A view no host has taken, as its owner uses it directly: the store is left alone, and the
// ribbon helpers reach the main window's ribbon when there is one.
inline constexpr CViewHosting kUnhosted{false, false, true};

// The colour every host erases to before its view draws.
inline constexpr COLORREF kWindowColour = 0x00FFFFFF;

// The views' integer geometry is exact for pictures whose every coordinate lies within this
// many pixels of the origin: a host never lays a view out for a larger picture (a window
// zoomed that far, a tile, a strip).
inline constexpr int kExactPictureRange = 1 << 24;

// What a view sees of its host.
class CViewHost {
public:
    virtual ~CViewHost() = default;
    virtual CViewHosting GetHosting() const = 0;
    // The host's rectangle expressed in its own client coordinates: what the view's drawing
    // rectangles are computed from.
    virtual CRect GetWindowRectInClient() const = 0;
    // Asks for a repaint of the whole view, with the background erased when bErase.
    virtual void Invalidate(bool bErase) = 0;
    virtual void SetScrollSizes(int cx, int cy) = 0;
    // Puts what the host shows on the clipboard as an image.
    virtual void CopyToClipboard() = 0;
};

// What a host sees of its view. The host attaches itself first, forwards the initial
// update once, then paint, size and show as they come, and destroys the view when it ends.
class CHostedView {
public:
    virtual ~CHostedView() = default;
    virtual void AttachHost(CViewHost* pHost) = 0;
    // The host goes away before the view; the view keeps what the host said of its record.
    virtual void DetachHost() = 0;
    virtual void OnInitialUpdate() = 0;
    virtual void OnDraw(CDC* pDC) = 0;
    // The host's picture took a new size: rcPicture is its rectangle in the host's client
    // coordinates, the one GetWindowRectInClient gives.
    virtual void OnSize(const CRect& rcPicture) = 0;
    virtual void OnShowWindow(bool bShow) = 0;
    // Writes what the view keeps in the store when it changed since it was loaded or last
    // written; false when the store could not take it (to be tried again). A host that keeps
    // its view's record calls it a moment after the view asked for a repaint.
    virtual bool KeepChangedSettings() { return true; }

    // A view that draws this one's picture as it is now, for another thread to draw while this
    // one goes on changing: the same curve, record and rectangles, and the clock read once, so
    // that every copy of the copy draws the same random picture. Null for a view that cannot
    // be copied; its host draws it where it is.
    virtual std::unique_ptr<CHostedView> MakePictureCopy() const { return nullptr; }
    // Whether other, a copy made earlier, draws the picture this view would draw now (the
    // seed of a random picture aside).
    virtual bool SamePictureAs(const CHostedView& /*other*/) const { return false; }
    // A new picture of this view is about to be drawn from its copies, on other threads: what
    // the view tells of its picture it tells now, on the window's thread.
    virtual void OnPictureRequested() {}

    // The rectangle the drawing's geometry grows with when the host's picture grows (the
    // curve's own square, which may grow in steps), in the host's client coordinates: a
    // zooming host keeps the drawing's point under the pointer where it is by it. Empty when
    // the drawing grows with the whole picture.
    virtual CRect GetDrawingFrame() const { return {}; }
    // Whether the picture shows finer detail than the view's own record asks for, as deep as
    // its size resolves (a zoomed window's, when the user wants its detail to follow the
    // zoom). A host that never says so shows the record's detail.
    virtual void SetDetailFollowsSize(bool /*bFollows*/) {}
};

// The one way every host paints its view: the whole surface erased to the window colour,
// then the view's OnDraw.
inline void PaintHostedView(CHostedView& view, CDC& dc) {
    dc.Erase(kWindowColour);
    view.OnDraw(&dc);
}
