// SPDX-License-Identifier: MIT
// The scrolling window that hosts one view: it paints the view through the raster surface
// into an image and puts the image on the screen, forwards resize and show to the view, and
// destroys the view with itself (the view keeps its settings then, when the hosting says so).
// The picture is drawn at device pixels, and can be zoomed by any factor and panned: a zoomed
// picture is the one the view draws for a window that many times larger, of which the window
// shows a part, up to the factor that keeps that picture within the views' exact range.
// Zooming changes nothing in the view's record; where the detail follows the zoom, the view
// draws as deep as the larger picture resolves.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QImage>
#include <QPoint>
#include <QScrollArea>
#include <QTimer>

#include "hosting/ZoomFraming.h"
#include "platform/ui/ViewHost.h"

class CViewCanvas;

class CViewWindow : public QScrollArea, public CViewHost {
    Q_OBJECT

public:
    // A wheel notch (and the + and - keys) zooms by this factor; Ctrl with the wheel (and the *
    // and / keys) by the finer one. A high-resolution wheel zooms by its part of a notch.
    static constexpr double kZoomStep = 1.25;
    static constexpr double kFineZoomStep = 1.05;
    // A view that keeps its record writes it this long after the last change, so that a
    // slider drag is one write and a crash soon after loses nothing; a store another
    // program holds is tried again after kKeepRetryMs.
    static constexpr int kKeepDelayMs = 500;
    static constexpr int kKeepRetryMs = 2000;

    CViewWindow(std::unique_ptr<CHostedView> pView, CViewHosting hosting,
                QWidget* pParent = nullptr);
    ~CViewWindow() override;

    CHostedView* GetView() const { return m_pView.get(); }
    // The widget the picture is painted on, inside the scrolled area.
    QWidget* GetCanvas() const;
    // The view's initial update, once its window exists.
    void OnInitialUpdate();
    // The picture as the window paints it, erased then drawn by the view, into an image of
    // this many pixels from the shown part's top left.
    QImage RenderImage(QSize size) const;
    // What the window shows now: the shown part of the picture at device pixels, marked with
    // the screen's ratio.
    QImage ShownImage() const;
    // The size of what the window shows, in device pixels.
    QSize ShownSize() const;

    // The factor, from 1 to MaxZoom.
    double GetZoom() const { return m_dZoom; }
    // The largest factor for the window's size: the zoomed picture's every coordinate within
    // kExactPictureRange.
    double MaxZoom() const;
    bool IsAtMaxZoom() const { return m_dZoom >= MaxZoom(); }
    // The shown part's top left in the zoomed picture, in device pixels.
    QPoint GetPan() const { return m_ptPan; }
    // Zooms to dZoom (held within 1 and MaxZoom), keeping the drawing's point under ptAnchor
    // (canvas coordinates) where it is, as far as the picture's edges allow.
    void ZoomTo(double dZoom, QPointF ptAnchor);
    // Multiplies the zoom by dFactor around ptAnchor.
    void ZoomBy(double dFactor, QPointF ptAnchor) { ZoomTo(m_dZoom * dFactor, ptAnchor); }
    // Zooms so that the rectangle (canvas coordinates) fills the window as far as its shape
    // allows, its middle in the window's middle.
    void ZoomToRect(const QRectF& rcCanvas);
    // Moves the picture by delta (canvas coordinates), as far as its edges allow.
    void PanBy(QPoint delta);
    // Back to the whole picture.
    void Fit();
    // Whether a zoomed picture shows the deepest detail its size resolves rather than the
    // record's level enlarged; off until the owner says (the program keeps the user's choice).
    void SetDetailFollowsZoom(bool bFollows);
    bool DetailFollowsZoom() const { return m_bDetailFollowsZoom; }
    // How the picture is framed now: the view's drawing frame, the zoomed picture and the pan.
    CPictureFraming Framing() const;
    // Has the view compute its drawing for the window as it is now (size, zoom, screen) when
    // one of them changed since it last did.
    void SizeViewIfChanged();
    // The picture is kept between paints, drawn again only when what it shows changed; this
    // draws it anew all the same, so that a random picture shows a new draw.
    void Redraw();
    // How many pictures the window has drawn and shown (the benchmarks tell a new one by it).
    int ShownPictures() const;

    // The text that travels with the window's picture (its recipe): beside the image on the
    // clipboard, and in the files it is saved to. The owner gives the function, which is handed
    // the view that drew the picture (a copy, its clock fixed), the picture's size and the
    // drawing's point on its top left. UTF-8; empty without one.
    using CPictureNote =
        std::function<std::string(const CHostedView& drawn, QSize size, QPoint ptOrigin)>;
    void SetPictureNote(CPictureNote note) { m_note = std::move(note); }
    // A view that draws what the window shows now, for a picture and its note to come from the
    // same drawing: a copy of the view, or the view itself when it cannot be copied.
    struct CShownDrawing {
        std::unique_ptr<CHostedView> pCopy;
        CHostedView* pView = nullptr; // pCopy, or the window's own view; null without one
    };
    CShownDrawing ShownDrawing() const;
    // What the window shows now and its note, both from one drawing.
    struct CNotedPicture {
        QImage image;
        std::string strNote;
    };
    CNotedPicture ShownPicture() const;
    // The note of a picture the drawing's view drew of what the window shows.
    std::string NoteOf(const CHostedView& drawn) const;
    // The note of what the window shows now.
    std::string PictureNote() const;

    CViewHosting GetHosting() const override { return m_hosting; }
    // The window in device pixels, times the zoom.
    CRect GetWindowRectInClient() const override;
    void Invalidate(bool bErase) override;
    void SetScrollSizes(int cx, int cy) override;
    void CopyToClipboard() override;

signals:
    void ZoomChanged(double dZoom);
    // The view asked for a repaint: its record (and the level it draws) may have changed.
    void PictureInvalidated();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    void Render(QImage& image, CHostedView* pView) const;
    // Has the view write its record if it changed; a locked store is tried again later.
    void KeepChangedSettings();
    // Sets the zoom and has the view draw for it; the pan stays where it was until SetPan.
    void SetZoom(double dZoom);
    // Sets the pan (in device pixels of the zoomed picture, held inside it) and repaints when
    // the shown part or the zoom changed.
    void SetPan(QPointF ptPan, bool bZoomChanged);
    // The drawing's point at a device pixel of the window as a part of the drawing's frame, and
    // back: what stays in place while the zoom changes.
    QPointF PartOfFrameAt(QPointF ptDevice) const;
    QPointF PointOfFrame(QPointF ptPart) const;
    qreal DeviceRatio() const;
    // The window's rectangle in device pixels, unzoomed.
    CRect UnzoomedRect() const;
    // Has the view compute its drawing for the window as it is now (size, zoom, screen).
    void SizeView();

    CViewHosting m_hosting;
    std::unique_ptr<CHostedView> m_pView;
    CViewCanvas* m_pCanvas;
    double m_dZoom = 1.0;
    bool m_bDetailFollowsZoom = false;
    // The pan as the zoom computed it, and rounded to the pixel: a zoom starts from the first,
    // so that rounding never adds up over many steps.
    QPointF m_ptPanExact;
    QPoint m_ptPan;
    CRect m_rcSized; // what the view last computed its drawing for
    QTimer m_keepTimer;
    CPictureNote m_note;
};
