/*
 * Reads JSON text into a tree by recursive descent. One position moves through the text: `value`
 * skips blanks and chooses by the first byte, and arrays and objects call it back for what they
 * hold. Each reader leaves the position just after what it took, and the first mismatch throws
 * with the position reached.
 */
#include <algorithm>
#include <cstdlib>

#include "core/bytes/format_error.h"
#include "core/documents/json.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"

namespace trov::json {
namespace {

// Bounds the recursion, and with it the stack that hostile or broken text can use. Scalars count
// as a level too: 256 nested arrays pass if the innermost is empty, but not with a number in it.
constexpr int kMaxDepth = 256;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogateCount = 0x400;

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    Value document() {
        Value root = value();
        skip_space();
        if (!at_end()) {
            fail("trailing data");
        }
        return root;
    }

private:
    [[noreturn]] void fail(const char* reason) const {
        throw FormatError(strprintf("JSON: %s at byte %zu", reason, pos_));
    }

    bool at_end() const { return pos_ == text_.size(); }

    std::string_view take_run(std::string_view allowed) {
        const std::size_t start = pos_;
        // The search gives npos when the run reaches the end of the text; the minimum turns that
        // into the end, so `pos_` never passes the size.
        pos_ = std::min(text_.find_first_not_of(allowed, pos_), text_.size());
        return text_.substr(start, pos_ - start);
    }

    void skip_space() { take_run(" \t\n\r"); }

    // Moves only on a match, so callers can try one word after another from the same place.
    bool take(std::string_view word) {
        const bool found = text_.substr(pos_).starts_with(word);
        pos_ += found ? word.size() : 0;
        return found;
    }

    bool take_token(std::string_view token) {
        skip_space();
        return take(token);
    }

    void expect_token(std::string_view token) {
        if (!take_token(token)) {
            fail("unexpected character");
        }
    }

    Value value() {
        if (++depth_ > kMaxDepth) {
            fail("nested too deeply");
        }
        skip_space();
        // The choice by first byte reads `text_[pos_]` unchecked, so the end must be ruled out
        // here.
        if (at_end()) {
            fail("unexpected end");
        }
        Value result = value_by_first_byte();
        --depth_;
        return result;
    }

    Value value_by_first_byte() {
        const char first = text_[pos_];
        if (first == '"') {
            return Value::of_string(string());
        }
        if (first == '-' || is_digit(first)) {
            return number();
        }
        if (take("[")) {
            return array();
        }
        if (take("{")) {
            return object();
        }
        if (take("true") || take("false")) {
            // `first` was read before `take` moved on, so it still tells which of the two words
            // matched.
            return {.kind = Value::Kind::boolean, .boolean = first == 't'};
        }
        expect_token("null");
        return {};
    }

    Value array() {
        Value array{.kind = Value::Kind::array};
        // The empty array is settled first, because after "[" or a comma a value must follow:
        // "[1,]" fails on the bracket.
        if (!take_token("]")) {
            do {
                array.push(value());
            } while (take_token(","));
            expect_token("]");
        }
        return array;
    }

    Value object() {
        Value object = Value::empty_object();
        if (!take_token("}")) {
            do {
                const std::string key = string();
                expect_token(":");
                // When a key comes twice, the later value replaces the earlier.
                object.set(key, value());
            } while (take_token(","));
            expect_token("}");
        }
        return object;
    }

    Value number() {
        // Takes every byte that a number could hold, then requires strtod to use them all: "1.2.3"
        // stops at the second point and fails, as does a lone "-". The copy supplies the closing
        // NUL that strtod needs and a view lacks.
        const std::string token(take_run("+-0123456789.eE"));
        char* end = nullptr;
        const double number = std::strtod(token.c_str(), &end);
        if (*end != '\0') {
            fail("bad number");
        }
        return Value::of_number(number);
    }

    std::string string() {
        // Blanks are skipped before the opening quote only; after it every byte belongs to the
        // string.
        expect_token("\"");
        std::string text;
        for (char c = string_byte(); c != '"'; c = string_byte()) {
            if (c == '\\') {
                utf8::append(text, escape());
            } else {
                text += c;
            }
        }
        return text;
    }

    char string_byte() {
        if (at_end()) {
            fail("unterminated string");
        }
        return text_[pos_++];
    }

    char32_t escape() {
        constexpr std::string_view kLetters = "\"\\/bfnrt";
        constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
        const char letter = string_byte();
        if (letter == 'u') {
            return unicode_escape();
        }
        // The two texts run in parallel: "n" is at index 5 in the first, and the line feed at
        // index 5 in the second.
        const std::size_t index = kLetters.find(letter);
        if (index == std::string_view::npos) {
            fail("bad escape");
        }
        return kMeanings[index];
    }

    /// A surrogate without its partner stands for itself.
    char32_t unicode_escape() {
        const char32_t code = hex4();
        const std::size_t after_first = pos_;
        if (code - kHighSurrogates < kSurrogateCount && take("\\u")) {
            const char32_t low = hex4() - kLowSurrogates;
            if (low < kSurrogateCount) {
                return 0x10000 + (code - kHighSurrogates) * kSurrogateCount + low;
            }
            pos_ = after_first;
        }
        return code;
    }

    char32_t hex4() {
        if (text_.size() - pos_ < 4) {
            fail("bad \\u escape");
        }
        char32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const std::optional<unsigned> digit = hex_digit(text_[pos_++]);
            if (!digit) {
                fail("bad \\u escape");
            }
            code = code << 4 | *digit;
        }
        return code;
    }

    // Only a view: the caller's text must last as long as the parser.
    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

Value Value::parse(std::string_view text) {
    return Parser(text).document();
}

}  // namespace trov::json
