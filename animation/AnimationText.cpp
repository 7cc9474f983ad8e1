// SPDX-License-Identifier: MIT
#include "animation/AnimationText.h"

#include <vector>

#include "animation/Frames.h"
#include "explore/PictureEdits.h"
#include "explore/Recipe.h"

namespace {

// Blanks for trimming. The newline is left out because Blocks splits lines on it, and '\r' is kept
// in so that a line ending "\r\n" loses its '\r' when trimmed.
constexpr std::string_view kBlanks = " \t\r\v\f";

// An all-blank or empty text gives an empty view. Otherwise it gives the span from the first to
// the last non-blank, so "  fps: 30\r" becomes "fps: 30".
std::string_view Trimmed(std::string_view text) {
    const std::size_t nFirst = text.find_first_not_of(kBlanks);
    return nFirst == std::string_view::npos
               ? std::string_view()
               : text.substr(nFirst, text.find_last_not_of(kBlanks) - nFirst + 1);
}

// ASCII only, so keys and names compare the same whatever the locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// A whole-word match that ignores case. The lengths must agree first, so "in" never matches
// "in-out", nor "in-out" "in".
bool IsWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Lower(text[i]) != Lower(word[i])) {
            return false;
        }
    }
    return true;
}

// A "key: value" line, split and trimmed; none for a line without a colon.
struct CField {
    std::string_view key, value;
};
// The split is at the first colon, so a value may hold colons of its own. "size : 1920x1080" gives
// key "size" and value "1920x1080".
std::optional<CField> FieldOf(std::string_view line) {
    const std::size_t nColon = line.find(':');
    if (nColon == std::string_view::npos) {
        return std::nullopt;
    }
    return CField{Trimmed(line.substr(0, nColon)), Trimmed(line.substr(nColon + 1))};
}

// The text's blocks: runs of lines up to an empty one, each kept as its lines.
std::vector<std::vector<std::string_view>> Blocks(std::string_view text) {
    // Starts with one open block, and a blank line opens a new one only after a non-empty block.
    // Leading or repeated blank lines therefore make no empty blocks.
    std::vector<std::vector<std::string_view>> blocks(1);
    std::size_t nStart = 0;
    // The comparison is "<=" so that a last line without a newline is still read. A text ending in
    // '\n' makes one more, empty line, which counts as blank.
    while (nStart <= text.size()) {
        std::size_t nEnd = text.find('\n', nStart);
        if (nEnd == std::string_view::npos) {
            nEnd = text.size();
        }
        const std::string_view line = text.substr(nStart, nEnd - nStart);
        if (Trimmed(line).empty()) {
            if (!blocks.back().empty()) {
                blocks.emplace_back();
            }
        } else {
            blocks.back().push_back(line);
        }
        nStart = nEnd + 1;
    }
    // Blank lines at the end leave an empty open block, dropped here. Every block returned then
    // holds at least one line, and all-blank text gives no blocks.
    if (blocks.back().empty()) {
        blocks.pop_back();
    }
    return blocks;
}

// Names in both directions: FormatAnimation writes them and ReadKeyframe matches them with IsWord.
const struct {
    EEase ease;
    const char* pszName;
} kEases[] = {
    {EEase::Linear, "linear"}, {EEase::In, "in"}, {EEase::Out, "out"}, {EEase::InOut, "in-out"}};

const struct {
    ELoop loop;
    const char* pszName;
} kLoops[] = {{ELoop::None, "none"}, {ELoop::Wrap, "wrap"}, {ELoop::PingPong, "ping-pong"}};

// Shows at most 40 characters of a value in an error, with anything outside printable ASCII as
// '?', so the message stays one line. A 50-character value shows its first 40 and then "...'".
std::string Quote(std::string_view value) {
    std::string strQuoted = "'";
    for (char c : value.substr(0, 40)) {
        strQuoted += c >= ' ' && c <= '~' ? c : '?';
    }
    return strQuoted + (value.size() > 40 ? "...'" : "'");
}

// The first block: the frames' size and rate and the loop.
std::string ReadHeader(const std::vector<std::string_view>& lines, CAnimation& animation,
                       bool& bSized) {
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::optional<CField> field = FieldOf(lines[i]);
        if (!field) {
            return "the line " + Quote(lines[i]) + " of the first block is no \"key: value\"";
        }
        if (IsWord(field->key, "size")) {
            // Split at the first lowercase 'x'. Without one the height is none, so "1920X1080" is
            // refused.
            const std::size_t nX = field->value.find('x');
            const auto nWidth = ParseWholeNumber(field->value.substr(0, nX), 1, kMaxFrameSide);
            const auto nHeight =
                nX == std::string_view::npos
                    ? std::nullopt
                    : ParseWholeNumber(field->value.substr(nX + 1), 1, kMaxFrameSide);
            if (!nWidth || !nHeight) {
                return "the size " + Quote(field->value) +
                       " is not a width and a height from 1 to " + std::to_string(kMaxFrameSide) +
                       ", as in 1920x1080";
            }
            animation.nWidth = int(*nWidth);
            animation.nHeight = int(*nHeight);
            // Tells ParseAnimation that the size was given, so it is not replaced by the first
            // keyframe's.
            bSized = true;
        } else if (IsWord(field->key, "fps")) {
            const auto nFps = ParseWholeNumber(field->value, 1, kMaxFps);
            if (!nFps) {
                return "the fps " + Quote(field->value) + " is not a whole number from 1 to " +
                       std::to_string(kMaxFps);
            }
            animation.nFps = int(*nFps);
        } else if (IsWord(field->key, "loop")) {
            bool bKnown = false;
            // The names differ, so at most one matches even though the loop does not stop.
            for (const auto& loop : kLoops) {
                if (IsWord(field->value, loop.pszName)) {
                    animation.loop = loop.loop;
                    bKnown = true;
                }
            }
            if (!bKnown) {
                return "the loop " + Quote(field->value) + " is none, wrap or ping-pong";
            }
        }
    }
    return {};
}

