// SPDX-License-Identifier: MIT
#include "platform/ui/KeptPicture.h"

#include <QWidget>

#include "platform/ui/BandDrawing.h"
#include "platform/ui/HostedViewImage.h"

CKeptPicture::CKeptPicture() = default;
CKeptPicture::~CKeptPicture() = default;

const QImage& CKeptPicture::Picture(CHostedView* pView, const QWidget& widget, QPoint ptOrigin) {
    const qreal dRatio = widget.devicePixelRatioF();
    const QSize size = DevicePixelSize(widget.size(), dRatio);
    // When nothing changed, the kept image is returned as it is and DrawCount does not rise.
    if (!StillShows(pView, size, dRatio, ptOrigin)) {
        if (m_image.size() != size) {
            m_image = MakeViewImage(size);
        }
        m_image.setDevicePixelRatio(dRatio);
        Draw(pView, ptOrigin);
    }
    return m_image;
}

bool CKeptPicture::StillShows(const CHostedView* pView, QSize size, qreal dRatio,
                              QPoint ptOrigin) const {
    // A change of size or ratio, or a Forget call, always means a redraw.
    if (!m_bKept || m_image.size() != size || m_image.devicePixelRatio() != dRatio) {
        return false;
    }
    if (pView == nullptr) {
        // The window-colour picture still holds only if no view was drawn last time.
        return !m_bDrewView;
    }
    // Compares against the copy made at the last draw; with no copy this is false, so such a view
    // is drawn at every paint.
    return m_bDrewView && m_pDrawn != nullptr && ptOrigin == m_ptOrigin &&
           pView->SamePictureAs(*m_pDrawn);
}

void CKeptPicture::Draw(CHostedView* pView, QPoint ptOrigin) {
    ++m_nDraws;
    m_bDrewView = pView != nullptr;
    m_ptOrigin = ptOrigin;
    // An empty (null) image is never marked as kept, so the next paint draws again.
    m_bKept = !m_image.isNull();
    m_pDrawn = pView != nullptr ? pView->MakePictureCopy() : nullptr;
    if (pView == nullptr) {
        m_image.fill(
            QColor(GetRValue(kWindowColour), GetGValue(kWindowColour), GetBValue(kWindowColour)));
        return;
    }
    CDrawingThreads& threads = CDrawingThreads::Shared();
    // Falls back to painting on this thread when there is no copy or when the banded draw answers
    // false.
    if (m_pDrawn == nullptr ||
        !DrawInBands(threads, *m_pDrawn, m_image, ptOrigin,
                     CBandDrawing::BandCount(m_image.height(), threads.ThreadCount()))) {
        PaintHostedViewImage(*pView, m_image, ptOrigin);
    }
}
