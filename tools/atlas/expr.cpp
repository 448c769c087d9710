/*
 * Evaluates arithmetic text in a single pass and formats the results for SVG. Each precedence
 * level is a method that calls the next tighter one: sums call products, products call unary
 * signs, and those call primaries, which return to sums for parentheses and function arguments.
 * All of them advance one shared position, and a failure at any level throws with the whole
 * expression quoted. The entry point also rejects results that are not finite.
 */
#include "atlas/expr.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/tool_error.hpp"

namespace tools::atlas {
namespace {

// Recursive descent over the text; evaluates while it parses (expressions are short and each is
// evaluated once per frame, so there is nothing to gain from building a tree).
class Parser {
public:
    // Both the text and the variables are only referred to, so they must outlive the parser.
    Parser(std::string_view text, const NumberVars& vars) : s_(text), vars_(vars) {}

    double parseAll() {
        double v = parseSum();
        skipBlanks();
        // Without this test the text \"2 3\" would quietly evaluate to 2.
        if (pos_ != s_.size()) fail("unexpected '" + std::string(1, s_[pos_]) + "'");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw ToolError("in ${" + std::string(s_) + "}: " + why);
    }

    void skipBlanks() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
    }

    // Leading blanks are consumed even when the character does not match; only a match moves past
    // the character itself.
    bool take(char c) {
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // The loop folds from the left, so 8 - 3 - 2 is (8 - 3) - 2 = 3.
    double parseSum() {
        double v = parseProduct();
        while (true) {
            if (take('+'))
                v += parseProduct();
            else if (take('-'))
                v -= parseProduct();
            else
                return v;
        }
    }

    // Operands are unary expressions, which is why 2 * -3 needs no parentheses.
    double parseProduct() {
        double v = parseUnary();
        while (true) {
            if (take('*')) {
                v *= parseUnary();
            } else if (take('/')) {
                double d = parseUnary();
                if (d == 0) fail("division by zero");
                v /= d;
            } else {
                return v;
            }
        }
    }

    double parseUnary() {
        if (take('-')) return -parseUnary();
        if (take('+')) return parseUnary();
        return parsePrimary();
    }

    double parsePrimary() {
        skipBlanks();
        if (pos_ >= s_.size()) fail("the expression ends too early");
        char c = s_[pos_];
        if (c == '(') {
            ++pos_;
            double v = parseSum();
            if (!take(')')) fail("missing ')'");
            return v;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return parseNumberLiteral();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::string name = parseName();
            // Only the parenthesis tells a call from a variable, so a variable may share a
            // function's name.
            if (take('(')) return callFunction(name);
            auto it = vars_.find(name);
            if (it == vars_.end()) fail("unknown name '" + name + "'");
            return it->second;
        }
        fail("unexpected '" + std::string(1, c) + "'");
    }

    double parseNumberLiteral() {
        std::size_t start = pos_;
        while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.'))
            ++pos_;
        // The exponent is taken only if a digit follows it. 2e3 is read as 2000, while in 2e the
        // position goes back to the e, the literal is 2 and the e is reported as unexpected.
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            std::size_t save = pos_++;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
                while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
                    ++pos_;
            } else {
                pos_ = save;
            }
        }
        std::string lit(s_.substr(start, pos_ - start));
        char* end = nullptr;
        double v = std::strtod(lit.c_str(), &end);
        // The scan above accepts any mix of digits and dots, so 1.2.3 arrives here whole; strtod
        // stops at the second dot and the mismatch is caught.
        if (end != lit.c_str() + lit.size()) fail("bad number '" + lit + "'");
        return v;
    }

    std::string parseName() {
        std::size_t start = pos_;
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
            ++pos_;
        return std::string(s_.substr(start, pos_ - start));
    }

    // The opening parenthesis has already been consumed by the caller. An immediate closing one
    // means no arguments; otherwise sums are read until no comma follows.
    double callFunction(const std::string& name) {
        std::vector<double> args;
        if (!take(')')) {
            do {
                args.push_back(parseSum());
            } while (take(','));
            if (!take(')')) fail("missing ')' after the arguments of " + name);
        }
        struct Fn {
            const char* name;
            std::size_t arity;
            std::function<double(const std::vector<double>&)> call;
        };
        static const Fn table[] = {
            {"sin", 1, [](const auto& a) { return std::sin(a[0]); }},
            {"cos", 1, [](const auto& a) { return std::cos(a[0]); }},
            {"tan", 1, [](const auto& a) { return std::tan(a[0]); }},
            {"abs", 1, [](const auto& a) { return std::fabs(a[0]); }},
            {"floor", 1, [](const auto& a) { return std::floor(a[0]); }},
            {"ceil", 1, [](const auto& a) { return std::ceil(a[0]); }},
            {"round", 1, [](const auto& a) { return std::round(a[0]); }},
            {"sqrt", 1, [](const auto& a) { return std::sqrt(std::fmax(a[0], 0.0)); }},
            {"min", 2, [](const auto& a) { return std::fmin(a[0], a[1]); }},
            {"max", 2, [](const auto& a) { return std::fmax(a[0], a[1]); }},
            {"pow", 2, [](const auto& a) { return std::pow(a[0], a[1]); }},
            // mod always lands in [0, b) so that frame arithmetic such as mod(f + 3, n) wraps.
            {"mod", 2,
             [](const auto& a) {
                 // fmod keeps the sign of the dividend: mod(-1, 8) gives -1 here, and adding 8
                 // makes it 7.
                 double r = std::fmod(a[0], a[1]);
                 return r < 0 ? r + std::fabs(a[1]) : r;
             }},
            {"clamp", 3, [](const auto& a) { return std::fmin(std::fmax(a[0], a[1]), a[2]); }},
            {"lerp", 3, [](const auto& a) { return a[0] + (a[1] - a[0]) * a[2]; }},
        };
        for (const auto& fn : table) {
            if (name != fn.name) continue;
            // The table's functions index their arguments unchecked, so the count must be verified
            // before the call, and before the mod test below reads args[1].
            if (args.size() != fn.arity)
                fail(name + " takes " + std::to_string(fn.arity) + " argument(s), not " +
                     std::to_string(args.size()));
            if (name == "mod" && args[1] == 0) fail("mod by zero");
            return fn.call(args);
        }
        fail("unknown function '" + name + "'");
    }

    std::string_view s_;
    const NumberVars& vars_;
    std::size_t pos_ = 0;
};

} // namespace

double evalExpr(std::string_view text, const NumberVars& vars) {
    double v = Parser(text, vars).parseAll();
    // This catches what the parser lets through, such as pow(0, -1), which is infinite.
    if (!std::isfinite(v))
        throw ToolError("in ${" + std::string(text) + "}: the result is not a finite number");
    return v;
}

std::string formatNumber(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s(buf);
    if (auto dot = s.find('.'); dot != std::string::npos) {
        // The point stops the loop, so 100.0000 shrinks to \"100.\" and then \"100\", keeping its
        // own zeros.
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A tiny negative such as -0.00001 prints as -0.0000 and is trimmed to \"-0\" by the lines
    // above.
    if (s == "-0") s = "0";
    return s;
}

} // namespace tools::atlas
