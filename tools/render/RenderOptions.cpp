// SPDX-License-Identifier: MIT
#include "tools/render/RenderOptions.h"

#include "animation/Templates.h"
#include "animation/WorkUnits.h"
#include "explore/PictureEdits.h"
#include "picture/PaperSize.h"
#include "platform/gdi/PngPieces.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

// The text printed for --help; the checks in ParseRenderOptions below enforce the pairings it
// describes.
const char* const kRenderUsage =
    "usage: nimbrel-render [options]\n"
    "Draws a curve the way its view paints a window: the window erased to white, then the\n"
    "background and the curve.\n"
    "\n"
    "  --curve NAME          the curve (default koch); --list prints the names\n"
    "  --size WxH            the window (default 800x600), up to 131072 a side\n"
    "  --tile C,R/COLS,ROWS  only tile C,R (from 0,0) of the picture cut into COLS x ROWS\n"
    "                        tiles, with -o: the tiles joined are the whole picture\n"
    "  --threads N           draw on N threads (default: every core)\n"
    "  --progress            show the progress on standard error (default: when a terminal)\n"
    "  --draw L,T,R,B        draw in this square (also the background) on a surface of --size;\n"
    "                        each edge within -16777216 to 16777216\n"
    "  --level N  --frame N  --grain N  --param1 N  --param2 N  --param3 N  --fading N\n"
    "  --code BITS           the folding code (up to 16 characters of 0 and 1)\n"
    "  --curve-colour C  --first-colour C  --second-colour C\n"
    "                        colours as decimal COLORREF (0x00BBGGRR) or #RRGGBB\n"
    "  --seed N              the clock in seconds that seeds random pictures (default: now)\n"
    "  --detail N            draw level N instead of the record's, as deep as the picture\n"
    "                        resolves at most (a zoomed window's detail); 0 the record's\n"
    "  --pen N               every pen N times as wide as the window's (1 to 256, default 1)\n"
    "  --drawn P             draw only the first P percent (0 to 100, two decimals at most) of\n"
    "                        the curve's stroke length, in plotting order (default 100)\n"
    "  --stored              start from the curve's stored settings instead of its defaults\n"
    "  --settings            print the settings string the view would store, draw nothing\n"
    "  -o FILE.png           the picture\n"
    "  --trace FILE          the drawing calls as a trace\n"
    "  --svg FILE            the drawing calls as an SVG picture\n"
    "                        FILE '-' is standard output (one of the three at most)\n"
    "  --vector FILE         a vector picture, FILE.svg or FILE.pdf, the curve drawn at the\n"
    "                        picture's own resolution: --size pixels, or with --paper\n"
    "  --paper NAME          on a sheet: A4, A3, A2, A1, A0, Letter, Tabloid or WxH in mm\n"
    "  --landscape           the sheet turned\n"
    "  --margin MM           the margins on the sheet (default 10)\n"
    "  --stroke-width MM     every stroke's width on the sheet (default 0.3)\n"
    "  --no-background       strokes only, for plotters and cutters\n"
    "  --stroke-colour C     their colour (default black, #000000)\n"
    "  --plot-report         print the strokes, pen lifts, drawing and travel lengths of the\n"
    "                        vector picture, in drawing order and in plotting order\n"
    "  --replay TRACE        draw a trace file instead of a curve (for -o)\n"
    "  --recipe FILE         draw the picture whose recipe a PNG, an SVG or a text file\n"
    "                        carries: its curve, record and size (record options and --seed\n"
    "                        still apply over it)\n"
    "  --lsystem FILE.l      draw an entry of an L-system file as the own curve\n"
    "  --entry NAME          the entry to draw (default: the file's first)\n"
    "  --list-entries FILE.l print the file's entries, each with its angle and whether it is\n"
    "                        drawn exactly, or its first error; draw nothing\n"
    "  --list, --help\n"
    "\n"
    "Animations (man nimbrel-render: ANIMATIONS):\n"
    "  --animation-template growth|draw-on|zoom|morph\n"
    "                        print an animation of the picture the options describe\n"
    "  --animate FILE -o OUT draw the animation FILE holds: OUT a folder (existing, or a\n"
    "                        name ending in /) of frame-00001.png ..., or OUT.apng, .webp,\n"
    "                        .gif, .mp4 or .webm (the last two through an ffmpeg program)\n"
    "  --fps N               frames a second (1 to 240; default the animation's)\n"
    "  --size WxH            the frames' size (default the animation's)\n"
    "  --frames A-B          only frames A to B, numbered as the files are, from 1\n"
    "  --shard I/N           only every N-th frame from frame I (from 0); auto/N takes I from\n"
    "                        SLURM_ARRAY_TASK_ID or JOB_COMPLETION_INDEX\n"
    "  --skip-existing       into a folder: leave the frames already there whose recipe is\n"
    "                        the frame's (a damaged one is drawn again)\n"
    "  --join -o POSTER.png TILE.png...\n"
    "                        join the tiles of one picture (made with --tile) into a poster\n"
    "\n"
    "Every PNG and SVG written carries the recipe of its picture.\n"
    "\n"
    "Exit status: 0 done, 2 bad usage, unknown curve, malformed number, trace or recipe, or an\n"
    "output that could not be written (no half-written file is left); 128 + the signal's\n"
    "number (130, 143, 129) when SIGINT, SIGTERM or SIGHUP stopped it, nothing written.\n";

