// SPDX-License-Identifier: MIT
#include "explore/Presets.h"

#include "lsystem/ShippedGrammars.h"

namespace {

// One preset written as the parts of a recipe's text. Only the "own" curve's entries name a
// grammar.
struct CShippedPreset {
    // The curve's name as the recipe's "curve:" line reads it, such as "koch" or "own".
    const char* pszCurve;
    const char* pszName;
    // Comma-separated values in the order the comment on kShipped gives. The heighway entries hold
    // 21 values and the others 10.
    const char* pszSettings;
    // The own curve's: the name of its grammar among the shipped ones (ShippedGrammars.h).
    const char* pszGrammar = nullptr;
};

// Each settings string as the curve stores it: level, grain, the three parameters, frame,
// curve colour, the two background colours, fading (the dragon: fold count, sixteen folds,
// then the colours and the fading).
constexpr CShippedPreset kShipped[] = {
    // Bumps of 289 thousandths of the edge are equilateral; 182 make an 85-degree apex.
    {"koch", "Classical snowflake", "5,1,1,289,0,3,10501140,16777215,16440510,1"},
    {"koch", "Koch curve", "5,1,1,289,0,2,10501140,16777215,16440510,3"},
    {"koch", "Cesaro fractal, 85-degree bumps turned in",
     "5,1,-1,182,0,4,1973880,14808575,9881840,5"},
    {"koch", "Square bumps on a line", "4,2,1,333,0,2,25600,15463915,11852980,1"},
    {"mandelbrot", "Square, four generations", "4,0,0,0,0,4,9185370,16440550,16777215,5"},
    {"mandelbrot", "Square, clipped", "4,1,0,0,0,4,8421376,16777215,15463915,2"},
    {"mandelbrot", "Line, five generations", "5,0,0,0,0,2,1973880,14808575,9881840,1"},
    {"hilbert", "Hilbert curve, level 5", "5,0,2,0,0,0,9109504,16777215,16440510,6"},
    {"hilbert", "Hilbert curve, level 6", "6,0,2,0,0,0,16777215,5197615,0,5"},
    {"hilbert", "Open squares, ratio 4", "4,0,4,0,0,0,25600,55295,2124031,6"},
    {"cesaro", "Two levels", "2,0,0,0,0,0,25600,55295,2124031,6"},
    {"cesaro", "Three levels on slate", "3,0,0,0,0,0,13499135,5197615,0,5"},
    {"cesaro", "Four levels in plum", "4,0,0,0,0,0,9721248,16777215,12632256,1"},
    {"minkowski", "Minkowski sausage", "3,0,0,0,0,2,1973880,14808575,9881840,1"},
    {"minkowski", "Quadratic Koch island", "3,0,0,0,0,4,10501140,16777215,16440510,5"},
    {"minkowski", "Triangle of sausages", "2,0,0,0,0,3,25600,15463915,11852980,2"},
    {"sierpinski", "Outline, level 4", "4,0,0,0,0,0,9109504,16777215,16440510,1"},
    {"sierpinski", "Filled cells, level 5", "5,1,0,0,0,0,1973880,14808575,9881840,5"},
    {"sierpinski", "With its guide grid", "3,0,1,0,0,0,25600,15463915,11852980,3"},
    {"sierpinski-objects", "Sierpinski triangle", "6,1,0,100000,1,3,10501140,16777215,16440510,1"},
    {"sierpinski-objects", "Sierpinski carpet", "4,1,0,100000,1,4,1973880,14808575,9881840,5"},
    {"sierpinski-objects", "Pentaflake", "4,0,0,100000,1,5,9185370,16777215,16440550,3"},
    {"sierpinski-objects", "Hexaflake", "4,1,0,100000,1,6,8421376,16777215,15463915,6"},
    {"sierpinski-objects", "Chaos game", "4,0,1,200000,0,3,9109504,16777215,12632256,1"},
    {"peano", "Outline, level 2", "2,0,0,0,0,0,16777215,9721248,12632256,4"},
    {"peano", "Outline, level 3", "3,0,0,0,0,0,9109504,16777215,16440510,1"},
    {"peano", "Filled cells, level 3", "3,1,0,0,0,0,1973880,14808575,9881840,5"},
    {"square", "Normal, level 5", "5,0,0,0,0,0,9109504,16777215,16440510,1"},
    {"square", "Filled, level 5", "5,1,0,0,0,0,8421376,16777215,15463915,5"},
    {"square", "Outlined, level 6", "6,2,0,0,0,0,1973880,14808575,9881840,6"},
    // The same fold every time is the Heighway dragon; alternate folds fill a triangle.
    {"heighway", "Heighway dragon, 16 folds",
     "16,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,9109504,16777215,16440510,1"},
    {"heighway", "Heighway dragon, 12 folds",
     "12,1,1,1,1,1,1,1,1,1,1,1,1,0,0,0,0,1973880,14808575,9881840,5"},
    {"heighway", "Alternate folds, 12 folds",
     "12,1,0,1,0,1,0,1,0,1,0,1,0,0,0,0,0,25600,15463915,11852980,2"},
    {"heighway", "Feathers: 110 over and over, 12 folds",
     "12,1,1,0,1,1,0,1,1,0,1,1,0,0,0,0,0,9185370,16777215,16440550,3"},
    // The own curve: the level, zeros, then the colours and the fading; each of its grammars.
    {"own", "Koch snowflake", "5,0,0,0,0,0,10501140,16777215,16440510,1", "Snowflake"},
    {"own", "Koch curve", "5,0,0,0,0,0,1973880,14808575,9881840,5", "KochCurve"},
    {"own", "Quadratic Koch island", "3,0,0,0,0,0,25600,15463915,11852980,2",
     "QuadraticKochIsland"},
    {"own", "Minkowski sausage", "3,0,0,0,0,0,9185370,16777215,16440550,3", "MinkowskiSausage"},
    {"own", "Square bumps on a line", "4,0,0,0,0,0,8421376,16777215,15463915,2",
     "QuadraticKochCurve"},
    {"own", "Hilbert curve", "6,0,0,0,0,0,9109504,16777215,16440510,1", "Hilbert"},
    {"own", "Moore curve", "5,0,0,0,0,0,16777215,5197615,0,5", "Moore"},
    {"own", "Peano curve", "4,0,0,0,0,0,1973880,14808575,9881840,5", "Peano"},
    {"own", "Heighway dragon", "14,0,0,0,0,0,9109504,16777215,16440510,1", "Dragon"},
    {"own", "Terdragon", "8,0,0,0,0,0,25600,15463915,11852980,2", "Terdragon"},
    {"own", "L\u00e9vy C curve", "14,0,0,0,0,0,9185370,16777215,16440550,3", "Levy"},
    {"own", "Gosper flowsnake", "5,0,0,0,0,0,13499135,5197615,0,5", "Gosper"},
    {"own", "Sierpinski arrowhead", "7,0,0,0,0,0,1973880,14808575,9881840,5",
     "SierpinskiArrowhead"},
    {"own", "Sierpinski triangle", "6,0,0,0,0,0,10501140,16777215,16440510,1",
     "SierpinskiTriangle"},
    {"own", "Sierpinski curve", "4,0,0,0,0,0,8421376,16777215,15463915,2", "SierpinskiSquare"},
    {"own", "Crystal", "4,0,0,0,0,0,9109504,16777215,16440510,6", "Crystal"},
    {"own", "Board", "4,0,0,0,0,0,25600,55295,2124031,6", "Board"},
    {"own", "Octagon of 45-degree bumps", "4,0,0,0,0,0,9185370,16777215,16440550,3", "Octagon"},
    {"own", "Pentagon of 36-degree bumps", "4,0,0,0,0,0,1973880,14808575,9881840,5", "Pentagon"},
    {"own", "Penrose tiling", "5,0,0,0,0,0,16777215,5197615,0,5", "Penrose"},
    {"own", "Fractal plant", "6,0,0,0,0,0,25600,15463915,11852980,2", "Plant"},
    {"own", "Bush", "4,0,0,0,0,0,25600,14808575,9881840,5", "Bush"},
    {"own", "Weed in colours", "6,0,0,0,0,0,9109504,16777215,16440510,1", "Weed"},
    {"own", "Tree of free angles", "10,0,0,0,0,0,1973880,14808575,9881840,5", "FreeTree"},
};

} // namespace

// Each preset is written as recipe text and read back with ParseRecipe, so presets pass through
// the same reading as saved recipes. An entry that fails to parse is dropped without a message, so
// the result can be shorter than kShipped. Table order is kept.
std::vector<CRecipe> ShippedPresets() {
    std::vector<CRecipe> presets;
    for (const CShippedPreset& preset : kShipped) {
        // For the first entry the text is kRecipeKeyword, then "name: Classical snowflake",
        // "curve: koch" and "settings: 5,1,1,289,0,3,10501140,16777215,16440510,1", each line
        // ending with a newline.
        const CRecipeResult read =
            ParseRecipe(std::string(kRecipeKeyword) + "\nname: " + preset.pszName +
                        "\ncurve: " + preset.pszCurve + "\nsettings: " + preset.pszSettings + "\n");
        if (read.recipe) {
            presets.push_back(*read.recipe);
            // The grammar is set after parsing and replaces whatever the parsed record held.
            // ShippedGrammar looks it up by the name in pszGrammar.
            if (preset.pszGrammar != nullptr) {
                presets.back().picture.record.strGrammar = ShippedGrammar(preset.pszGrammar);
            }
        }
    }
    // The list is built anew on each call, so callers can change their copy freely.
    return presets;
}
