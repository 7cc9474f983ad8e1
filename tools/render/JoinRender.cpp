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

// Prints one line and returns the failure status, 2.
int Fail(const std::string& strMessage) {
    std::fprintf(stderr, "nimbrel-render: %s\n", strMessage.c_str());
    return 2;
}

// A tile's path paired with the picture its recipe describes.
struct CTile {
    std::string strPath;
    CPictureDescription picture;
};

// What all tiles of one picture share: the picture with its size, origin and layout window
// set aside, its drawing rectangles given as they are drawn.
CPictureDescription Shared(CPictureDescription picture) {
    // When a recipe gives no drawing rectangle, one is laid out from the layout window, as the
    // whole picture's drawing would do. A background rectangle that was given is kept.
    if (!picture.rcDraw) {
        CRect rcBackground, rcDraw;
        CNimbrelBaseView::LayOutDrawing(picture.rcLayout, rcBackground, rcDraw);
        picture.rcBackground = picture.rcBackground.value_or(rcBackground);
        picture.rcDraw = rcDraw;
    }
    // The part-specific fields are cleared, so that what remains is what every tile of one picture
    // must agree on.
    picture.rcLayout = CRect{};
    picture.nWidth = picture.nHeight = 0;
    picture.ptOrigin = CPoint{};
    return picture;
}

// The tile's part in the whole picture's coordinates, with right and bottom exclusive. Example:
// origin (100, 0) and size 50 by 20 give (100, 0, 150, 20).
CRect PartOf(const CPictureDescription& picture) {
    return CRect{picture.ptOrigin.x, picture.ptOrigin.y, picture.ptOrigin.x + picture.nWidth,
                 picture.ptOrigin.y + picture.nHeight};
}

// The tiles, read and checked against each other; the whole part they cover, or why not.
std::string ReadTiles(const std::vector<std::string>& paths, std::vector<CTile>& tiles,
                      CRect& rcWhole) {
    // The first path whose recipe is unreadable or has no size ends the read.
    for (const std::string& strPath : paths) {
        const CRecipeResult read = ReadRecipeFile(strPath);
        if (!read.recipe || !read.recipe->picture.HasPicture()) {
            std::string strWhy = read.recipe ? "it names no size" : read.strError;
            // Newlines become spaces so that the message stays on one line.
            std::replace(strWhy.begin(), strWhy.end(), '\n', ' ');
            return "the tile '" + strPath + "' carries no picture's recipe: " + strWhy;
        }
        tiles.push_back({strPath, read.recipe->picture});
    }
    // The first tile is the reference that every other tile is compared with.
    const CPictureDescription shared = Shared(tiles.front().picture);
    rcWhole = PartOf(tiles.front().picture);
    std::int64_t nArea = 0;
    for (const CTile& tile : tiles) {
        if (Shared(tile.picture) != shared) {
            return "the tile '" + tile.strPath + "' is of another picture than '" +
                   tiles.front().strPath + "' (their recipes differ in more than the part)";
        }
        const CRect rc = PartOf(tile.picture);
        // rcWhole grows to the bounding box of all the parts.
        rcWhole = CRect{std::min(rcWhole.left, rc.left), std::min(rcWhole.top, rc.top),
                        std::max(rcWhole.right, rc.right), std::max(rcWhole.bottom, rc.bottom)};
        // The areas are summed in 64 bits, since a side may reach 131072 pixels.
        nArea += std::int64_t(rc.Width()) * rc.Height();
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        for (std::size_t j = i + 1; j < tiles.size(); ++j) {
            const CRect a = PartOf(tiles[i].picture), b = PartOf(tiles[j].picture);
            // Half-open intervals: tiles that only touch along an edge do not overlap.
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
                return "the tiles '" + tiles[i].strPath + "' and '" + tiles[j].strPath +
                       "' overlap";
            }
        }
    }
    // With no overlaps, the areas sum to the bounding box only if there is no gap. Example: parts
    // 0–100 and 200–300 on one 10-pixel line sum to 2000, but the box is 3000.
    if (nArea != std::int64_t(rcWhole.Width()) * rcWhole.Height()) {
        return "the tiles do not cover the picture: a tile of it is missing";
    }
    // The limit on a side is checked only after the tiles are known to fit together.
    if (rcWhole.Width() > kMaxStreamSide || rcWhole.Height() > kMaxStreamSide) {
        return "the joined picture would be larger than 131072 pixels a side";
    }
    return {};
}

using CTileRows = std::vector<std::vector<const CTile*>>;

// The tiles in rows, top to bottom, each left to right; empty when each row of them spans the
// picture's width and follows the one above, all its tiles as tall as it, else why not.
std::string RowsOfTiles(const std::vector<CTile>& tiles, const CRect& rcWhole, CTileRows& rows) {
    // The map's ordering yields the rows top to bottom by origin y.
    std::map<int, std::vector<const CTile*>> byTop;
    for (const CTile& tile : tiles) {
        byTop[tile.picture.ptOrigin.y].push_back(&tile);
    }
    // nTop is where the next row must start. It begins at the picture's top and advances by each
    // row's height.
    int nTop = rcWhole.top;
    for (auto& [nRowTop, row] : byTop) {
        std::sort(row.begin(), row.end(), [](const CTile* a, const CTile* b) {
            return a->picture.ptOrigin.x < b->picture.ptOrigin.x;
        });
        int nLeft = rcWhole.left;
        for (const CTile* pTile : row) {
            // Every tile in a row must match the height of its leftmost tile.
            if (pTile->picture.nHeight != row.front()->picture.nHeight) {
                return "the tiles beside '" + row.front()->strPath + "' are not all as tall as it";
            }
            // Each tile must start where the one before it ended, and the row must start where the
            // row above ended. Example: a 64-tall row at y 0 puts the next row at 64.
            if (pTile->picture.ptOrigin.x != nLeft || nRowTop != nTop) {
                return "the tile '" + pTile->strPath + "' is not in a row of the tiles' grid";
            }
            nLeft += pTile->picture.nWidth;
        }
        nTop += row.front()->picture.nHeight;
        rows.push_back(std::move(row));
    }
    return {};
}