namespace {

// The largest distance of a --draw edge from the origin: well inside what the curves and the
// background painter compute with, far beyond any surface (at most 16384 pixels a side).
constexpr int kMaxDrawCoordinate = 1 << 24;

// Splits "WxH" at the first 'x', and both sides must be whole numbers from 1 to kMaxStreamSide:
// "800x600" gives 800 and 600, while "800" fails. The outputs are written only when both numbers
// parse.
bool ParseSize(const std::string& text, int& nWidth, int& nHeight) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    auto w = ParseWholeNumber(text.substr(0, x), 1, kMaxStreamSide);
    auto h = ParseWholeNumber(text.substr(x + 1), 1, kMaxStreamSide);
    if (!w || !h) {
        return false;
    }
    nWidth = int(*w);
    nHeight = int(*h);
    return true;
}

// Reads four comma-separated numbers L,T,R,B. Each of the first three ends at the next comma, and
// the fourth takes the rest of the text. For example, "-10,0,790,600" gives CRect{-10, 0, 790,
// 600}. Each value must be within plus or minus kMaxDrawCoordinate.
std::optional<CRect> ParseRect(const std::string& text) {
    int values[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) {
            return std::nullopt;
        }
        auto value = ParseWholeNumber(text.substr(start, comma - start), -kMaxDrawCoordinate,
                                      kMaxDrawCoordinate);
        if (!value) {
            return std::nullopt;
        }
        values[i] = int(*value);
        start = comma + 1;
    }
    return CRect{values[0], values[1], values[2], values[3]};
}

// "C,R/COLS,ROWS", each a whole number, the tile inside the grid.
std::optional<CRenderOptions::CTile> ParseTile(const std::string& text) {
    // The place is left of the slash and the grid right of it. Place numbers start at 0 and grid
    // numbers at 1, and the place must lie inside the grid: "2,1/3,2" is column 2, row 1 of 3 by 2
    // tiles, but "3,0/3,2" fails because column 3 is not below 3.
    const std::size_t nSlash = text.find('/');
    if (nSlash == std::string::npos) {
        return std::nullopt;
    }
    // Splits one side at its first comma into two whole numbers, each from nMin to kMaxStreamSide.
    const auto pair = [](const std::string& part,
                         std::int64_t nMin) -> std::optional<std::pair<int, int>> {
        const std::size_t nComma = part.find(',');
        if (nComma == std::string::npos) {
            return std::nullopt;
        }
        auto a = ParseWholeNumber(part.substr(0, nComma), nMin, kMaxStreamSide);
        auto b = ParseWholeNumber(part.substr(nComma + 1), nMin, kMaxStreamSide);
        return a && b ? std::optional(std::pair(int(*a), int(*b))) : std::nullopt;
    };
    const auto place = pair(text.substr(0, nSlash), 0);
    const auto grid = pair(text.substr(nSlash + 1), 1);
    if (!place || !grid || place->first >= grid->first || place->second >= grid->second) {
        return std::nullopt;
    }
    return CRenderOptions::CTile{place->first, place->second, grid->first, grid->second};
}

