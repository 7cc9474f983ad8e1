// SPDX-License-Identifier: MIT
#include "animation/FrameDetail.h"

#include "animation/ZoomPath.h"
#include "fractals/FractalCatalog.h"

int FollowedDetail(const CPictureDescription& picture) {
    const std::optional<CFraming> framing = FramingOf(picture);
    // As the window: detail follows only a zoom, a window larger than the picture shown.
    if (!framing ||
        (framing->nLayoutWidth <= picture.nWidth && framing->nLayoutHeight <= picture.nHeight)) {
        return 0;
    }
    CPictureDescription asked = picture;
    asked.nDetailLevel = 0;
    const std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(asked);
    if (pView == nullptr) {
        return 0;
    }
    pView->SetDetailFollowsSize(true);
    return pView->DetailLevel();
}

bool DetailFollowsFraming(const CPictureDescription& picture) {
    return picture.nDetailLevel == FollowedDetail(picture);
}
