// SPDX-License-Identifier: MIT
#include "app/RibbonRanges.h"

#include "app/ChangeNames.h"
#include "app/RibbonLayout.h"
#include "fractals/FractalCatalog.h"
#include "views/ParameterRecord.h"

namespace {

// Walks every category, panel and element in layout order and returns the first slider whose ID
// matches. An ID that is missing, or that belongs only to a non-slider element, gives nullptr, and
// the caller then leaves that member as it is.
const CRibbonElementData* FindSlider(const CRibbonLayoutData& layout, UINT nID) {
    for (const CRibbonCategoryData& category : layout.categories) {
        for (const CRibbonPanelData& panel : category.panels) {
            for (const CRibbonElementData& element : panel.elements) {
                if (element.kind == ERibbonElementKind::Slider && element.nID == nID) {
                    return &element;
                }
            }
        }
    }
    return nullptr;
}

} // namespace

std::vector<std::string> HoldToRibbonRanges(CPictureDescription& picture) {
    std::vector<std::string> changes;
    // The curve's own view knows which members its sliders show.
    const std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(picture.nCurve);
    // With no view for the curve, the record is left untouched and no lines are reported.
    if (pView == nullptr) {
        return changes;
    }
    // Loads the record into the view, so the members the bound sliders point to hold the picture's
    // values before they are compared.
    SetParameterRecord(*pView, picture.record);
    for (const CNimbrelBaseView::CBoundSlider& bound : pView->BoundSliders()) {
        const CRibbonElementData* pSlider = FindSlider(RibbonLayout(), bound.nSliderID);
        if (pSlider == nullptr) {
            continue;
        }
        // A reference into the view itself, through the pointer-to-member, so assigning it changes
        // what TakeParameterRecord reads back.
        int& nValue = (*pView).*bound.pMember;
        const int nHeld = HeldToSliderRange(nValue, pSlider->nMin, pSlider->nMax);
        if (nHeld == nValue) {
            continue;
        }
        // Built before nValue is overwritten, so the line quotes the value as it came in, beside
        // the one used.
        changes.push_back(NameOfChange(RibbonLayout(), bound.nSliderID, nullptr) + " " +
                          std::to_string(nValue) + " is beyond the slider's " +
                          std::to_string(pSlider->nMin) + " to " + std::to_string(pSlider->nMax) +
                          ": " + std::to_string(nHeld) + " is used, as if typed.");
        nValue = nHeld;
    }
    // Taken back even when nothing changed, so the record always comes out of the view.
    picture.record = TakeParameterRecord(*pView);
    return changes;
}