// Lowercases only the text, not pszEnd, so pszEnd must be given in lower case; then "POSTER.SVG"
// ends with ".svg".
bool EndsWith(const std::string& text, const char* pszEnd) {
    const std::string end = pszEnd;
    if (text.size() < end.size()) {
        return false;
    }
    for (std::size_t i = 0; i < end.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) !=
            end[i]) {
            return false;
        }
    }
    return true;
}

// Looks for the option word itself among all the arguments. It serves where the parsed member
// cannot tell whether the option was given, such as a flag or a value that has a default.
bool Given(const std::vector<std::string>& args, const char* pszOption) {
    return std::find(args.begin(), args.end(), pszOption) != args.end();
}

// What goes with an animation, a template and a join, and what does not.
std::string CheckAnimationOptions(const CRenderOptions& options,
                                  const std::vector<std::string>& args) {
    // The parser takes every word not starting with '-' as a tile path, so outside --join the
    // first such word is reported as an unknown option.
    if (!options.tilePaths.empty() && !options.bJoin) {
        return "unknown option '" + options.tilePaths.front() + "' (see --help)";
    }
    const bool bAnimate = !options.strAnimationPath.empty();
    for (const char* pszOption : {"--frames", "--shard", "--skip-existing"}) {
        if (!bAnimate && Given(args, pszOption)) {
            return std::string(pszOption) + " is for --animate";
        }
    }
    // nFps is set only by a --fps value that parsed.
    if (options.nFps && !bAnimate && options.strAnimationTemplate.empty()) {
        return "--fps is for --animate and --animation-template";
    }
    if (bAnimate) {
        if (options.strPngPath.empty()) {
            return "--animate draws frames: give -o FOLDER/ or -o FILE.apng, .webp, .gif, .mp4 "
                   "or .webm";
        }
        // The keyframes supply every picture, so any option that picks, frames or cuts a picture,
        // or chooses another output, is refused.
        for (const char* pszOption :
             {"--curve", "--recipe", "--tile", "--draw", "--stored", "--trace", "--svg", "--vector",
              "--replay", "--join", "--animation-template", "--plot-report"}) {
            if (Given(args, pszOption)) {
                return std::string(pszOption) + " cannot go with --animate: the keyframes give "
                                                "the pictures";
            }
        }
        // edits holds the picture values such as --level and --seed, which the keyframes also set.
        if (!options.edits.empty()) {
            return "the picture's values cannot go with --animate: the keyframes give them";
        }
        // Checking the range here makes a malformed --frames fail while parsing, before any frame
        // is drawn.
        if (!options.strFrames.empty() && !ParseFrameRange(options.strFrames)) {
            return "bad value '" + options.strFrames + "' for --frames (A-B, from 1)";
        }
    }
    if (!options.strAnimationTemplate.empty()) {
        if (std::find(std::begin(kAnimationTemplates), std::end(kAnimationTemplates),
                      options.strAnimationTemplate) == std::end(kAnimationTemplates)) {
            return "bad value '" + options.strAnimationTemplate +
                   "' for --animation-template (growth, draw-on, zoom or morph)";
        }
        // A template is printed, so each file output and each option that shapes a drawn picture
        // is refused.
        for (const char* pszOption : {"-o", "--trace", "--svg", "--vector", "--tile", "--draw",
                                      "--replay", "--plot-report", "--join"}) {
            if (Given(args, pszOption)) {
                return std::string(pszOption) +
                       " cannot go with --animation-template, which prints the animation";
            }
        }
    }
    if (options.bJoin) {
        if (options.tilePaths.empty() || options.strPngPath.empty()) {
            return "--join makes a poster: give -o POSTER.png and its tiles";
        }
        for (const std::string& arg : args) {
            // Apart from --join, -o and --progress, any argument starting with '-' is refused,
            // because the picture comes whole from the tiles' recipes.
            if (arg.starts_with("-") && arg != "--join" && arg != "-o" && arg != "--progress") {
                return arg + " cannot go with --join: the tiles give the picture";
            }
        }
    }
    return {};
}

} // namespace

