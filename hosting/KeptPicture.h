// SPDX-License-Identifier: MIT
// A window's picture, kept between paints: it is drawn again only when what it shows changed
// (the view's record and rectangles, its curve, the size, the device pixel ratio, the shown
// part), so that uncovering or re-showing a window only copies it. A random picture keeps its
// draw until the user asks for a new one. The picture is drawn from copies of the view, in
// bands on the drawing threads, joined byte for byte into the picture one surface draws; the
// user-interface thread only starts the drawing and shows the picture once it is ready,
// showing the one before meanwhile (fitted to the new framing by its painter, when the picture
// was zoomed or moved). A newer picture stops an older one's drawing, which is never shown;
// the older one's bands end on their own, and the user-interface thread does not wait for them.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QSize>

#include "hosting/BandSplit.h"
#include "hosting/ZoomFraming.h"
#include "platform/ui/ViewHost.h"

class CBandDrawing;
class QPainter;
class QWidget;

class CKeptPicture {
public:
    // The picture of a view hosted in pWidget, which is repainted once a picture is ready.
    explicit CKeptPicture(QWidget* pWidget);
    // A drawing still running is stopped, and ended before this returns.
    ~CKeptPicture();
    CKeptPicture(const CKeptPicture&) = delete;
    CKeptPicture& operator=(const CKeptPicture&) = delete;

    // Whether the pictures are drawn while the user-interface thread goes on (the program), or
    // ready before Picture returns (the default: tests, which look at what a paint drew).
    static void SetDrawsInBackground(bool bInBackground);
    static bool DrawsInBackground();

    // The picture to show now for the view (the window colour without one) at the widget's
    // device pixels, marked with its ratio, the view's point ptOrigin on its top left pixel:
    // the kept one while a newer one is drawn; null before the first is ready.
    const QImage& Picture(CHostedView* pView, QPoint ptOrigin = {});
    // The same, noting how the picture is framed (its origin is framing.ptOrigin), so that the
    // picture shown while a newer one is drawn can be fitted to the newer framing.
    const QImage& Picture(CHostedView* pView, const CPictureFraming& framing);
    // How the picture Picture returned last is framed; none before the first, or when its
    // framing was not noted.
    std::optional<CPictureFraming> ShownFraming() const;
    // Whether the picture Picture returned last has this size in device pixels.
    bool ShowsSize(QSize size) const { return m_bKept && m_image.size() == size; }
    // The next picture is drawn anew, even if nothing it shows changed.
    void Forget() { m_bKept = false; }
    // Whether a newer picture than the one shown is being drawn (or about to be).
    bool IsDrawing() const { return m_pDrawing != nullptr || m_bStartPending; }
    // How many pictures were drawn and shown, to tell a copy from a draw.
    int DrawCount() const { return m_nDraws; }
    // The picture shown before the kept one, kept for the next to be drawn into, goes: a
    // hidden window needs none.
    void ReleaseSpareImage() { m_spare = QImage(); }

private:
    // What a picture shows: a copy of the view as it was drawn (null for the window colour,
    // and for a view that cannot be copied, which is then drawn at every paint).
    struct CShown {
        std::unique_ptr<CHostedView> pView;
        bool bView = false;
        QSize size;
        qreal dRatio = 0;
        QPoint ptOrigin;
        std::optional<CPictureFraming> framing;
    };

    static bool Shows(const CShown& shown, const CHostedView* pView, QSize size, qreal dRatio,
                      QPoint ptOrigin);
    // Draws on this thread what cannot be drawn from a copy.
    void DrawHere(CHostedView* pView, CShown shown);
    // Draws the picture: at once and waiting for it, or in the background, its bands started
    // after the paint under way (StartBands, unless a newer one is wanted by then).
    void Start(CShown shown);
    void StartBands(int nGeneration);
    // The drawing under way is no longer wanted: it is stopped and left to end on its own.
    void AbandonDrawing();
    // Stops every drawing and waits until each has ended.
    void StopDrawing();
    // On the user-interface thread once drawing nGeneration is ready: shows it.
    void OnDrawn(int nGeneration);
    // Makes drawing nGeneration, ready, the kept picture; false if it was stopped since.
    bool TakeDrawn(int nGeneration);

    QWidget* m_pWidget;
    // Receives the drawing threads' notices and the bands' start on the user-interface
    // thread; those still queued are dropped with it.
    QObject m_noticeTarget;
    QImage m_image;
    // The picture shown before m_image, which the next drawing draws into.
    QImage m_spare;
    CShown m_kept;
    bool m_bKept = false;
    std::shared_ptr<CBandDrawing> m_pDrawing;
    bool m_bStartPending = false;
    // Drawings stopped and not yet ended: their notices still reach the widget.
    std::vector<std::shared_ptr<CBandDrawing>> m_abandoned;
    // Where the next picture's bands are cut, from what the last one's took.
    CBandSplit m_bandSplit;
    CShown m_drawing;
    // Tells the drawing a ready notice is for from those stopped before it.
    int m_nGeneration = 0;
    int m_nDraws = 0;
};

// Paints the picture at the widget's top left and the window colour where it does not reach
// (a window grown while its new picture is drawn).
void DrawKeptPicture(QPainter& painter, const QImage& image, const QWidget& widget);
// Paints the picture moved by deviceTransform (device pixels of the picture to device pixels of
// the widget: a scale and a shift, each pixel taken from the nearest), and the window colour
// where it does not reach in rcWidget, the widget's rectangle.
void DrawFittedPicture(QPainter& painter, const QImage& image, const QTransform& deviceTransform,
                       const QRect& rcWidget);
