// SPDX-License-Identifier: MIT
// A curve of the main window at the most its ribbon allows, as a user who drags every slider
// to its end would have it: the tests of the deepest pictures start from it.
#pragma once

#include <string>

#include "app/MainFrame.h"
#include "app/RibbonLayout.h"
#include "fractals/FractalCatalog.h"
#include "views/NimbrelBaseView.h"

// Every slider of the curve's tab at its maximum, its command sent; the dragon, which has none,
// gets the longest folding code.
inline void SetRibbonMaximum(CMainFrame& frame, const CFractalInfo& info) {
    const CRibbonCategoryData& category =
        RibbonLayout().categories[std::size_t(1 + info.nPosition)];
    frame.ActivateCategory(category.pszName);
    for (const CRibbonPanelData& panel : category.panels) {
        for (const CRibbonElementData& element : panel.elements) {
            if (element.kind != ERibbonElementKind::Slider) {
                continue;
            }
            if (CRibbonSliderLink* pSlider = frame.GetRibbonBar()->FindSlider(element.nID)) {
                pSlider->SetPos(element.nMax, true);
                frame.RouteCommand(element.nID);
            }
        }
    }
    auto* pView = static_cast<CNimbrelBaseView*>(frame.GetViewWindow(info.nPosition)->GetView());
    if (pView->GetSettingsName() == std::string("HeighwayView")) {
        pView->m_strFoldCode = "1011001110001111";
        pView->m_nParam1 = int(pView->m_strFoldCode.size());
        pView->Invalidate();
    }
}