// A keyframe's block: its number, times and ease, then its recipe.
std::string ReadKeyframe(const std::vector<std::string_view>& lines, std::string_view text,
                         CKeyframe& key, std::size_t nNumber) {
    // Keyframes are numbered from 1, the block's index in the text, and every error names its
    // keyframe.
    const std::string strWhich = "keyframe " + std::to_string(nNumber);
    std::size_t i = 0;
    // The fields end at the first line that is the recipe keyword. That line and every line after
    // it in the block are the recipe.
    for (; i < lines.size() && !IsWord(Trimmed(lines[i]), kRecipeKeyword); ++i) {
        const std::optional<CField> field = FieldOf(lines[i]);
        if (!field) {
            return strWhich + ": the line " + Quote(lines[i]) + " is no \"key: value\"";
        }
        // The first line must be "frame: n" with n this block's number. A missing number, an
        // unreadable one or one out of order is refused, so the text's keyframes run 1, 2, 3 and
        // so on.
        if (i == 0 && (!IsWord(field->key, "frame") ||
                       ParseWholeNumber(field->value, 1, kMaxKeyframes) != std::int64_t(nNumber))) {
            return "the block after keyframe " + std::to_string(nNumber - 1) +
                   " does not begin with \"frame: " + std::to_string(nNumber) + "\"";
        }
        // Hold and move are read alike; the assignment below picks the field by key.
        if (IsWord(field->key, "hold") || IsWord(field->key, "move")) {
            const std::optional<int> nMs = ParseSeconds(field->value);
            if (!nMs) {
                return strWhich + ": the " + std::string(field->key) + " " + Quote(field->value) +
                       " is not seconds from 0 to 3600, to the millisecond";
            }
            (IsWord(field->key, "hold") ? key.nHoldMs : key.nMoveMs) = *nMs;
        } else if (IsWord(field->key, "ease")) {
            bool bKnown = false;
            for (const auto& ease : kEases) {
                if (IsWord(field->value, ease.pszName)) {
                    key.ease = ease.ease;
                    bKnown = true;
                }
            }
            if (!bKnown) {
                return strWhich + ": the ease " + Quote(field->value) +
                       " is linear, in, out or in-out";
            }
        }
    }
    if (i == lines.size()) {
        return strWhich + " gives no picture: its block has no line \"" + kRecipeKeyword + "\"";
    }
    // The recipe is cut from the whole text as one slice, from its keyword line to the end of the
    // block's last line, line endings included. This works because Blocks' views point into the
    // same text that ParseAnimation passes here.
    const std::size_t nFrom = std::size_t(lines[i].data() - text.data());
    const std::string_view last = lines.back();
    const CRecipeResult read = ParseRecipe(
        text.substr(nFrom, std::size_t(last.data() + last.size() - text.data()) - nFrom));
    if (!read.recipe) {
        return strWhich + ": " + read.strError;
    }
    // Only the recipe's picture is kept.
    key.picture = read.recipe->picture;
    return {};
}

} // namespace

