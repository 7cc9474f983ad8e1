// SPDX-License-Identifier: MIT
// Thumbnails drawn on the drawing threads, after the windows' pictures, each from a copy of
// its view, so that a window full of them opens without waiting for them: each one is handed
// over on the user-interface thread once it is ready, byte for byte the picture
// DrawThumbnail draws. When the pictures are not drawn in the background (the tests), each
// is drawn and handed over before Draw returns.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QImage>

#include "platform/ui/ViewHost.h"

class CBandDrawing;
class QObject;

class CThumbnailDrawings {
public:
    using COnDrawn = std::function<void(const QImage&)>;

    // The thumbnails are handed over through pReceiver's thread, and never once it is gone.
    explicit CThumbnailDrawings(QObject* pReceiver);
    // The thumbnails still drawing are stopped, and ended before this returns.
    ~CThumbnailDrawings();
    CThumbnailDrawings(const CThumbnailDrawings&) = delete;
    CThumbnailDrawings& operator=(const CThumbnailDrawings&) = delete;

    // Draws the thumbnail DrawThumbnail(view, cx, cy, dRatio) draws and hands it to onDrawn;
    // the view may go as soon as this returns.
    void Draw(CHostedView& view, int cx, int cy, qreal dRatio, COnDrawn onDrawn);
    // Whether a thumbnail has yet to be handed over.
    bool IsDrawing() const;

private:
    struct CPending {
        std::shared_ptr<CBandDrawing> pDrawing;
        COnDrawn onDrawn;
    };

    // On the user-interface thread once thumbnail nIndex is ready.
    void OnDrawn(std::size_t nIndex);

    QObject* m_pReceiver;
    std::vector<CPending> m_pending;
};
