// SPDX-License-Identifier: MIT
#include "tools/render/JoinRender.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "explore/Recipe.h"
#include "explore/RecipeFile.h"
#include "picture/PngFileSink.h"
#include "picture/StripPlan.h"
#include "platform/gdi/PngRowReader.h"
#include "views/NimbrelBaseView.h"

namespace {

int Fail(const std::string& strMessage) {
    std::fprintf(stderr, "nimbrel-render: %s\n", strMessage.c_str());
    return 2;
}

struct CTile {
    std::string strPath;
    CPictureDescription picture;
};

// What all tiles of one picture share: the picture with its size, origin and layout window
// set aside, its drawing rectangles given as they are drawn.
CPictureDescription Shared(CPictureDescription picture) {
    if (!picture.rcDraw) {
        CRect rcBackground, rcDraw;
        CNimbrelBaseView::LayOutDrawing(picture.rcLayout, rcBackground, rcDraw);
        picture.rcBackground = picture.rcBackground.value_or(rcBackground);
        picture.rcDraw = rcDraw;
    }
    picture.rcLayout = CRect{};
    picture.nWidth = picture.nHeight = 0;
    picture.ptOrigin = CPoint{};
    return picture;
}

CRect PartOf(const CPictureDescription& picture) {
    return CRect{picture.ptOrigin.x, picture.ptOrigin.y, picture.ptOrigin.x + picture.nWidth,
                 picture.ptOrigin.y + picture.nHeight};
}

// The tiles, read and checked against each other; the whole part they cover, or why not.
std::string ReadTiles(const std::vector<std::string>& paths, std::vector<CTile>& tiles,
                      CRect& rcWhole) {
    for (const std::string& strPath : paths) {
        const CRecipeResult read = ReadRecipeFile(strPath);
        if (!read.recipe || !read.recipe->picture.HasPicture()) {
            std::string strWhy = read.recipe ? "it names no size" : read.strError;
            std::replace(strWhy.begin(), strWhy.end(), '\n', ' ');
            return "the tile '" + strPath + "' carries no picture's recipe: " + strWhy;
        }
        tiles.push_back({strPath, read.recipe->picture});
    }
    const CPictureDescription shared = Shared(tiles.front().picture);
    rcWhole = PartOf(tiles.front().picture);
    std::int64_t nArea = 0;
    for (const CTile& tile : tiles) {
        if (Shared(tile.picture) != shared) {
            return "the tile '" + tile.strPath + "' is of another picture than '" +
                   tiles.front().strPath + "' (their recipes differ in more than the part)";
        }
        const CRect rc = PartOf(tile.picture);
        rcWhole = CRect{std::min(rcWhole.left, rc.left), std::min(rcWhole.top, rc.top),
                        std::max(rcWhole.right, rc.right), std::max(rcWhole.bottom, rc.bottom)};
        nArea += std::int64_t(rc.Width()) * rc.Height();
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        for (std::size_t j = i + 1; j < tiles.size(); ++j) {
            const CRect a = PartOf(tiles[i].picture), b = PartOf(tiles[j].picture);
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
                return "the tiles '" + tiles[i].strPath + "' and '" + tiles[j].strPath +
                       "' overlap";
            }
        }
    }
    if (nArea != std::int64_t(rcWhole.Width()) * rcWhole.Height()) {
        return "the tiles do not cover the picture: a tile of it is missing";
    }
    if (rcWhole.Width() > kMaxStreamSide || rcWhole.Height() > kMaxStreamSide) {
        return "the joined picture would be larger than 131072 pixels a side";
    }
    return {};
}