std::optional<int> ParseSeconds(std::string_view text) {
    // A trailing 's' is optional, and the blanks before it are trimmed, as in "2 s".
    if (!text.empty() && (text.back() == 's' || text.back() == 'S')) {
        text = Trimmed(text.substr(0, text.size() - 1));
    }
    const std::size_t nPoint = text.find('.');
    const std::string_view whole = text.substr(0, nPoint);
    std::string fraction(nPoint == std::string_view::npos ? "" : text.substr(nPoint + 1));
    // Allows at most three digits after the point, and a point needs at least one digit after it,
    // so "2." is refused.
    if (fraction.size() > 3 || (nPoint != std::string_view::npos && fraction.empty()) ||
        fraction.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    // Pads the fraction to milliseconds: "1.25" gives "250", so 1250 ms.
    fraction.resize(3, '0');
    const auto nWhole = ParseWholeNumber(whole, 0, kMaxSegmentMs / 1000);
    const auto nFraction = ParseWholeNumber(fraction, 0, 999);
    // Whole seconds alone may reach 3600, so the sum is checked as well: "3600.001" gives 3600001
    // and is refused.
    if (!nWhole || !nFraction || *nWhole * 1000 + *nFraction > kMaxSegmentMs) {
        return std::nullopt;
    }
    return int(*nWhole * 1000 + *nFraction);
}

std::string FormatSeconds(int nMs) {
    std::string strText = std::to_string(nMs / 1000);
    if (nMs % 1000 != 0) {
        // Adding 1000 pads the remainder to three digits before the leading '1' is cut: 1005 gives
        // "005", then "1.005". For 1250, "250" becomes "25" once trailing zeros are stripped, so
        // "1.25", which ParseSeconds reads back as 1250.
        std::string strFraction = std::to_string(1000 + nMs % 1000).substr(1);
        while (strFraction.back() == '0') {
            strFraction.pop_back();
        }
        strText += "." + strFraction;
    }
    return strText;
}

std::string FormatAnimation(const CAnimation& animation) {
    // Writes the layout ParseAnimation reads. Each keyframe's block begins with a blank line so
    // that Blocks splits it off, and its "frame:" number is i + 1, the number ReadKeyframe
    // expects.
    std::string strText = std::string(kAnimationKeyword) + "\n";
    strText += "size: " + std::to_string(animation.nWidth) + "x" +
               std::to_string(animation.nHeight) + "\n";
    strText += "fps: " + std::to_string(animation.nFps) + "\n";
    for (const auto& loop : kLoops) {
        if (loop.loop == animation.loop) {
            strText += std::string("loop: ") + loop.pszName + "\n";
        }
    }
    for (std::size_t i = 0; i < animation.keyframes.size(); ++i) {
        const CKeyframe& key = animation.keyframes[i];
        strText += "\nframe: " + std::to_string(i + 1) + "\n";
        strText += "hold: " + FormatSeconds(key.nHoldMs) + "\n";
        strText += "move: " + FormatSeconds(key.nMoveMs) + "\n";
        for (const auto& ease : kEases) {
            if (ease.ease == key.ease) {
                strText += std::string("ease: ") + ease.pszName + "\n";
            }
        }
        // The recipe follows the fields with no blank line, inside the keyframe's block.
        strText += PictureRecipeText(key.picture);
    }
    return strText;
}

bool HoldsAnimation(std::string_view text) {
    // Only the first kMaxRecipeBytes bytes are looked at. Leading blank lines are skipped, since
    // Blocks makes no empty blocks, so the first non-blank line is compared.
    const std::vector<std::vector<std::string_view>> blocks =
        Blocks(text.substr(0, kMaxRecipeBytes));
    return !blocks.empty() && IsWord(Trimmed(blocks[0][0]), kAnimationKeyword);
}

CAnimationResult ParseAnimation(std::string_view text) {
    const auto fail = [](std::string strError) {
        return CAnimationResult{std::nullopt, std::move(strError)};
    };
    // The limits are checked before any splitting, over the whole text.
    if (text.size() > kMaxRecipeBytes) {
        return fail("the animation is longer than " + std::to_string(kMaxRecipeBytes) +
                    " bytes, a recipe's limit");
    }
    if (text.find('\0') != std::string_view::npos) {
        return fail("the animation holds a zero byte, which no text has");
    }
    const std::vector<std::vector<std::string_view>> blocks = Blocks(text);
    if (blocks.empty() || !IsWord(Trimmed(blocks[0][0]), kAnimationKeyword)) {
        return fail(std::string("the text does not begin with the line \"") + kAnimationKeyword +
                    "\"");
    }
    // Holds the defaults of CAnimation (800x600, 30 fps, no loop) for any field the header leaves
    // out.
    CAnimation animation;
    bool bSized = false;
    if (std::string strError = ReadHeader(blocks[0], animation, bSized); !strError.empty()) {
        return fail(strError);
    }
    // Each block after the header is one keyframe.
    if (blocks.size() < 2) {
        return fail("the animation has no keyframe");
    }
    if (blocks.size() - 1 > std::size_t(kMaxKeyframes)) {
        return fail("the animation has more than " + std::to_string(kMaxKeyframes) + " keyframes");
    }
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        CKeyframe key;
        // The block's index is the keyframe's number, which its "frame:" line must repeat.
        if (std::string strError = ReadKeyframe(blocks[i], text, key, i); !strError.empty()) {
            return fail(strError);
        }
        animation.keyframes.push_back(std::move(key));
    }
    // There is at least one keyframe, because the block count was checked above.
    const CPictureDescription& first = animation.keyframes.front().picture;
    // With no size in the header, the first keyframe's picture gives it, clamped to kMaxFrameSide
    // a side. Without a picture there, the size stays 800x600.
    if (!bSized && first.HasPicture()) {
        animation.nWidth = std::min(first.nWidth, kMaxFrameSide);
        animation.nHeight = std::min(first.nHeight, kMaxFrameSide);
    }
    // Reframes every keyframe at the animation's size; this can fail when a scaled window grows
    // too large.
    if (std::string strError = FitKeyframes(animation); !strError.empty()) {
        return fail(strError);
    }
    return {animation, {}};
}
