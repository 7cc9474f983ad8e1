// SPDX-License-Identifier: MIT
// Ribbon resource 307. Each curve's tab lists its panels and elements in ribbon order, with
// the identifiers, texts, ranges and widths its view answers to; the tab's name is the
// catalog's. The global tabs come first ("Nimbrel") and last ("View", "Help").
#include "app/RibbonLayout.h"

#include <array>
#include <iterator>

#include "fractals/FractalCatalog.h"
#include "lsystem/LSystemPlan.h"
#include "resources/Resource.h"

namespace {

using K = ERibbonElementKind;
using I = ERibbonImage;

// The element fields run in the order kind, identifier, text, image, minimum, maximum, width,
// items, key tip and input rule, as Edit and kTabRow spell them out. Each helper here fills only
// the leading ones it needs, and the rest take their defaults.
constexpr CRibbonElementData Large(UINT nID, const char* pszText, ERibbonImage image) {
    return {K::LargeButton, nID, pszText, image};
}
// No image is given, so a small button takes the default image field.
constexpr CRibbonElementData Small(UINT nID, const char* pszText) {
    return {K::SmallButton, nID, pszText};
}
// Only the kind, identifier and range are set. The text is empty, so the slider shows no caption
// of its own, and its value runs from nMin to nMax.
constexpr CRibbonElementData Slider(UINT nID, int nMin, int nMax) {
    return {K::Slider, nID, "", I::None, nMin, nMax};
}
// nWidth is the box's width. Without pszLabel the box shows kStandardRibbonLabel, and a null pRule
// leaves its input unchecked.
constexpr CRibbonElementData Edit(UINT nID, int nWidth, const char* pszLabel = kStandardRibbonLabel,
                                  const CRibbonInputRule* pRule = nullptr) {
    return {K::Edit, nID, pszLabel, I::None, 0, 0, nWidth, {}, "", pRule};
}
// Like a small button, with a different kind: the identifier is the command the check box sends,
// and the text is its caption.
constexpr CRibbonElementData Check(UINT nID, const char* pszText) {
    return {K::CheckBox, nID, pszText};
}
// The identifier is 0, so a label sends no command. It only shows pszText.
constexpr CRibbonElementData Label(const char* pszText) {
    return {K::Label, 0, pszText};
}
// items are the entries of the button's drop-down. The range and width are 0 because a split
// button uses neither.
constexpr CRibbonElementData Split(UINT nID, const char* pszText, ERibbonImage image,
                                   std::span<const CRibbonItemData> items) {
    return {K::SplitButton, nID, pszText, image, 0, 0, 0, items};
}

// The two panels every curve tab ends with.
constexpr CRibbonElementData Colour(UINT nID) {
    // The text and image are shared, so every curve's "Display Settings" panel looks the same;
    // only the identifier is the curve's own.
    return Large(nID, "Curve and Background Color", I::Colour);
}
constexpr CRibbonElementData Clipboard(UINT nID) {
    // Shared in the same way for every curve's "Copy Image" panel.
    return Large(nID, "To Clipboard", I::Clipboard);
}

// Quick-access toolbar, application button and tab row.
constexpr CRibbonElementData kQuickAccess[] = {
    {K::SmallButton, ID_FILE_NEW, "New", I::New},
    {K::SmallButton, ID_FILE_OPEN, "Open", I::Open},
    {K::SmallButton, ID_FILE_SAVE, "Save", I::Save},
    {K::SmallButton, ID_FILE_PRINT_DIRECT, "Quick Print", I::QuickPrint},
    {K::SmallButton, ID_FILE_EXPORT, "Export", I::Export},
    // Beside the four of the ribbon resource: Undo and Redo, their tooltips naming the change.
    {K::SmallButton, ID_EDIT_UNDO, "Undo", I::Undo},
    {K::SmallButton, ID_EDIT_REDO, "Redo", I::Redo},
};

// The application button's menu, an entry a line; a 0 identifier draws a separator. The
// frame shows each entry's keyboard shortcut beside it.
constexpr CRibbonItemData kApplicationMenu[] = {
    {ID_FILE_NEW, "&New", I::New},
    {ID_FILE_OPEN, "&Open...", I::Open},
    {0, ""},
    {ID_FILE_SAVE, "&Save", I::Save},
    {ID_FILE_EXPORT, "&Export...", I::Export},
    {ID_FILE_ANIMATE, "&Animate...", I::Animate},
    {0, ""},
    {ID_FILE_PRINT, "&Print...", I::Print},
    {ID_FILE_PRINT_PREVIEW, "Print Pre&view", I::PrintPreview},
    {ID_FILE_PRINT_DIRECT, "&Quick Print", I::QuickPrint},
    {0, ""},
    {ID_EXIT_APP, "E&xit", I::Exit},
};

// The look the program starts in comes first, so that a user can always return to it.
constexpr CRibbonItemData kStyleItems[] = {
    {ID_VIEW_APPLOOK_VS_2008, "Visual Studio 200&8"},
    {ID_VIEW_APPLOOK_OFF_2007_BLUE, "Office 2007 (&Blue Style)"},
    {ID_VIEW_APPLOOK_OFF_2007_BLACK, "Office 2007 (B&lack Style)"},
    {ID_VIEW_APPLOOK_OFF_2007_SILVER, "Office 2007 (&Silver Style)"},
    {ID_VIEW_APPLOOK_OFF_2007_AQUA, "Office 2007 (&Aqua Style)"},
    {ID_VIEW_APPLOOK_WINDOWS_7, "Win&dows 7"},
};

// Key tips are unique among those Alt shows: "A" stays the "Nimbrel" tab's, so the Help
// button takes "Q" (its question mark), and the Help tab "H".
constexpr CRibbonElementData kTabRow[] = {
    {K::MenuButton, 0, "Style", I::None, 0, 0, 0, kStyleItems, "S"},
    {K::SmallButton, ID_HELP_FINDER, "Help", I::Help, 0, 0, 0, {}, "Q"},
};

// "Nimbrel"
constexpr CRibbonElementData kNimbrelMain[] = {
    Large(ID_EXIT_APP, "Exit", I::Exit),
    Large(ID_FEEDBACK, "Feedback and Support", I::Feedback),
};
// The "Nimbrel" tab has this single panel.
constexpr CRibbonPanelData kNimbrelPanels[] = {{"Nimbrel 2.0", kNimbrelMain}};

// "Von Koch SnowFlake"
constexpr CRibbonElementData kVonKochRecursion[] = {
    Slider(ID_VON_KOCH_SLIDER_RECURSION, 1, 10),
    Edit(ID_VONKOCH_RECURSION, 20),
};
// Each frame is its own small button with its own identifier, and the view answers to whichever is
// pressed.
constexpr CRibbonElementData kVonKochFrame[] = {
    Small(ID_VON_KOCH_FRAME_LINE, "Line"),       Small(ID_VON_KOCH_FRAME_TRIANGLE, "Triangle"),
    Small(ID_VON_KOCH_FRAME_SQUARE, "Square"),   Small(ID_VON_KOCH_FRAME_PENTAGON, "Pentagon"),
    Small(ID_VON_KOCH_FRAME_HEXAGON, "Hexagon"),
};
// The similarity slider runs from 150 to 1000. Its box is 40 wide, twice the 20 of the recursion
// box, to make room for the larger numbers.
constexpr CRibbonElementData kVonKochSimilarity[] = {
    Slider(ID_VON_KOCH_SLIDER_SIMILARITY, 150, 1000),
    Edit(ID_VON_KOCH_SIMILARITY, 40),
};
// Three independent check boxes, each with its own identifier.
constexpr CRibbonElementData kVonKochOrientation[] = {
    Check(ID_VON_KOCH_CHECK_OUTSIDE, "Outside"),
    Check(ID_VON_KOCH_CHECK_INSIDE, "Inside"),
    Check(ID_VON_KOCH_CHECK_RANDOM, "Random"),
};
constexpr CRibbonElementData kVonKochGrain[] = {
    Small(ID_VON_KOCH_GRAIN_TRG, "Traingle"),
    Small(ID_VON_KOCH_GRAIN_SQUARE, "Square"),
};
// A one-element panel. Colour() gives it the same look as every other curve's display panel.
constexpr CRibbonElementData kVonKochDisplay[] = {Colour(ID_VON_KOCH_COLOR)};
constexpr CRibbonElementData kVonKochCopy[] = {Clipboard(ID_VON_KOCH_CLIPBOARD)};
// The order of entries here is the left-to-right order of the panels on the tab.
constexpr CRibbonPanelData kVonKochPanels[] = {
    {"Recursion Level", kVonKochRecursion},
    {"Frame", kVonKochFrame},
    {"Similarity Ratio", kVonKochSimilarity},
    {"Orientation", kVonKochOrientation},
    {"Grain", kVonKochGrain},
    {"Display Settings", kVonKochDisplay},
    {"Copy Image", kVonKochCopy},
};

// "Mandelbrot Curve"
constexpr CRibbonElementData kMandelbrotRecursion[] = {
    Slider(ID_MANDELBROT_SLIDER_RECURSION, 1, 10),
    Edit(ID_MANDELBROT_RECURSION, 20),
};
// The Mandelbrot curve offers two frames, where the von Koch tab offers five.
constexpr CRibbonElementData kMandelbrotFrame[] = {
    Small(ID_MANDELBROT_FRAME_LINE, "Line"),
    Small(ID_MANDELBROT_FRAME_SQUARE, "Square"),
};
// Normal and Clipped are separate buttons with their own identifiers.
constexpr CRibbonElementData kMandelbrotGrain[] = {
    Small(ID_MANDELBROT_GRAIN_NORMAL, "Normal"),
    Small(ID_MANDELBROT_GRAIN_CLIPPED, "Clipped"),
};
constexpr CRibbonElementData kMandelbrotDisplay[] = {Colour(ID_MANDELBROT_COLOR)};
constexpr CRibbonElementData kMandelbrotCopy[] = {Clipboard(ID_MANDELBROT_CLIPBOARD)};
// No similarity or orientation panel: the tab has only the panels listed here.
constexpr CRibbonPanelData kMandelbrotPanels[] = {
    {"Recursion Level", kMandelbrotRecursion},
    {"Frame", kMandelbrotFrame},
    {"Grain", kMandelbrotGrain},
    {"Display Settings", kMandelbrotDisplay},
    {"Copy Image", kMandelbrotCopy},
};

// "Hilbert Curve"
constexpr CRibbonElementData kHilbertRecursion[] = {
    Slider(ID_HILBERT_SLIDER_RECURSION, 1, 10),
    Edit(ID_HILBERT_RECURSION, 20),
};
// Here the similarity slider runs from 1 to 12, far narrower than von Koch's 150 to 1000, and its
// box is still 40 wide.
constexpr CRibbonElementData kHilbertSimilarity[] = {
    Slider(ID_HILBERT_SLIDER_SIMILARITY, 1, 12),
    Edit(ID_HILBERT_SIMILARITY, 40),
};
constexpr CRibbonElementData kHilbertDisplay[] = {Colour(ID_HILBERT_COLOR)};
constexpr CRibbonElementData kHilbertCopy[] = {Clipboard(ID_HILBERT_CLIPBOARD)};
// Four panels: recursion, similarity, and the two shared ones at the end.
constexpr CRibbonPanelData kHilbertPanels[] = {
    {"Recursion Level", kHilbertRecursion},
    {"Similarity Ratio", kHilbertSimilarity},
    {"Display Settings", kHilbertDisplay},
    {"Copy Image", kHilbertCopy},
};

// "Cesaro Curve"
constexpr CRibbonElementData kCesaroRecursion[] = {
    Slider(ID_CESARO_SLIDER_RECURSION, 1, 10),
    Edit(ID_CESARO_RECURSION, 20),
};
constexpr CRibbonElementData kCesaroDisplay[] = {Colour(ID_CESARO_COLOR)};
constexpr CRibbonElementData kCesaroCopy[] = {Clipboard(ID_CESARO_CLIPBOARD)};
// The shortest curve tab, with the recursion level and the two shared panels only.
constexpr CRibbonPanelData kCesaroPanels[] = {
    {"Recursion Level", kCesaroRecursion},
    {"Display Settings", kCesaroDisplay},
    {"Copy Image", kCesaroCopy},
};

// "Minkowski Sausage"
constexpr CRibbonElementData kMinkowskiRecursion[] = {
    Slider(ID_MINKOWSKI_SLIDER_RECURSION, 1, 10),
    Edit(ID_MINKOWSKI_RECURSION, 20),
};
// Three frame buttons, each with its own identifier.
constexpr CRibbonElementData kMinkowskiFrame[] = {
    Small(ID_MINKOWSKI_FRAME_LINE, "Line"),
    Small(ID_MINKOWSKI_FRAME_TRIANGLE, "Traingle"),
    Small(ID_MINKOWSKI_FRAME_SQUARE, "Square"),
};
constexpr CRibbonElementData kMinkowskiDisplay[] = {Colour(ID_MINKOWSKI_COLOR)};
constexpr CRibbonElementData kMinkowskiCopy[] = {Clipboard(ID_MINKOWSKI_CLIPBOARD)};
constexpr CRibbonPanelData kMinkowskiPanels[] = {
    {"Recursion Level", kMinkowskiRecursion},
    {"Frame", kMinkowskiFrame},
    {"Display Settings", kMinkowskiDisplay},
    {"Copy Image", kMinkowskiCopy},
};

// "Sierpinski Curve"
constexpr CRibbonElementData kSierpinskiRecursion[] = {
    Slider(ID_SIERPINSKI_SLIDER_RECURSION, 1, 8),
    Edit(ID_SIERPINSKI_RECURSION, 20),
};
// Recursion on this tab stops at 8 (see kSierpinskiRecursion), not the 10 of most curves.
constexpr CRibbonElementData kSierpinskiGrain[] = {
    Small(ID_SIERPINSKI_GRAIN_NORMAL, "Normal"),
    Small(ID_SIERPINSKI_GRAIN_FILLED, "Filled"),
};
constexpr CRibbonElementData kSierpinskiDisplay[] = {Colour(ID_SIERPINSKI_COLOR)};
constexpr CRibbonElementData kSierpinskiCopy[] = {Clipboard(ID_SIERPINSKI_CLIPBOARD)};
constexpr CRibbonPanelData kSierpinskiPanels[] = {
    {"Recursion Level", kSierpinskiRecursion},
    {"Grain", kSierpinskiGrain},
    {"Display Settings", kSierpinskiDisplay},
    {"Copy Image", kSierpinskiCopy},
};

// "Sierpinski Objects"
constexpr CRibbonElementData kSierpObjRecursion[] = {
    Slider(ID_SIERPINSKI_OBJ_SLIDER_RECURSION, 1, 8),
    Edit(ID_SIERPINSKI_OBJ_RECURSION, 20),
};
// Four frame buttons for the objects, each with its own identifier.
constexpr CRibbonElementData kSierpObjFrame[] = {
    Small(ID_SIERP_OBJ_FRAME_TRIANGLE, "Triangle"),
    Small(ID_SIERP_OBJ_FRAME_SQUARE, "Square"),
    Small(ID_SIERP_OBJ_FRAME_PENTAGON, "Pentagon"),
    Small(ID_SIERP_OBJ_FRAME_HEXAGON, "Haxagon"),
};
constexpr CRibbonElementData kSierpObjGrain[] = {
    Small(ID_SIERP_OBJ_GRAIN_NORMAL, "Normal"),
    Small(ID_SIERP_OBJ_GRAIN_FILLED, "Filled"),
};
constexpr CRibbonElementData kSierpObjDisplay[] = {Colour(ID_SIERP_OBJ_COLOR)};
constexpr CRibbonElementData kSierpObjCopy[] = {Clipboard(ID_SIERP_OBJ_CLIPBOARD)};
// Panel order here is the tab's order, with Frame placed before Grain.
constexpr CRibbonPanelData kSierpObjPanels[] = {
    {"Recursion Level", kSierpObjRecursion},
    {"Frame", kSierpObjFrame},
    {"Grain", kSierpObjGrain},
    {"Display Settings", kSierpObjDisplay},
    {"Copy Image", kSierpObjCopy},
};

// "Peano Curve"
constexpr CRibbonElementData kPeanoRecursion[] = {
    Slider(ID_PEANO_SLIDER_RECURSION, 1, 5),
    Edit(ID_PEANO_RECURSION, 20),
};
// Peano's recursion slider stops at 5, the lowest limit of any curve tab.
constexpr CRibbonElementData kPeanoGrain[] = {
    Small(ID_PEANO_GRAIN_NORMAL, "Normal"),
    Small(ID_PEANO_GRAIN_FILLED, "Filled"),
};
constexpr CRibbonElementData kPeanoDisplay[] = {Colour(ID_PEANO_COLOR)};
constexpr CRibbonElementData kPeanoCopy[] = {Clipboard(ID_PEANO_CLIPBOARD)};
constexpr CRibbonPanelData kPeanoPanels[] = {
    {"Recursion Level", kPeanoRecursion},
    {"Grain", kPeanoGrain},
    {"Display Settings", kPeanoDisplay},
    {"Copy Image", kPeanoCopy},
};

// "Square Curve"
constexpr CRibbonElementData kSquareRecursion[] = {
    Slider(ID_SQUARE_SLIDER_RECURSION, 1, 10),
    Edit(ID_SQUARE_RECURSION, 20),
};
// Three grain buttons, where the other curves have two.
constexpr CRibbonElementData kSquareGrain[] = {
    Small(ID_SQUARE_GRAIN_NORMAL, "Normal"),
    Small(ID_SQUARE_GRAIN__FILLED, "Filled"),
    Small(ID_SQUARE_GRAIN__OUTLINED, "Outlined"),
};
constexpr CRibbonElementData kSquareDisplay[] = {Colour(ID_SQUARE_COLOR)};
constexpr CRibbonElementData kSquareCopy[] = {Clipboard(ID_SQUARE_CLIPBOARD)};
constexpr CRibbonPanelData kSquarePanels[] = {
    {"Recursion Level", kSquareRecursion},
    {"Grain", kSquareGrain},
    {"Display Settings", kSquareDisplay},
    {"Copy Image", kSquareCopy},
};

// "Heighway Dragon"
// A fold is a 0 or a 1, and the view draws at most 16 of them.
constexpr CRibbonInputRule kFoldingCodeRule = {
    "01", 16, "The folding code takes only 0 (fold left on right) and 1 (fold right on left).",
    "The folding code takes at most 16 folds: it was cut to its first 16."};
// The box is 125 wide so that a full code of 16 folds fits. kFoldingCodeRule allows only the
// characters "0" and "1" and keeps at most 16 of them. The two labels below it explain the digits,
// since the box shows no hint of its own.
constexpr CRibbonElementData kHeighwayFolding[] = {
    Edit(ID_HEIGHWAY_CODE, 125, "Folding Code:", &kFoldingCodeRule),
    Label("0: Folding Paper Left on Paper Right"),
    Label("1 : Folding Paper Right on Paper Left"),
};
constexpr CRibbonElementData kHeighwayDisplay[] = {Colour(ID_HEIGHWAY_COLOR)};
constexpr CRibbonElementData kHeighwayCopy[] = {Clipboard(ID_HEIGHWAY_CLIPBOARD)};
// The dragon has no recursion panel: the length of its folding code takes its place.
constexpr CRibbonPanelData kHeighwayPanels[] = {
    {"Folding Data", kHeighwayFolding},
    {"Display Settings", kHeighwayDisplay},
    {"Copy Image", kHeighwayCopy},
};

// "View"
constexpr CRibbonItemData kStatusBarItems[] = {
    {ID_VIEW_STATUS_BAR, "Show the Status bar"},
    {ID_HIDE_STATUS_BAR, "Hide the Status bar"},
};
// The drop-down of the output pane's split button, built like kStatusBarItems.
constexpr CRibbonItemData kOutputPaneItems[] = {
    {ID_VIEW_OUTPUT_PANE, "Show the Output Pane"},
    {ID_HIDE_OUTPUT_PANE, "Hide the Output Pane"},
};
// The split button's own identifier toggles the status bar. Its drop-down entries show it or hide
// it explicitly.
constexpr CRibbonElementData kViewStatusBar[] = {
    Split(ID_TOGGLE_STATUS_BAR, "Status bar", I::StatusBar, kStatusBarItems),
};
// The same pattern for the output pane: the button toggles it and the entries set it.
constexpr CRibbonElementData kViewOutputPane[] = {
    Split(ID_TOOGLE_OUTPUT_PANE, "Output Pane", I::OutputPane, kOutputPaneItems),
};
// Two large buttons that choose the icon size used for curve selection.
constexpr CRibbonElementData kViewIcons[] = {
    Large(ID_IMG_SMALL, "Small Icons", I::SmallIcons),
    Large(ID_IMG_LARGE, "Large Icons", I::LargeIcons),
};
// Fit is a large button and the zoom steps are small ones. The check box sets whether the detail
// follows the zoom.
constexpr CRibbonElementData kViewZoom[] = {
    Large(ID_VIEW_FIT, "Fit", I::Fit),
    Small(ID_VIEW_ZOOM_IN, "Zoom In"),
    Small(ID_VIEW_ZOOM_OUT, "Zoom Out"),
    Check(ID_VIEW_DETAIL_FOLLOWS_ZOOM, "Detail Follows Zoom"),
};
// Resetting the window layout has a panel of its own.
constexpr CRibbonElementData kViewWindow[] = {
    Large(ID_RESET_WINDOW_LAYOUT, "Reset Window Layout", I::WindowLayout),
};
// Beside the panels of the ribbon resource: the gallery of presets, the zoom, the layout and
// the picture, which is kept between paints and drawn anew by Redraw (F5).
constexpr CRibbonElementData kViewPresets[] = {
    Large(ID_GALLERY, "Gallery", I::Gallery),
};
// Redraw is the only element of the "Picture" panel.
constexpr CRibbonElementData kViewPicture[] = {Small(ID_VIEW_REDRAW, "Redraw")};
// The ribbon resource leaves the first two panels of View and all of Help unnamed: each is
// named after its button.
constexpr CRibbonPanelData kViewPanels[] = {
    {"Status Bar", kViewStatusBar},
    {"Output Pane", kViewOutputPane},
    {"Curve Selection Icons", kViewIcons},
    {"Presets", kViewPresets},
    {"Zoom", kViewZoom},
    {"Window", kViewWindow},
    {"Picture", kViewPicture},
};

// "Help"
constexpr CRibbonElementData kHelpFeedback[] = {
    Large(ID_FEEDBACK, "Feedback and Support", I::Feedback)};
constexpr CRibbonElementData kHelpCheck[] = {Large(ID_CHECK, "Check for Update", I::CheckUpdate)};
constexpr CRibbonElementData kHelpKorvat[] = {Large(ID_KORVAT, "Nimbrel on Korvat", I::WebPage)};
constexpr CRibbonElementData kHelpSupport[] = {
    Large(ID_KORVAT_SUPPORT, "Korvat Support", I::Support)};
constexpr CRibbonElementData kHelpAbout[] = {Large(ID_ABOUT, "About Nimbrel", I::About)};
// Each Help panel holds one large button and is named after it.
constexpr CRibbonPanelData kHelpPanels[] = {
    {"Feedback", kHelpFeedback}, {"Update", kHelpCheck}, {"Product Page", kHelpKorvat},
    {"Support", kHelpSupport},   {"About", kHelpAbout},
};

// "Own Curve": a grammar's levels from its axiom (level 0) on.
constexpr CRibbonElementData kOwnCurveRecursion[] = {
    Slider(ID_OWN_CURVE_SLIDER_RECURSION, 0, kMaxLSystemLevel),
    Edit(ID_OWN_CURVE_RECURSION, 20),
};
// The grammar button opens the own curve's grammar.
constexpr CRibbonElementData kOwnCurveGrammar[] = {
    Large(ID_OWN_CURVE_GRAMMAR, "Grammar", I::Grammar),
};
constexpr CRibbonElementData kOwnCurveDisplay[] = {Colour(ID_OWN_CURVE_COLOR)};
constexpr CRibbonElementData kOwnCurveCopy[] = {Clipboard(ID_OWN_CURVE_CLIPBOARD)};
// The own curve's tab has a Grammar panel between the recursion level and the two shared panels.
constexpr CRibbonPanelData kOwnCurvePanels[] = {
    {"Recursion Level", kOwnCurveRecursion},
    {"Grammar", kOwnCurveGrammar},
    {"Display Settings", kOwnCurveDisplay},
    {"Copy Image", kOwnCurveCopy},
};

// Each curve's panels, in the catalog's order; the tab takes its name from the catalog.
constexpr std::span<const CRibbonPanelData> kCurvePanels[] = {
    kVonKochPanels,   kMandelbrotPanels, kHilbertPanels,  kCesaroPanels,
    kMinkowskiPanels, kSierpinskiPanels, kSierpObjPanels, kPeanoPanels,
    kSquarePanels,    kHeighwayPanels,   kOwnCurvePanels,
};
// A curve added to the catalog without a panel list, or a list without a curve, stops the build
// here, before Categories could index past the end of kCurvePanels.
static_assert(std::size(kCurvePanels) == kFractalCount, "one panel list for each curve");

// The curve tabs between the global ones. One curve tab shows at a time: all take "C",
// and no key changes with the curve.
std::array<CRibbonCategoryData, kFractalCount + 3> Categories() {
    // The tab row is Nimbrel at 0, the curves at 1 through kFractalCount, then View and Help. The
    // assert above fixes kFractalCount at the 11 lists of kCurvePanels, so the array holds 14,
    // with View at 12 and Help at 13.
    std::array<CRibbonCategoryData, kFractalCount + 3> categories{};
    categories.front() = {"Nimbrel", "A", kNimbrelPanels};
    // Each curve is placed by its catalog position, not by its order of iteration. A curve at
    // nPosition 0 goes to slot 1 and takes kCurvePanels[0], so kCurvePanels must follow the
    // nPosition order.
    for (const CFractalInfo& info : FractalCatalog()) {
        categories[std::size_t(1 + info.nPosition)] = {info.pszTabName, "C",
                                                       kCurvePanels[info.nPosition]};
    }
    // These indices come after the last curve slot, which is kFractalCount.
    categories[kFractalCount + 1] = {"View", "V", kViewPanels};
    categories[kFractalCount + 2] = {"Help", "H", kHelpPanels};
    return categories;
}

} // namespace

// Both statics are built on the first call and returned by reference from then on. categories is a
// static of its own, built before layout, which is made from it.
const CRibbonLayoutData& RibbonLayout() {
    static const std::array<CRibbonCategoryData, kFractalCount + 3> categories = Categories();
    // The application button is a menu button with no identifier. Its entries are kApplicationMenu
    // and its key tip is "F". It appears next to the quick-access toolbar and the tab row in
    // ribbon resource IDR_RIBBON.
    static const CRibbonLayoutData layout = {
        IDR_RIBBON,   {K::MenuButton, 0, "Nimbrel", I::Application, 0, 0, 0, kApplicationMenu, "F"},
        kQuickAccess, kTabRow,
        categories,
    };
    return layout;
}
