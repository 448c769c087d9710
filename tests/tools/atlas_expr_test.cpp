// The frame-template language: expressions, number formatting and ${...} expansion.
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

#include "atlas/expr.hpp"
#include "atlas/svg_template.hpp"
#include "common/tool_error.hpp"

using namespace tools::atlas;

namespace {

// Checks the frame-template language in three layers: evalExpr computes an expression from named
// numbers, formatNumber turns a number into SVG text, and expandTemplate replaces the ${...}
// pieces with the variables that frameVars builds for one frame. Tables of cases drive the first
// two. Errors arrive as ToolError, and several tests look for a fragment of the message, so those
// words are part of what is tested.
struct ExprCase {
    const char* text;
    double value;
};

TEST(AtlasExpr, EvaluatesWithPrecedenceVariablesAndFunctions) {
    // The values agree with each other as for frame 3 of 8: t is f / n = 0.375.
    NumberVars vars{{"f", 3}, {"n", 8}, {"t", 0.375}, {"pi", std::numbers::pi}};
    const ExprCase cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"10 - 4 - 3", 3}, // left to right
        {"12 / 3 / 2", 2},
        {"-2 * -3", 6},
        {"- (f + 1)", -4},
        {"2 * -f", -6},
        {"1.5e1 + .5", 15.5},
        {"f / n", 0.375},
        {"sin(pi / 2)", 1},
        {"cos(2 * pi * t)", std::cos(2 * std::numbers::pi * 0.375)},
        {"abs(-2.5) + floor(1.9) + ceil(1.1) + round(2.5)", 2.5 + 1 + 2 + 3},
        {"min(f, 2) + max(f, 2)", 5},
        {"mod(f + 6, n)", 1},
        {"mod(-1, n)", 7}, // wraps into [0, n) for frame arithmetic
        {"mod(-0.5, 2)", 1.5},
        {"sqrt(16) + pow(2, 3)", 12},
        {"clamp(f * 10, 0, 12) + lerp(10, 20, t)", 12 + 13.75},
    };
    // The tolerance is for sin and cos, whose results are not exact. round(2.5) has to give 3,
    // which rules out rounding halves to even.
    for (const auto& c : cases)
        EXPECT_NEAR(evalExpr(c.text, vars), c.value, 1e-9) << c.text;
}

TEST(AtlasExpr, RejectsBadExpressionsWithAReason) {
    NumberVars vars{{"f", 1}};
    // Each pair is a bad text and a fragment its message must contain. With f = 1 the divisor f -
    // 1 is zero only once evaluated, so checking the syntax alone would not find it.
    const std::pair<const char*, const char*> cases[] = {
        {"q + 1", "unknown name 'q'"},       {"1 +", "ends too early"},
        {"(1 + 2", "missing ')'"},           {"1 2", "unexpected '2'"},
        {"4 / (f - 1)", "division by zero"}, {"mod(3, 0)", "mod by zero"},
        {"sin(1, 2)", "sin takes 1"},        {"wobble(1)", "unknown function 'wobble'"},
        {"2 $ 3", "unexpected '$'"},         {"", "ends too early"},
    };
    for (const auto& [text, why] : cases) {
        try {
            evalExpr(text, vars);
            // Records the failure and goes on, so one accepted text does not hide the cases after
            // it.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const tools::ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << text << " -> " << e.what();
        }
    }
}

TEST(AtlasExpr, FormatsNumbersForSvgText) {
    // At most four decimals, without trailing zeros or an exponent. A value that rounds to zero
    // loses its sign too: -0.00001 gives 0, not -0.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},         {-0.0, "0"},         {-0.00001, "0"},       {3, "3"},
        {-2.5, "-2.5"},   {1.0 / 3, "0.3333"}, {12.34567, "12.3457"}, {1e6, "1000000"},
        {0.10000, "0.1"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(formatNumber(v), text) << v;
}

TEST(AtlasTemplate, ExpandsEachFrameWithItsOwnVariables) {
    TemplateVars sprite;
    sprite.numbers["amp"] = 4;
    sprite.texts["body"] = "#e8483a";
    // Blanks around a name are allowed, and a text variable such as body goes in unchanged.
    const char* svg = "<rect x=\"${f*10}\" y=\"${amp*t}\" fill=\"${ body }\" w=\"${n}\"/>";
    EXPECT_EQ(expandTemplate(svg, frameVars(0, 4, sprite)),
              "<rect x=\"0\" y=\"0\" fill=\"#e8483a\" w=\"4\"/>");
    // Frame 3 of 4 gives f * 10 = 30 and t = 3 / 4, so amp * t = 4 * 0.75 = 3.
    EXPECT_EQ(expandTemplate(svg, frameVars(3, 4, sprite)),
              "<rect x=\"30\" y=\"3\" fill=\"#e8483a\" w=\"4\"/>");
}

TEST(AtlasTemplate, KeepsOtherDollarsAndEscapesALiteralOpening) {
    TemplateVars none;
    // A lone $ is ordinary text. $${ yields a literal ${, and the x after it is not looked up, or
    // the unknown name would throw.
    EXPECT_EQ(expandTemplate("cost $5 and $${x} and ${1+1}", frameVars(0, 1, none)),
              "cost $5 and ${x} and 2");
    EXPECT_FALSE(isTemplate("plain <svg/>"));
    EXPECT_TRUE(isTemplate("a ${f} b"));
}

TEST(AtlasTemplate, NamesTheTemplateLineOfABadPiece) {
    TemplateVars none;
    try {
        expandTemplate("<svg>\n<g>\n<rect x=\"${f + nope}\"/>\n", frameVars(0, 2, none));
        FAIL() << "accepted an unknown name";
    } catch (const tools::ToolError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("line 3"), std::string::npos) << msg;
        EXPECT_NE(msg.find("nope"), std::string::npos) << msg;
    }
    EXPECT_THROW(expandTemplate("x=\"${f + 1\"", frameVars(0, 1, none)),
                 tools::ToolError); // no closing brace
}

} // namespace