// Walks the arguments once. Flags set a bool, words without a leading dash become tile paths, and
// valued options and picture values take the next argument. The cross-option checks then run in a
// fixed order, and the first failure returns its message with no options. On success the error
// string is empty.
CParsedOptions ParseRenderOptions(const std::vector<std::string>& args) {
    CRenderOptions options;
    using CSetter = std::function<bool(const std::string&)>;
    // An empty value is reported as a bad value, which keeps "-o ''" from meaning "no output".
    auto textInto = [](std::string& member) {
        return CSetter([&member](const std::string& text) {
            member = text;
            return !text.empty();
        });
    };
    // On a bad value the member keeps its previous setting and the option fails.
    auto millimetresInto = [](double& member, double fMin, double fMax) {
        return CSetter([&member, fMin, fMax](const std::string& text) {
            const auto value = ParseMillimetres(text, fMin, fMax);
            member = value.value_or(member);
            return value.has_value();
        });
    };
    // Maps each option that takes a value to a setter; a false result becomes "bad value '...' for
    // OPTION".
    const std::map<std::string, CSetter> valued = {
        {"--curve", textInto(options.strCurve)},
        {"--size",
         [&options](const std::string& text) {
             // bSize is set even when the size fails, but that failure ends parsing anyway.
             options.bSize = true;
             return ParseSize(text, options.nWidth, options.nHeight);
         }},
        {"--tile",
         [&options](const std::string& text) { return bool(options.tile = ParseTile(text)); }},
        {"--threads",
         [&options](const std::string& text) {
             // Accepts 1 to 1024; 0 stays the "every core" marker that RenderPng replaces with
             // hardware_concurrency.
             const auto n = ParseWholeNumber(text, 1, 1024);
             options.nThreads = n ? int(*n) : 0;
             return bool(n);
         }},
        {"--draw",
         [&options](const std::string& text) { return bool(options.rcDraw = ParseRect(text)); }},
        {"-o", textInto(options.strPngPath)},
        {"--trace", textInto(options.strTracePath)},
        {"--svg", textInto(options.strSvgPath)},
        {"--replay", textInto(options.strReplayPath)},
        {"--recipe", textInto(options.strRecipePath)},
        {"--lsystem", textInto(options.strLSystemPath)},
        {"--entry", textInto(options.strEntry)},
        {"--list-entries", textInto(options.strListEntriesPath)},
        {"--vector",
         [&options](const std::string& text) {
             // The path is stored before the check; the extension test ignores case, so "plot.PDF"
             // is accepted.
             options.strVectorPath = text;
             return EndsWith(text, ".svg") || EndsWith(text, ".pdf");
         }},
        {"--paper",
         [&options](const std::string& text) {
             // Valid names and "WxH" in millimetres are whatever FindPaperSize accepts.
             options.strPaper = text;
             return FindPaperSize(text).has_value();
         }},
        {"--margin", millimetresInto(options.fMarginMm, 0, 1000)},
        {"--stroke-width", millimetresInto(options.fStrokeMm, 0.01, 100)},
        {"--animate", textInto(options.strAnimationPath)},
        {"--animation-template", textInto(options.strAnimationTemplate)},
        {"--fps",
         [&options](const std::string& text) {
             const auto n = ParseWholeNumber(text, 1, 240);
             options.nFps = n ? std::optional<int>(int(*n)) : std::nullopt;
             return bool(n);
         }},
        {"--frames", textInto(options.strFrames)},
        {"--shard", textInto(options.strShard)},
        {"--stroke-colour",
         [&options](const std::string& text) {
             // bStrokeColour is set even for a bad colour; only the later --no-background check
             // reads it.
             const std::optional<COLORREF> cr = ParseColour(text);
             options.crStrokes = cr.value_or(options.crStrokes);
             options.bStrokeColour = true;
             return cr.has_value();
         }},
    };
    // Each flag only sets its bool to true, so giving one twice is harmless. -h and --help share
    // bHelp.
    const std::map<std::string, bool*> flags = {{"--stored", &options.bStored},
                                                {"--settings", &options.bPrintSettings},
                                                {"--list", &options.bList},
                                                {"--progress", &options.bProgress},
                                                {"--help", &options.bHelp},
                                                {"-h", &options.bHelp},
                                                {"--landscape", &options.bLandscape},
                                                {"--no-background", &options.bNoBackground},
                                                {"--plot-report", &options.bPlotReport},
                                                {"--skip-existing", &options.bSkipExisting},
                                                {"--join", &options.bJoin}};

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Flags are looked up first and never consume the argument after them.
        if (auto flag = flags.find(arg); flag != flags.end()) {
            *flag->second = true;
            continue;
        }
        // The tiles of --join.
        if (!arg.empty() && arg[0] != '-') {
            options.tilePaths.push_back(arg);
            continue;
        }
        auto setter = valued.find(arg);
        // The picture's own values (--level, --code, --seed ...) change the picture it starts
        // from, in the order given.
        const bool bPictureValue = arg.starts_with("--") && IsPictureValue(arg.substr(2));
        if (setter == valued.end() && !bPictureValue) {
            return {std::nullopt, "unknown option '" + arg + "' (see --help)"};
        }
        // A valued option given last has no value to take.
        if (i + 1 == args.size()) {
            return {std::nullopt, "option " + arg + " needs a value"};
        }
        // The value is consumed here, so it is never read as an option or a tile, even when it
        // starts with '-', as in "--draw -5,0,10,10".
        const std::string& value = args[++i];
        std::optional<CPictureEdit> edit;
        // Picture edits are kept in command-line order, so a later edit of the same value
        // overrides an earlier one when they are applied.
        if (bPictureValue && (edit = PictureEdit(arg.substr(2), value))) {
            options.edits.push_back(std::move(*edit));
        } else if (bPictureValue || !setter->second(value)) {
            return {std::nullopt, "bad value '" + value + "' for " + arg};
        }
    }
    // The animation, template and join checks run first, so their messages come before the general
    // ones below.
    if (const std::string strError = CheckAnimationOptions(options, args); !strError.empty()) {
        return {std::nullopt, strError};
    }
    // Something must be produced. Help, the list, the settings, the entry list and a template each
    // count as output without a file.
    if (!options.bHelp && !options.bList && !options.bPrintSettings &&
        options.strListEntriesPath.empty() && options.strAnimationTemplate.empty() &&
        options.strPngPath.empty() && options.strTracePath.empty() && options.strSvgPath.empty() &&
        options.strVectorPath.empty() && !options.bPlotReport) {
        return {
            std::nullopt,
            "nothing to write: give -o, --trace, --svg, --vector or --plot-report (see --help)"};
    }
    // --plot-report alone counts as a vector picture, since it is drawn for its figures.
    const bool bVector = !options.strVectorPath.empty() || options.bPlotReport;
    if (!bVector && (options.strPaper || options.bLandscape || options.bNoBackground)) {
        return {std::nullopt, "--paper, --landscape and --no-background are for --vector"};
    }
    // Because --no-background itself needs a vector picture, --stroke-colour does too.
    if (options.bStrokeColour && !options.bNoBackground) {
        return {std::nullopt, "--stroke-colour is for --no-background"};
    }
    if (bVector && options.rcDraw) {
        return {std::nullopt, "--draw is not for --vector: the picture is laid out as a window"};
    }
    if (!options.strReplayPath.empty() && options.strPngPath.empty()) {
        return {std::nullopt, "--replay draws a picture: give -o FILE.png"};
    }
    // A recipe gives the curve and the picture's size and framing itself.
    for (const char* pszOption : {"--curve", "--size", "--draw", "--stored", "--replay"}) {
        if (!options.strRecipePath.empty() &&
            std::find(args.begin(), args.end(), pszOption) != args.end()) {
            return {std::nullopt, std::string("--recipe gives the curve and the picture's size: ") +
                                      pszOption + " cannot go with it"};
        }
    }
    if (!options.strEntry.empty() && options.strLSystemPath.empty()) {
        return {std::nullopt, "--entry names an entry of --lsystem FILE.l"};
    }
    // An L-system file gives the curve itself.
    for (const char* pszOption : {"--curve", "--recipe", "--replay"}) {
        if (!options.strLSystemPath.empty() &&
            std::find(args.begin(), args.end(), pszOption) != args.end()) {
            return {std::nullopt,
                    std::string("--lsystem gives the curve: ") + pszOption + " cannot go with it"};
        }
    }
    if (options.tile && options.strPngPath.empty()) {
        return {std::nullopt, "--tile draws a picture: give -o FILE.png"};
    }
    // Checks the grid against --size, or the 800x600 default. With at most as many columns as
    // pixels, each tile's edges in PartOf differ by at least one: for 3 pixels in 3 columns the
    // edges are 0, 1, 2 and 3.
    if (options.tile &&
        (options.tile->nColumns > options.nWidth || options.tile->nRows > options.nHeight)) {
        return {std::nullopt, "--tile: more tiles than pixels"};
    }
    return {options, {}};
}
