// SPDX-License-Identifier: MIT
#include "lsystem/ShippedGrammars.h"

namespace {

// Each rule replaces a symbol at every level; F and D draw a step, + and - turn by a full
// circle divided by the Angle. Symbols without a rule of their own only carry rules.
constexpr CShippedGrammar kShipped[] = {
    {"Snowflake", R"(Snowflake {     ; the Koch snowflake: a triangle whose sides grow bumps
  Angle 6
  Axiom F--F--F
  F=F+F--F+F
})"},
    {"KochCurve", R"(KochCurve {     ; one side of the snowflake
  Angle 6
  Axiom F
  F=F+F--F+F
})"},
    {"QuadraticKochIsland",
     R"(QuadraticKochIsland {   ; a square whose sides grow square bays and capes
  Angle 4
  Axiom F+F+F+F
  F=F+F-F-FF+F+F-F
})"},
    {"MinkowskiSausage", R"(MinkowskiSausage {      ; one side of the island
  Angle 4
  Axiom F
  F=F+F-F-FF+F+F-F
})"},
    {"QuadraticKochCurve", R"(QuadraticKochCurve {    ; square bumps on a line
  Angle 4
  Axiom F
  F=F+F-F-F+F
})"},
    {"Hilbert", R"(Hilbert {       ; the square visited cell by cell
  Angle 4
  Axiom X
  X=-YF+XFX+FY-
  Y=+XF-YFY-FX+
})"},
    {"Moore", R"(Moore {         ; four Hilbert curves joined into a loop
  Angle 4
  Axiom LFL+F+LFL
  L=-RF+LFL+FR-
  R=+LF-RFR-FL+
})"},
    {"Peano", R"(Peano {         ; the square visited in nine cells a level
  Angle 4
  Axiom X
  X=XFYFX+F+YFXFY-F-XFYFX
  Y=YFXFY-F-XFYFX+F+YFXFY
})"},
    {"Dragon",
     R"(Dragon {        ; the Heighway dragon: a strip of paper folded in half again and again
  Angle 4
  Axiom FX
  X=X+YF+
  Y=-FX-Y
})"},
    {"Terdragon", R"(Terdragon {     ; the dragon of three folds a level, at 120 degrees
  Angle 3
  Axiom F
  F=F+F-F
})"},
    {"Levy", R"(Levy {          ; the Levy C curve: each step becomes two at right angles
  Angle 8
  Axiom F
  F=+F--F+
})"},
    {"Gosper", R"(Gosper {        ; the flowsnake: seven hexagons a level; F and D both draw
  Angle 6
  Axiom F
  F=F-D--D+F++FF+D-
  D=+F-DD--D-F++F+D
})"},
    {"SierpinskiArrowhead", R"(SierpinskiArrowhead {   ; one stroke through the Sierpinski triangle
  Angle 6
  Axiom F
  F=D-F-D
  D=F+D+F
})"},
    {"SierpinskiTriangle", R"(SierpinskiTriangle {     ; triangles within triangles
  Angle 3
  Axiom F-D-D
  F=F-D+F+D-F
  D=DD
})"},
    {"SierpinskiSquare", R"(SierpinskiSquare {       ; the Sierpinski curve, closed round a square
  Angle 4
  Axiom F+XF+F+XF
  X=XF-F+F-XF+F+XF-F+F-X
})"},
    {"Crystal", R"(Crystal {       ; a square whose sides grow crosses
  Angle 4
  Axiom F+F+F+F
  F=FF+F++F+F
})"},
    {"Board", R"(Board {         ; a square of squares
  Angle 4
  Axiom F+F+F+F
  F=FF+F+F+F+FF
})"},
    {"Octagon",
     R"(Octagon {       ; an octagon whose sides grow bumps of 45 degrees; it stays closed
  Angle 8
  Axiom F+F+F+F+F+F+F+F
  F=F-F++F-F
})"},
    {"Pentagon",
     R"(Pentagon {      ; a pentagon whose sides grow bumps of 36 degrees; it stays closed
  Angle 10
  Axiom F++F++F++F++F
  F=F-F++F-F
})"},
    {"Penrose", R"(Penrose {       ; the rhombs of a Penrose tiling, by their edges (36 degrees)
  Angle 10
  Axiom [X]++[X]++[X]++[X]++[X]
  W=YF++ZF----XF[-YF----WF]++
  X=+YF--ZF[---WF--XF]+
  Y=-WF++XF[+++YF++ZF]-
  Z=--YF++++WF[+ZF++++XF]--XF
  F=
})"},
    {"Plant", R"(Plant {         ; a plant whose branches are copies of itself
  Angle 16
  Axiom X
  X=F-[[X]+X]+F[+FX]-X
  F=FF
})"},
    {"Bush", R"(Bush {          ; a bush of three-pronged branches
  Angle 16
  Axiom F
  F=FF-[-F+F+F]+[+F-F-F]
})"},
    {"Weed", R"(Weed {          ; branches in colours: C picks one, < and > move through them
  Angle 18
  Axiom X
  X=F[+C10X]F[-<4X]+X
  F=FF
})"},
    {"FreeTree",
     R"(FreeTree {      ; free angles (\ and /) and shrinking steps (@): drawn approximately
  Angle 4
  Axiom F
  F=D[\25@.7F]/20@.75F
})"},
};

} // namespace

// Returns all 24 entries in table order as a view over static storage, so the span stays valid for
// the whole run and callers can keep it without copying.
std::span<const CShippedGrammar> ShippedGrammars() {
    return kShipped;
}

// Searches the table linearly; the first entry whose name matches wins. The text returned views
// the same static literal, so it never dangles. For example, "Hilbert" stops at the sixth entry
// and returns its text from "Hilbert {" to the closing brace.
std::string_view ShippedGrammar(std::string_view name) {
    for (const CShippedGrammar& grammar : kShipped) {
        // The comparison turns pszName into a string_view and checks it byte for byte, so it is
        // case-sensitive: "hilbert" or "Hilbert " finds nothing. Only the entry's name field is
        // compared, never the name written inside its text.
        if (name == grammar.pszName) {
            return grammar.pszText;
        }
    }
    // A default-constructed view has size 0 and a null data pointer, so callers should test
    // empty() rather than compare the pointer. No shipped text is empty, so an empty result always
    // means the name was not found.
    return {};
}
