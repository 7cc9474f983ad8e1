// SPDX-License-Identifier: MIT
// A window's picture, kept between paints: it is drawn again only when what it shows changed
// (the view's record and rectangles, its curve, the size, the device pixel ratio, the shown
// part), so that uncovering or re-showing a window only copies it. A random picture keeps its
// draw until the user asks for a new one. The picture is drawn from a copy of the view, in
// bands on every drawing thread, joined byte for byte into the picture one surface draws.
#pragma once

#include <memory>

#include <QImage>
#include <QPoint>

#include "platform/ui/core/ViewHost.h"

class QWidget;

class CKeptPicture {
public:
    CKeptPicture();
    ~CKeptPicture();
    CKeptPicture(const CKeptPicture&) = delete;
    CKeptPicture& operator=(const CKeptPicture&) = delete;

    // The view's picture, or the window colour without a view, at the widget's device pixels
    // and marked with its ratio, the view's point ptOrigin on its top left pixel.
    const QImage& Picture(CHostedView* pView, const QWidget& widget, QPoint ptOrigin = {});
    // The next picture is drawn anew, even if nothing it shows changed.
    void Forget() { m_bKept = false; }
    // How many times a picture was drawn, to tell a copy from a draw.
    int DrawCount() const { return m_nDraws; }

private:
    bool StillShows(const CHostedView* pView, QSize size, qreal dRatio, QPoint ptOrigin) const;
    void Draw(CHostedView* pView, QPoint ptOrigin);

    QImage m_image;
    // A copy of the view as it was drawn (null for a view that cannot be copied, which is
    // then drawn at every paint).
    std::unique_ptr<CHostedView> m_pDrawn;
    bool m_bDrewView = false;
    QPoint m_ptOrigin;
    bool m_bKept = false;
    int m_nDraws = 0;
};
