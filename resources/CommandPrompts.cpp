// SPDX-License-Identifier: MIT
#include "resources/CommandPrompts.h"

#include "resources/Resource.h"

namespace {

// Pairs a command identifier with the sentence that describes it. Entries point at string
// literals, so the table holds no copies and the texts last for the whole run. CommandDescription
// copies a text out only when one is asked for.
struct CPrompt {
    // The command the text belongs to. The lookup only compares it for equality, so the entries
    // need not be sorted.
    UINT nID;
    // Never null in the table below: every entry names either a literal or one of the shared
    // constants.
    const char* pszText;
};

// Shared by every curve's tab.
constexpr const char* kLevel = "How many times the curve's rule is applied: every level adds "
                               "finer detail. Drag the slider, or type a number and press Enter.";
// Like kLevel, one text serves every curve's colour command. All the ..._COLOR entries therefore
// describe the same dialog, and a change here reaches each of them at once.
constexpr const char* kColour = "Choose the curve's colour, the two background colours and the "
                                "background fading, with a preview of the picture.";
constexpr const char* kClipboard = "Copy the picture to the clipboard as an image, as the window "
                                   "shows it.";
// The GRAIN_NORMAL choice of the Sierpinski curve, Sierpinski objects and Peano tabs uses this
// text. The Square Curve tab has its own three texts instead.
constexpr const char* kOutlined = "Draw the outlines only.";
// The partner of kOutlined, used for the GRAIN_FILLED choice on the same three tabs.
constexpr const char* kFilled = "Fill the figures with the curve's colour.";

// Each lookup searches this table from the start, so order only matters where an identifier
// appears twice: the earlier entry wins. The comments group the entries by the ribbon tab or menu
// that shows them. A slider and the edit box beside it get the same text, for example
// ID_HILBERT_SLIDER_RECURSION and ID_HILBERT_RECURSION. The tooltip then reads alike whichever
// control the pointer is over. A command left out of the table simply has no description.
constexpr CPrompt kPrompts[] = {
    // The application menu, the quick-access toolbar and the tab row.
    {ID_FILE_NEW, "Put the visible curve back to its default settings; Undo takes it back."},
    {ID_FILE_OPEN, "Open a picture Nimbrel saved, or a text holding its recipe, and show that "
                   "curve with the picture's settings."},
    {ID_EDIT_UNDO, "Take back the last change to a curve's settings, on the curve it was made "
                   "on."},
    {ID_EDIT_REDO, "Make the last change taken back again."},
    {ID_FILE_SAVE, "Save the picture as the window shows it, as a PNG or an SVG file."},
    {ID_FILE_EXPORT, "Save the picture at any size, in pixels or for a sheet of paper, "
                     "as a PNG file."},
    {ID_FILE_ANIMATE, "Make an animation of the picture (its growth, its drawing, a zoom into it "
                      "or a morph), play it, and export it as PNG frames, APNG, WebP, GIF or "
                      "video."},
    {ID_FILE_PRINT, "Print the picture, scaled to the page; \"Print to File\" in the print "
                    "dialog writes a PDF file."},
    {ID_FILE_PRINT_PREVIEW, "Show the page as it will be printed."},
    {ID_FILE_PRINT_DIRECT, "Print the picture on the default printer, without the print "
                           "dialog."},
    {ID_EXIT_APP, "Close Nimbrel; every curve's settings are kept for the next start."},
    {ID_HELP_FINDER, "Open Nimbrel's help in your web browser."},
    {ID_VIEW_APPLOOK_VS_2008, "The look Nimbrel starts with."},
    // "Nimbrel" and "Help".
    {ID_FEEDBACK, "Open the maker's feedback and support page in your web browser."},
    {ID_CHECK, "Ask the maker's web server whether a newer version of Nimbrel is published."},
    {ID_KORVAT, "Open Nimbrel's page on the maker's web site."},
    {ID_KORVAT_SUPPORT, "Open the maker's support page in your web browser."},
    {ID_ABOUT, "Show Nimbrel's version, your login and computer names, and the credits."},
    // "View".
    {ID_TOGGLE_STATUS_BAR, "Show the status bar if it is hidden, hide it if it is shown."},
    {ID_VIEW_STATUS_BAR, "Show the status bar."},
    {ID_HIDE_STATUS_BAR, "Hide the status bar."},
    {ID_TOOGLE_OUTPUT_PANE, "Show the Output pane if it is hidden, hide it if it is shown."},
    {ID_VIEW_OUTPUT_PANE, "Show the Output pane."},
    {ID_HIDE_OUTPUT_PANE, "Hide the Output pane."},
    {ID_IMG_SMALL, "Show small thumbnails of the curves in the Selection View."},
    {ID_IMG_LARGE, "Show large thumbnails of the curves in the Selection View."},
    {ID_GALLERY, "Choose from named presets of every curve, or keep the visible curve's "
                 "settings as a preset of your own."},
    {ID_VIEW_REDRAW, "Draw the picture anew: a random picture gets a new pattern."},
    {ID_VIEW_FIT, "Show the whole picture again after zooming in."},
    {ID_VIEW_ZOOM_IN, "Zoom into the middle of the picture by a quarter; the wheel, + and a "
                      "rectangle dragged with the right button zoom where you point."},
    {ID_VIEW_ZOOM_OUT, "Zoom out of the middle of the picture by a quarter."},
    {ID_VIEW_DETAIL_FOLLOWS_ZOOM,
     "Draw a zoomed picture as deep as its size shows, beyond the curve's level; off, the "
     "zoom enlarges the level you set."},
    {ID_RESET_WINDOW_LAYOUT, "Dock the Selection View and the Output pane where they were at "
                             "the first start, and show them."},
    // "Von Koch SnowFlake".
    {ID_VON_KOCH_SLIDER_RECURSION, kLevel},
    {ID_VONKOCH_RECURSION, kLevel},
    {ID_VON_KOCH_FRAME_LINE, "Grow the bumps on a straight line."},
    {ID_VON_KOCH_FRAME_TRIANGLE, "Grow the bumps on the sides of a triangle."},
    {ID_VON_KOCH_FRAME_SQUARE, "Grow the bumps on the sides of a square."},
    {ID_VON_KOCH_FRAME_PENTAGON, "Grow the bumps on the sides of a pentagon."},
    {ID_VON_KOCH_FRAME_HEXAGON, "Grow the bumps on the sides of a hexagon."},
    {ID_VON_KOCH_SLIDER_SIMILARITY, "How tall a bump is, in thousandths of the edge it grows on "
                                    "(289 gives the classic snowflake)."},
    {ID_VON_KOCH_SIMILARITY, "How tall a bump is, in thousandths of the edge it grows on (289 "
                             "gives the classic snowflake)."},
    {ID_VON_KOCH_CHECK_OUTSIDE, "The bumps grow outward."},
    {ID_VON_KOCH_CHECK_INSIDE, "The bumps grow inward."},
    {ID_VON_KOCH_CHECK_RANDOM, "Each edge's bump grows outward or inward at random; every "
                               "repaint draws a new pattern."},
    {ID_VON_KOCH_GRAIN_TRG, "The middle third of every edge becomes a triangular bump."},
    {ID_VON_KOCH_GRAIN_SQUARE, "The middle third of every edge becomes a square bump."},
    {ID_VON_KOCH_COLOR, kColour},
    {ID_VON_KOCH_CLIPBOARD, kClipboard},
    // "Mandelbrot Curve".
    {ID_MANDELBROT_SLIDER_RECURSION, kLevel},
    {ID_MANDELBROT_RECURSION, kLevel},
    {ID_MANDELBROT_FRAME_LINE, "Raise the boxes on a straight line."},
    {ID_MANDELBROT_FRAME_SQUARE, "Raise the boxes on the sides of a square."},
    {ID_MANDELBROT_GRAIN_NORMAL, "A box's sides cross the edge and reach as far to its other "
                                 "side."},
    {ID_MANDELBROT_GRAIN_CLIPPED, "A box stands on the edge only."},
    {ID_MANDELBROT_COLOR, kColour},
    {ID_MANDELBROT_CLIPBOARD, kClipboard},
    // "Hilbert Curve".
    {ID_HILBERT_SLIDER_RECURSION, kLevel},
    {ID_HILBERT_RECURSION, kLevel},
    {ID_HILBERT_SLIDER_SIMILARITY, "How much of its cell each corner cell takes: the larger the "
                                   "ratio, the longer the connectors between them."},
    {ID_HILBERT_SIMILARITY, "How much of its cell each corner cell takes: the larger the ratio, "
                            "the longer the connectors between them."},
    {ID_HILBERT_COLOR, kColour},
    {ID_HILBERT_CLIPBOARD, kClipboard},
    // "Cesaro Curve".
    {ID_CESARO_SLIDER_RECURSION, kLevel},
    {ID_CESARO_RECURSION, kLevel},
    {ID_CESARO_COLOR, kColour},
    {ID_CESARO_CLIPBOARD, kClipboard},
    // "Minkowski Sausage".
    {ID_MINKOWSKI_SLIDER_RECURSION, kLevel},
    {ID_MINKOWSKI_RECURSION, kLevel},
    {ID_MINKOWSKI_FRAME_LINE, "Start from a straight line."},
    {ID_MINKOWSKI_FRAME_TRIANGLE, "Start from the sides of a triangle."},
    {ID_MINKOWSKI_FRAME_SQUARE, "Start from the sides of a square."},
    {ID_MINKOWSKI_COLOR, kColour},
    {ID_MINKOWSKI_CLIPBOARD, kClipboard},
    // "Sierpinski Curve".
    {ID_SIERPINSKI_SLIDER_RECURSION, kLevel},
    {ID_SIERPINSKI_RECURSION, kLevel},
    {ID_SIERPINSKI_GRAIN_NORMAL, kOutlined},
    {ID_SIERPINSKI_GRAIN_FILLED, kFilled},
    {ID_SIERPINSKI_COLOR, kColour},
    {ID_SIERPINSKI_CLIPBOARD, kClipboard},
    // "Sierpinski Objects".
    {ID_SIERPINSKI_OBJ_SLIDER_RECURSION, kLevel},
    {ID_SIERPINSKI_OBJ_RECURSION, kLevel},
    {ID_SIERP_OBJ_FRAME_TRIANGLE, "The Sierpinski triangle."},
    {ID_SIERP_OBJ_FRAME_SQUARE, "The Sierpinski carpet."},
    {ID_SIERP_OBJ_FRAME_PENTAGON, "A Sierpinski pentagon."},
    {ID_SIERP_OBJ_FRAME_HEXAGON, "A Sierpinski hexagon."},
    {ID_SIERP_OBJ_GRAIN_NORMAL, kOutlined},
    {ID_SIERP_OBJ_GRAIN_FILLED, kFilled},
    {ID_SIERP_OBJ_COLOR, kColour},
    {ID_SIERP_OBJ_CLIPBOARD, kClipboard},
    // "Peano Curve".
    {ID_PEANO_SLIDER_RECURSION, kLevel},
    {ID_PEANO_RECURSION, kLevel},
    {ID_PEANO_GRAIN_NORMAL, kOutlined},
    {ID_PEANO_GRAIN_FILLED, kFilled},
    {ID_PEANO_COLOR, kColour},
    {ID_PEANO_CLIPBOARD, kClipboard},
    // "Square Curve".
    {ID_SQUARE_SLIDER_RECURSION, kLevel},
    {ID_SQUARE_RECURSION, kLevel},
    {ID_SQUARE_GRAIN_NORMAL, "Draw every square's outline but its inner corner."},
    {ID_SQUARE_GRAIN__FILLED, "Paint the corner quarters of every square."},
    {ID_SQUARE_GRAIN__OUTLINED, "Draw only the outer contour of all the squares."},
    {ID_SQUARE_COLOR, kColour},
    {ID_SQUARE_CLIPBOARD, kClipboard},
    // "Heighway Dragon".
    {ID_HEIGHWAY_CODE, "One character a fold of the paper strip: 0 folds left over right, 1 "
                       "right over left; at most 16. Press Enter to draw it."},
    {ID_HEIGHWAY_COLOR, kColour},
    {ID_HEIGHWAY_CLIPBOARD, kClipboard},
    // "Own Curve".
    {ID_OWN_CURVE_SLIDER_RECURSION, kLevel},
    {ID_OWN_CURVE_RECURSION, kLevel},
    {ID_OWN_CURVE_COLOR, kColour},
    {ID_OWN_CURVE_CLIPBOARD, kClipboard},
    {ID_OWN_CURVE_GRAMMAR, "Show or hide the Grammar pane: the curve's L-system as text, drawn as "
                           "you type, with its errors marked; open and save .l files there."},
};

} // namespace

// Searches the whole table linearly on every call, so no sorted index has to be kept in step when
// entries are added. Example: ID_MANDELBROT_RECURSION matches the entry holding kLevel and returns
// that sentence. ID_MANDELBROT_SLIDER_RECURSION returns the same one.
std::string CommandDescription(UINT nID) {
    for (const CPrompt& prompt : kPrompts) {
        // Identifier 0 is excluded outright, since menus use 0 for a separator (Menus.h). Asking
        // for 0 gives an empty string even if an entry with 0 were ever added.
        if (prompt.nID == nID && nID != 0) {
            // The literal is copied into the returned string, so the caller owns the result and
            // may change it without touching the table.
            return prompt.pszText;
        }
    }
    // No entry matched: the answer is an empty string, which callers test with empty() rather than
    // against a null pointer.
    return {};
}