// The tiles of one row of tiles, left to right, opened; every row of them as tall as they.
std::string OpenRow(const std::vector<const CTile*>& row,
                    std::vector<std::unique_ptr<CPngRowReader>>& readers) {
    readers.clear();
    for (const CTile* pTile : row) {
        auto pReader = std::make_unique<CPngRowReader>();
        if (std::string strError = pReader->Open(pTile->strPath); !strError.empty()) {
            return strError;
        }
        if (pReader->Width() != pTile->picture.nWidth ||
            pReader->Height() != pTile->picture.nHeight) {
            return "the tile '" + pTile->strPath + "' is not the size its recipe gives";
        }
        if (pTile->picture.nHeight != row.front()->picture.nHeight) {
            return "the tiles beside '" + row.front()->strPath + "' are not all as tall as it";
        }
        readers.push_back(std::move(pReader));
    }
    return {};
}

} // namespace

int JoinTiles(const CRenderOptions& options) {
    std::vector<CTile> tiles;
    CRect rcWhole;
    if (std::string strError = ReadTiles(options.tilePaths, tiles, rcWhole); !strError.empty()) {
        return Fail(strError);
    }
    // The rows of tiles, top to bottom, each left to right.
    std::map<int, std::vector<const CTile*>> rows;
    for (const CTile& tile : tiles) {
        rows[tile.picture.ptOrigin.y].push_back(&tile);
    }
    for (auto& [nTop, row] : rows) {
        std::sort(row.begin(), row.end(), [](const CTile* a, const CTile* b) {
            return a->picture.ptOrigin.x < b->picture.ptOrigin.x;
        });
    }
    CPictureDescription whole = tiles.front().picture;
    whole.nWidth = rcWhole.Width();
    whole.nHeight = rcWhole.Height();
    whole.ptOrigin = CPoint{rcWhole.left, rcWhole.top};
    const COutputTarget target = ResolveOutputTarget(options.strPngPath);
    if (!target.strError.empty()) {
        return Fail(target.strError);
    }
    // Written in the strips the whole picture's drawing would be, so that the file is its.
    CPngFileSink sink;
    const CPngText recipe{kRecipeKeyword, PictureRecipeText(whole)};
    if (std::string strError =
            sink.Open(target, whole.nWidth, whole.nHeight, kPictureCompression, {&recipe, 1});
        !strError.empty()) {
        return Fail(strError);
    }
    const CStripPlan plan = CStripPlan::For(whole.nWidth, whole.nHeight, 1);
    const std::size_t nWidth = std::size_t(whole.nWidth);
    std::vector<std::uint32_t> strip(nWidth * std::size_t(plan.nStripRows + 1));
    std::vector<std::unique_ptr<CPngRowReader>> readers;
    auto row = rows.begin();
    int nRowEnd = rcWhole.top;
    std::string strError;
    for (int y = 0; y < whole.nHeight && strError.empty(); y += plan.nStripRows) {
        const int nRows = std::min(plan.nStripRows, whole.nHeight - y);
        // The strip's rows after the row above it, kept from the strip before.
        if (y > 0) {
            std::copy_n(strip.begin() + std::ptrdiff_t(nWidth) * plan.nStripRows, nWidth,
                        strip.begin());
        }
        for (int i = 0; i < nRows && strError.empty(); ++i) {
            if (rcWhole.top + y + i == nRowEnd) {
                strError = OpenRow(row->second, readers);
                nRowEnd += row->second.front()->picture.nHeight;
                ++row;
            }
            std::uint32_t* pOut = strip.data() + nWidth * std::size_t(i + 1);
            for (std::size_t t = 0; t < readers.size() && strError.empty(); ++t) {
                strError = readers[t]->ReadRow(pOut);
                pOut += readers[t]->Width();
            }
        }
        if (strError.empty()) {
            strError = sink.PrepareRows(0, y > 0 ? strip.data() : nullptr, strip.data() + nWidth,
                                        nRows, int(nWidth));
        }
        if (strError.empty()) {
            strError = sink.WriteStrip(0);
        }
    }
    if (!strError.empty()) {
        sink.Abandon();
        return Fail(strError);
    }
    if (std::string strFinish = sink.Finish(); !strFinish.empty()) {
        return Fail(strFinish);
    }
    return 0;
}
