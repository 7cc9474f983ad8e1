// SPDX-License-Identifier: MIT
// The command line of nimbrel-render: the picture it starts from (a curve's defaults in a
// window, or a recipe's), what it changes in that picture, and where the picture goes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "explore/PictureEdits.h"
#include "platform/gdi/GdiTypes.h"

struct CRenderOptions {
    std::string strCurve = "koch";
    int nWidth = 800;
    int nHeight = 600;
    std::optional<CRect> rcDraw;

    // What the options change in the picture they start from: the record's members and the
    // seed, in the order given.
    std::vector<CPictureEdit> edits;

    // One tile of the picture: column and row of a grid of nTileColumns x nTileRows.
    struct CTile {
        int nColumn = 0, nRow = 0, nColumns = 1, nRows = 1;
    };
    std::optional<CTile> tile;
    int nThreads = 0; // 0: every core
    bool bProgress = false;

    bool bStored = false;
    bool bPrintSettings = false;
    bool bList = false;
    bool bHelp = false;

    std::string strPngPath;
    std::string strTracePath;
    std::string strSvgPath;
    std::string strReplayPath;
    std::string strRecipePath;
    // An own curve: the entry (the file's first when none is named) of a ".l" file.
    std::string strLSystemPath;
    std::string strEntry;
    // Lists the entries of a ".l" file and draws nothing.
    std::string strListEntriesPath;

    // The vector picture (.svg or .pdf): at --size pixels, or on a sheet of paper.
    std::string strVectorPath;
    std::optional<std::string> strPaper; // a sheet's name or WxH in millimetres
    bool bLandscape = false;
    double fMarginMm = 10;
    double fStrokeMm = 0.3;
    bool bNoBackground = false;
    // The one colour of the strokes without the background, a plotter's pen.
    COLORREF crStrokes = 0x00000000;
    bool bStrokeColour = false; // given with --stroke-colour
    // Prints the plotting figures of the vector picture (drawn for them alone without --vector).
    bool bPlotReport = false;

    bool bSize = false; // --size was given
    // An animation's frames into -o (tools/render/AnimateRender.h), or a template printed.
    std::string strAnimationPath;
    std::string strAnimationTemplate;
    std::optional<int> nFps;
    std::string strFrames; // A-B, as the frames' files are numbered
    std::string strShard;  // I/N or auto/N
    bool bSkipExisting = false;
    // A poster joined from the tiles named after the options, into -o.
    bool bJoin = false;
    std::vector<std::string> tilePaths;
};

struct CParsedOptions {
    std::optional<CRenderOptions> options;
    std::string strError; // one line saying what is wrong when there are no options
};

CParsedOptions ParseRenderOptions(const std::vector<std::string>& args);

extern const char* const kRenderUsage;