// The tiles of one row of tiles opened, left to right.
std::string OpenRow(const std::vector<const CTile*>& row,
                    std::vector<std::unique_ptr<CPngRowReader>>& readers) {
    // Drops the readers of the previous row of tiles before opening this one.
    readers.clear();
    for (const CTile* pTile : row) {
        auto pReader = std::make_unique<CPngRowReader>();
        if (std::string strError = pReader->Open(pTile->strPath); !strError.empty()) {
            return strError;
        }
        // A tile file whose pixel size differs from its recipe's would misplace every row after
        // it.
        if (pReader->Width() != pTile->picture.nWidth ||
            pReader->Height() != pTile->picture.nHeight) {
            return "the tile '" + pTile->strPath + "' is not the size its recipe gives";
        }
        readers.push_back(std::move(pReader));
    }
    return {};
}

// The rows of tiles into the sink, in the strips the whole picture's drawing would have, so
// that the file is its: a strip and the row above it in memory, each tile a row at a time.
std::string WriteRows(const CTileRows& rows, int nWidthPixels, int nHeight, CRowSink& sink) {
    // Strips are planned for the whole picture, so the joined file is written in the same strips
    // as a picture drawn in one piece.
    const CStripPlan plan = CStripPlan::For(nWidthPixels, nHeight, 1);
    const std::size_t nWidth = std::size_t(nWidthPixels);
    // Row 0 holds the row above the strip; rows 1 to nStripRows hold the strip.
    std::vector<std::uint32_t> strip(nWidth * std::size_t(plan.nStripRows + 1));
    std::vector<std::unique_ptr<CPngRowReader>> readers;
    auto row = rows.begin();
    // Counts down the pixel rows remaining in the current row of tiles. At 0, the next row of
    // tiles is opened.
    int nRowsLeft = 0; // in the row of tiles open
    for (int y = 0; y < nHeight; y += plan.nStripRows) {
        // The last strip may be shorter. Example: height 1000 with 256-row strips gives a last
        // strip at y 768 of 232 rows.
        const int nRows = std::min(plan.nStripRows, nHeight - y);
        // The row above the strip: the last of the strip before.
        if (y > 0) {
            // Copies the previous strip's last row, at index nStripRows. The previous strip is
            // always full, since only the last strip can be short.
            std::copy_n(strip.begin() + std::ptrdiff_t(nWidth) * plan.nStripRows, nWidth,
                        strip.begin());
        }
        for (int i = 0; i < nRows; ++i) {
            if (nRowsLeft == 0) {
                if (std::string strError = OpenRow(*row, readers); !strError.empty()) {
                    return strError;
                }
                // A row of tiles may end in the middle of a strip; the next one opens at that
                // point.
                nRowsLeft = row->front()->picture.nHeight;
                ++row;
            }
            // i + 1 skips the row above kept at index 0.
            std::uint32_t* pOut = strip.data() + nWidth * std::size_t(i + 1);
            for (const std::unique_ptr<CPngRowReader>& pReader : readers) {
                if (std::string strError = pReader->ReadRow(pOut); !strError.empty()) {
                    return strError;
                }
                // The readers run left to right, each filling the pixels right after the one
                // before.
                pOut += pReader->Width();
            }
            --nRowsLeft;
        }
        // The first strip has no row above, so null is passed in its place.
        std::string strError = sink.PrepareRows(0, y > 0 ? strip.data() : nullptr,
                                                strip.data() + nWidth, nRows, int(nWidth));
        if (strError.empty()) {
            strError = sink.WriteStrip(0);
        }
        if (!strError.empty()) {
            return strError;
        }
    }
    return {};
}

} // namespace

// Reads and checks the tiles, arranges them into rows, and writes one PNG of the whole part they
// cover. Its recipe is that of the first tile, widened to the whole part.
int JoinTiles(const CRenderOptions& options) {
    std::vector<CTile> tiles;
    CRect rcWhole;
    CTileRows rows;
    std::string strError = ReadTiles(options.tilePaths, tiles, rcWhole);
    if (strError.empty()) {
        strError = RowsOfTiles(tiles, rcWhole, rows);
    }
    if (!strError.empty()) {
        return Fail(strError);
    }
    CPictureDescription whole = tiles.front().picture;
    whole.nWidth = rcWhole.Width();
    whole.nHeight = rcWhole.Height();
    whole.ptOrigin = CPoint{rcWhole.left, rcWhole.top};
    const COutputTarget target = ResolveOutputTarget(options.strPngPath);
    if (!target.strError.empty()) {
        return Fail(target.strError);
    }
    CPngFileSink sink;
    // The joined file carries the recipe of the whole, so it can be read like a picture drawn in
    // one piece.
    const CPngText recipe{kRecipeKeyword, PictureRecipeText(whole)};
    strError = sink.Open(target, whole.nWidth, whole.nHeight, kPictureCompression, {&recipe, 1});
    if (strError.empty()) {
        strError = WriteRows(rows, whole.nWidth, whole.nHeight, sink);
    }
    // Finish runs only on success; on any failure the file is abandoned.
    if (strError.empty()) {
        strError = sink.Finish();
    } else {
        sink.Abandon();
    }
    return strError.empty() ? 0 : Fail(strError);
}
