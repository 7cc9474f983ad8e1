// SPDX-License-Identifier: MIT
// A case of the benchmarks: a name and the picture it draws, as its curve's defaults changed
// the way nimbrel-render's options change them ("koch level=10 frame=6 grain=2").
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "explore/PictureEdits.h"
#include "fractals/FractalCatalog.h"
#include "views/NimbrelBaseView.h"

struct CPaintCase {
    const char* pszName;
    const char* pszPicture;
};

// The case's picture as a whole window of nWidth x nHeight, its clock fixed so that a random
// picture comes out the same every paint.
inline CPictureDescription CasePicture(const CPaintCase& c, int nWidth = 0, int nHeight = 0) {
    std::string strError;
    const std::optional<CPictureDescription> picture =
        DescribePicture(c.pszPicture, nWidth, nHeight, 1, &strError);
    if (!picture) {
        throw std::invalid_argument(std::string(c.pszName) + ": " + strError);
    }
    return *picture;
}

// The view of the case's picture, laid out for a window of nWidth x nHeight.
inline std::unique_ptr<CNimbrelBaseView> MakeCaseView(const CPaintCase& c, int nWidth = 0,
                                                      int nHeight = 0) {
    return MakePictureView(CasePicture(c, nWidth, nHeight));
}
