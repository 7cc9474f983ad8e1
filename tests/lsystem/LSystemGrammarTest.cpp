// SPDX-License-Identifier: MIT
#include "lsystem/LSystemGrammar.h"

#include <gtest/gtest.h>

#include <string>

#include "lsystem/ShippedGrammars.h"

namespace {

TEST(LSystemGrammarTest, ReadsAnEntryItsAngleAxiomAndRules) {
    const CLSystemFile file = ParseLSystem("; a comment\n"
                                           "Koch {   ; after the name\n"
                                           "  angle 6\n"
                                           "  AXIOM f--f--F\n"
                                           "  F = F+F - - F+F\n"
                                           "}\n");
    // gtest builds the text after << only when the assertion fails, that is when errors has an
    // entry, so errors[0] is read only then.
    ASSERT_TRUE(file.errors.empty()) << file.errors[0].strMessage;
    ASSERT_EQ(file.entries.size(), 1u);
    const CLSystemEntry& entry = file.entries[0];
    EXPECT_TRUE(entry.bValid);
    EXPECT_FALSE(entry.bApproximate);
    EXPECT_EQ(entry.strName, "Koch");
    EXPECT_EQ(entry.nLine, 2);
    EXPECT_EQ(entry.nAngle, 6);
    EXPECT_EQ(FormatLSystemString(entry.axiom), "F--F--F");
    ASSERT_EQ(entry.rules.size(), 1u);
    EXPECT_EQ(entry.rules[0].chSymbol, 'F');
    EXPECT_EQ(FormatLSystemString(entry.rules[0].body), "F+F--F+F");
    EXPECT_EQ(entry.strText.substr(0, 6), "Koch {");
    EXPECT_EQ(entry.strText.back(), '}');
}

TEST(LSystemGrammarTest, ReadsEveryCommandOfTheFormat) {
    // Traced token by token: \22.5 turns by 22.5 degrees and /10 by -10; @2 scales by 2, @I4 by
    // 1/4, @Q9 by the root of 9 and @IQ4 by 1/2; C3 sets colour 3, while a bare C stays a symbol;
    // <2 adds 2 and each > adds -1; X and a lower-case c are symbols.
    const CLSystemFile file =
        ParseLSystem("All {\n Angle 5\n Axiom FDGM+-|![]\\22.5/10@2@I4@Q9@IQ4C3C<2>>Xc\n}");
    ASSERT_TRUE(file.errors.empty()) << file.errors[0].strMessage;
    const CLSystemString& axiom = file.entries[0].axiom;
    const std::vector<ELSystemOp> ops = {
        ELSystemOp::Draw,      ELSystemOp::Draw,        ELSystemOp::Move,
        ELSystemOp::Move,      ELSystemOp::TurnLeft,    ELSystemOp::TurnRight,
        ELSystemOp::Reverse,   ELSystemOp::Swap,        ELSystemOp::Push,
        ELSystemOp::Pop,       ELSystemOp::TurnDegrees, ELSystemOp::TurnDegrees,
        ELSystemOp::Scale,     ELSystemOp::Scale,       ELSystemOp::Scale,
        ELSystemOp::Scale,     ELSystemOp::ColourSet,   ELSystemOp::Symbol,
        ELSystemOp::ColourAdd, ELSystemOp::ColourAdd,   ELSystemOp::ColourAdd,
        ELSystemOp::Symbol,    ELSystemOp::Symbol};
    ASSERT_EQ(axiom.size(), ops.size());
    for (std::size_t i = 0; i < ops.size(); ++i) {
        EXPECT_EQ(axiom[i].op, ops[i]) << i;
    }
    EXPECT_DOUBLE_EQ(axiom[10].fValue, 22.5);
    EXPECT_DOUBLE_EQ(axiom[11].fValue, -10);
    EXPECT_DOUBLE_EQ(axiom[12].fValue, 2);
    EXPECT_DOUBLE_EQ(axiom[13].fValue, 0.25);
    EXPECT_DOUBLE_EQ(axiom[14].fValue, 3);
    EXPECT_DOUBLE_EQ(axiom[15].fValue, 0.5);
    EXPECT_EQ(axiom[16].nValue, 3);
    EXPECT_EQ(axiom[17].chSymbol, 'C'); // C without a number is a symbol
    EXPECT_EQ(axiom[18].nValue, 2);
    EXPECT_EQ(axiom[19].nValue, -1);
    EXPECT_EQ(axiom[20].nValue, -1);
    EXPECT_EQ(axiom[22].chSymbol, 'C'); // any case
    // Free degrees and scaling make the entry approximate, unlike the whole-step turns of
    // ReadsAnEntryItsAngleAxiomAndRules.
    EXPECT_TRUE(file.entries[0].bApproximate);
}

// The second entry shows that no space is needed before '{' and that the entry's text stops at its
// closing brace. The lookup by name ignores case and gives a pointer into file.entries, or nullptr
// when no entry matches.
TEST(LSystemGrammarTest, ReadsSeveralEntriesAndFindsThemByName) {
    const std::string text = "A {\nAngle 4\nAxiom F\n}\n\nB{Angle 3\nAxiom F\n}\n";
    const CLSystemFile file = ParseLSystem(text);
    ASSERT_TRUE(file.errors.empty()) << file.errors[0].strMessage;
    ASSERT_EQ(file.entries.size(), 2u);
    EXPECT_EQ(file.entries[1].strName, "B");
    EXPECT_EQ(file.entries[1].nAngle, 3);
    EXPECT_EQ(file.entries[1].strText, "B{Angle 3\nAxiom F\n}");
    EXPECT_EQ(FindLSystemEntry(file, "b"), &file.entries[1]);
    EXPECT_EQ(FindLSystemEntry(file, "C"), nullptr);
}

// "F=" with nothing after it is still a rule: one rule whose body is empty.
TEST(LSystemGrammarTest, AnEmptyRuleDeletesItsSymbol) {
    const CLSystemFile file = ParseLSystem("E {\nAngle 4\nAxiom FX\nF=\n}");
    ASSERT_TRUE(file.errors.empty());
    ASSERT_EQ(file.entries[0].rules.size(), 1u);
    EXPECT_TRUE(file.entries[0].rules[0].body.empty());
}

// Each shipped text must hold exactly one entry whose kept text is the whole shipped text, so no
// comment or blank line may stand outside its braces.
TEST(LSystemGrammarTest, EveryShippedGrammarReadsWithoutError) {
    for (const CShippedGrammar& grammar : ShippedGrammars()) {
        const CLSystemFile file = ParseLSystem(grammar.pszText);
        EXPECT_TRUE(file.errors.empty())
            << grammar.pszName << ": " << file.errors[0].nLine << ":" << file.errors[0].nColumn
            << " " << file.errors[0].strMessage;
        ASSERT_EQ(file.entries.size(), 1u) << grammar.pszName;
        EXPECT_EQ(file.entries[0].strName, grammar.pszName);
        EXPECT_EQ(file.entries[0].strText, grammar.pszText);
    }
}

// One expected error: where the first error should sit (one-based line and column) and some text
// its message must contain.
struct CErrorCase {
    const char* pszText;
    int nLine;
    int nColumn;
    const char* pszMessage; // a part of the message
};

class LSystemErrorTest : public testing::TestWithParam<CErrorCase> {};

// Only the first error is checked. Whenever the text has an error, no entry may be marked valid.
TEST_P(LSystemErrorTest, PlacesTheErrorAtItsLineAndColumn) {
    const CErrorCase& c = GetParam();
    const CLSystemFile file = ParseLSystem(c.pszText);
    ASSERT_FALSE(file.errors.empty()) << c.pszText;
    EXPECT_EQ(file.errors[0].nLine, c.nLine) << file.errors[0].strMessage;
    EXPECT_EQ(file.errors[0].nColumn, c.nColumn) << file.errors[0].strMessage;
    EXPECT_NE(file.errors[0].strMessage.find(c.pszMessage), std::string::npos)
        << file.errors[0].strMessage;
    for (const CLSystemEntry& entry : file.entries) {
        EXPECT_FALSE(entry.bValid);
    }
}

// An error that belongs to the whole entry (no Axiom, no Angle, not closed) sits on its name at
// 1:1. Otherwise the column points at the fault: in "Angle 0" the number begins at column 7, in
// "Angle 4 5" the extra number is at 9, in "Axiom F]" the bracket is at 8, "F[F[" is reported at
// its first open bracket, and "@II2" at its second I.
INSTANTIATE_TEST_SUITE_P(
    Cases, LSystemErrorTest,
    testing::Values(CErrorCase{"A {\nAngle 4\n}", 1, 1, "gives no Axiom"},
                    CErrorCase{"A {\nAxiom F\n}", 1, 1, "gives no Angle"},
                    CErrorCase{"A {\nAngle 4\nAxiom F\n", 1, 1, "is not closed"},
                    CErrorCase{"A\n", 1, 2, "followed by {"},
                    CErrorCase{"A {\nAngle 0\nAxiom F\n}", 2, 7, "from 1 to 3600"},
                    CErrorCase{"A {\nAngle 3601\nAxiom F\n}", 2, 7, "from 1 to 3600"},
                    CErrorCase{"A {\nAngle x\nAxiom F\n}", 2, 7, "whole number"},
                    CErrorCase{"A {\nAngle 4 5\nAxiom F\n}", 2, 9, "one number"},
                    CErrorCase{"A {\nAngle 4\nAxiom F\nAxiom G\n}", 4, 1, "Axiom twice"},
                    CErrorCase{"A {\nAngle 4\nAxiom F\nF=F\nf=G\n}", 5, 1, "rule for 'F' twice"},
                    CErrorCase{"A {\nAngle 4\nAxiom F\n+=F\n}", 4, 1, "command of the turtle"},
                    CErrorCase{"A {\nAngle 4\nAxiom F\nhello\n}", 4, 1, "Expected Angle, Axiom"},
                    CErrorCase{"A {\nAngle 4\nAxiom F]\n}", 3, 8, "closes no ["},
                    CErrorCase{"A {\nAngle 4\nAxiom F[F[\n}", 3, 8, "not closed by a ]"},
                    CErrorCase{"A {\nAngle 4\nAxiom F\\F\n}", 3, 8, "takes a number of degrees"},
                    CErrorCase{"A {\nAngle 4\nAxiom F@\n}", 3, 8, "takes a factor"},
                    CErrorCase{"A {\nAngle 4\nAxiom F@0\n}", 3, 8, "from 0.000001"},
                    CErrorCase{"A {\nAngle 4\nAxiom F@II2\n}", 3, 10, "I and Q once"},
                    CErrorCase{"A {\nAngle 4\nAxiom F=F\n}", 3, 8, "cannot stand in a string"},
                    // Columns count characters, not bytes.
                    CErrorCase{"A {\n; \xC3\xA9t\xC3\xA9\nAngle 4\nAxiom \xC3\xA9\xC3\xA9{\n}", 4,
                               7, "cannot stand in a string"}));

TEST(LSystemGrammarTest, BracketsNestAtMostTheirLimitInAString) {
    // "X=" fills columns 1 and 2, so the brackets start at column 3 and the one past the limit,
    // number kMaxLSystemNesting + 1, is at column 3 + kMaxLSystemNesting. Exactly the limit must
    // still read without error.
    const std::string strDeep =
        "X=" + std::string(kMaxLSystemNesting + 1, '[') + std::string(kMaxLSystemNesting + 1, ']');
    const CLSystemFile deep = ParseLSystem("A {\nAngle 4\nAxiom F\n" + strDeep + "\n}");
    ASSERT_EQ(deep.errors.size(), 1u);
    EXPECT_EQ(deep.errors[0].nLine, 4);
    EXPECT_EQ(deep.errors[0].nColumn, 3 + kMaxLSystemNesting);
    const std::string strDeepest =
        "X=" + std::string(kMaxLSystemNesting, '[') + std::string(kMaxLSystemNesting, ']');
    EXPECT_TRUE(ParseLSystem("A {\nAngle 4\nAxiom F\n" + strDeepest + "\n}").errors.empty());
}

TEST(LSystemGrammarTest, ATextLargerThanTheLimitIsRefusedAtOnce) {
    // The text is all spaces, so its size is the only thing that can be wrong. Exactly one error
    // is reported, and no entry is read.
    const CLSystemFile file = ParseLSystem(std::string(kMaxLSystemFileBytes + 1, ' '));
    ASSERT_EQ(file.errors.size(), 1u);
    EXPECT_TRUE(file.entries.empty());
}

TEST(LSystemGrammarTest, ErrorsAreKeptWithinTheirLimit) {
    std::string text = "A {\nAngle 4\nAxiom F\n";
    // Every one of these lines holds a lone '!' inside the entry. The test expects the number of
    // errors to come out at exactly kMaxLSystemErrors.
    for (int i = 0; i < 500; ++i) {
        text += "!\n";
    }
    text += "}\n";
    const CLSystemFile file = ParseLSystem(text);
    EXPECT_EQ(file.errors.size(), kMaxLSystemErrors);
}

} // namespace
