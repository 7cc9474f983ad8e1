// SPDX-License-Identifier: MIT
#include "hosting/PreviewWnd.h"

#include <QPaintEvent>
#include <QPainter>

#include "hosting/HostedViewImage.h"

// The picture is built with this widget so that a finished drawing repaints the preview; the view
// is attached before its initial update, which OnInitialUpdate runs once the window has its size.
CPreviewWnd::CPreviewWnd(std::unique_ptr<CHostedView> pView, QWidget* pParent)
    : QWidget(pParent)
    , m_pView(std::move(pView))
    , m_picture(this) {
    // Every pixel is painted from the image: no background fill beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_pView != nullptr) {
        m_pView->AttachHost(this);
    }
}

CPreviewWnd::~CPreviewWnd() {
    if (m_pView != nullptr) {
        // The view is detached while it still lives and then destroyed here, so it goes before
        // m_picture, whose destructor ends any drawing still running.
        m_pView->DetachHost();
        m_pView.reset();
    }
}

void CPreviewWnd::OnInitialUpdate() {
    if (m_pView != nullptr) {
        m_pView->OnInitialUpdate();
        // The view is sized at once, in the same device-pixel rectangle that resizeEvent gives it
        // later.
        m_pView->OnSize(GetWindowRectInClient());
    }
}

CRect CPreviewWnd::GetWindowRectInClient() const {
    // The view is sized in the widget's device pixels, the pixels the kept picture is drawn at.
    return DevicePixelRect(rect(), devicePixelRatioF());
}

void CPreviewWnd::Invalidate(bool /*bErase*/) {
    // Every paint erases the whole image first.
    update();
}

void CPreviewWnd::paintEvent(QPaintEvent* /*pEvent*/) {
    // An empty widget has nothing to paint, so no picture is asked for.
    if (width() <= 0 || height() <= 0) {
        return;
    }
    QPainter painter(this);
    // The result is the kept picture while a newer one is drawn, or null before the first;
    // DrawKeptPicture fills whatever it does not cover with the window colour.
    DrawKeptPicture(painter, m_picture.Picture(m_pView.get()), *this);
}

void CPreviewWnd::resizeEvent(QResizeEvent* pEvent) {
    QWidget::resizeEvent(pEvent);
    if (m_pView != nullptr) {
        m_pView->OnSize(GetWindowRectInClient());
    }
}

void CPreviewWnd::showEvent(QShowEvent* pEvent) {
    QWidget::showEvent(pEvent);
    if (m_pView != nullptr) {
        m_pView->OnShowWindow(true);
    }
}
