// SPDX-License-Identifier: MIT
// The painters of a view's picture: each thread draws its own copy of the view, the same
// curve with the same record, drawing rectangles and clock, so that every strip is a crop of
// one and the same picture (a random picture included: one seed for all its strips).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "picture/StripPainter.h"
#include "views/NimbrelBaseView.h"

// Makes an unhosted view of the prototype's curve (FractalCatalog's pfnCreate).
using CViewFactory = std::unique_ptr<CNimbrelBaseView> (*)();

// Copies the record (the members the settings string keeps, and the fold code) from one view
// into another of the same curve.
void CopyRecord(const CNimbrelBaseView& from, CNimbrelBaseView& to);

// nCount painters drawing the prototype's picture as laid out now (its window rectangle,
// background and drawing square), with random pictures seeded from nSeed. The prototype may
// go away once they are made.
std::vector<std::unique_ptr<CStripPainter>> MakeViewPainters(const CNimbrelBaseView& prototype,
                                                             CViewFactory pfnCreate,
                                                             std::int64_t nSeed, int nCount);
