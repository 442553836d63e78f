/*
 * Turns the text of one [lamps] key into lamp specs or a pair of sizes. The key picks the list,
 * commas cut the value into pieces, and a reader walks the blank-separated tokens of each piece:
 * three numbers start a lamp, and keywords then adjust the lamp started last. Faults travel as
 * FormatError up to the key parser, which turns them into its return code and message.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text/strings.h"
#include "model/car/lamps/mod_lamps.h"

namespace trov::race {
namespace {

constexpr std::size_t kLongestNumber = 40;
constexpr float kColorLimit = 16;
constexpr float kScaleLimit = 100;
constexpr float kWholeLimit = 32;
constexpr float kFlashLimit = 60;
constexpr std::string_view kScaleSuffix = "_scale";

using Tokens = std::vector<std::string_view>;

// Splitting on single blanks leaves empty pieces wherever several stand together; these are
// dropped, so an all-blank text gives no tokens.
Tokens split_blanks(std::string_view text) {
    Tokens tokens;
    for (const std::string_view piece : split(text, ' ')) {
        std::ranges::remove_copy(split(piece, '\t'), std::back_inserter(tokens), "");
    }
    return tokens;
}

std::optional<double> number(std::string_view token) {
    return token.size() <= kLongestNumber ? parse_double(token) : std::nullopt;
}

// The caller builds `message` even when the condition holds, so the message itself must be valid
// to evaluate.
void require(bool condition, const std::string& message) {
    if (!condition) {
        throw FormatError(message);
    }
}

/// Reads the tokens of one value, or of one piece of it. Every fault is a FormatError.
class LampReader {
public:
    explicit LampReader(Tokens tokens) : tokens_(std::move(tokens)) {}

    Vec2 sizes() {
        require(tokens_.size() == 1 || tokens_.size() == 2, "one or two sizes (1 = the course's)");
        return pair_above_zero(tokens_.size(), "sizes above 0");
    }

    void read_lamps(std::vector<LampSpec>& lamps) {
        // This has to come before the next check, whose message reads `tokens_[0]`.
        require(!tokens_.empty(), "a lamp with no point (two commas together?)");
        require(number_at(0),
                "a lamp starts with its point, not '" + std::string(tokens_[0]) + "'");
        // The first token is known to be a number, so a lamp has been added before `lamps.back()`
        // is used. Numbers left after a setting start another lamp in the same piece.
        while (next_ < tokens_.size()) {
            if (number_at(next_)) {
                lamps.push_back({point()});
            } else {
                read_setting(std::string(tokens_[next_++]), lamps.back());
            }
        }
    }

private:
    bool number_at(std::size_t index) const {
        return index < tokens_.size() && number(tokens_[index]);
    }

    // Takes `count` numbers, three at most, from `next_` on. The token before them, usually the
    // keyword, names the culprit in the message. A NaN fails the limit test too, since it compares
    // false.
    Vec3 numbers(std::size_t count, float limit) {
        const std::string before(next_ > 0 ? tokens_[next_ - 1] : "");
        require(tokens_.size() - next_ >= count,
                strprintf("'%s' wants %zu numbers", before.c_str(), count));
        Vec3 values;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view token = tokens_[next_++];
            const std::optional<double> value = number(token);
            require(value && std::abs(*value) <= limit, "bad number '" + std::string(token) + "'");
            values[i] = static_cast<float>(*value);
        }
        return values;
    }

    Vec3 point() {
        try {
            // The token before a point is no keyword for it, so the message gets a hint about what
            // a point looks like.
            return numbers(3, kLampCoordinateLimit);
        } catch (const FormatError& error) {
            throw FormatError(std::string(error.what()) + " (a point is x y z in metres)");
        }
    }

    Vec3 direction(const std::string& keyword) {
        const Vec3 value = numbers(3, std::numeric_limits<float>::max());
        require(value != Vec3{}, keyword + ": not 0 0 0");
        return value;
    }

    Vec2 pair_above_zero(std::size_t count, const char* message) {
        const Vec3 values = numbers(count, kScaleLimit);
        // With a count of 1 the last value is also the first, so a lone 0.5 gives 0.5 by 0.5.
        const Vec2 pair{values.x, values[count - 1]};
        require(pair.x > 0 && pair.y > 0, message);
        return pair;
    }

    int whole_number(const std::string& keyword) {
        // The limit makes the range 0 to 32.
        const float value = numbers(1, kWholeLimit).x;
        require(value >= 0 && value == std::floor(value), keyword + ": a whole number");
        return static_cast<int>(value);
    }

    bool on_or_off(const std::string& keyword) {
        const int value = whole_number(keyword);
        require(value <= 1, keyword + ": 0 or 1");
        return value == 1;
    }

    Vec3 color() {
        const Vec3 value = numbers(3, kColorLimit);
        require(std::min({value.x, value.y, value.z}) >= 0, "color: not below 0");
        return value;
    }

    /// A second number belongs to the scale unless it starts the next lamp's point.
    Vec2 scale() {
        // In "scale 0.5 0.3 power 4" the token after 0.3 is a word, so both numbers are taken. In
        // "scale 0.5 1 2 3" it is a number, so the scale is 0.5 and a lamp starts at 1 2 3.
        const bool two = number_at(next_ + 1) && !number_at(next_ + 2);
        return pair_above_zero(two ? 2 : 1, "scale: above 0");
    }

    std::pair<std::int32_t, float> flash() {
        // The limit of 60 covers both numbers, and the second may be negative.
        const Vec3 values = numbers(2, kFlashLimit);
        require(values.x == 0 || values.x == 1 || values.x == 2, "flash: pattern 0, 1 or 2");
        return {static_cast<std::int32_t>(values.x), values.y};
    }

    void read_setting(const std::string& keyword, LampSpec& lamp) {
        if (keyword == "faces") {
            lamp.faces = direction(keyword);
        } else if (keyword == "across") {
            lamp.across = direction(keyword);
        } else if (keyword == "test") {
            lamp.test = numbers(3, kLampCoordinateLimit);
        } else if (keyword == "color") {
            lamp.color = color();
        } else if (keyword == "scale") {
            lamp.scale = scale();
        } else if (keyword == "power") {
            lamp.power = whole_number(keyword);
        } else if (keyword == "fade") {
            lamp.fade = on_or_off(keyword);
        } else if (keyword == "spoiler") {
            lamp.spoiler = on_or_off(keyword);
        } else if (keyword == "flash") {
            lamp.flash = flash();
        } else {
            throw FormatError("unknown '" + keyword +
                              "' (faces, across, scale, test, color, power, fade, flash, spoiler)");
        }
    }

    Tokens tokens_;
    std::size_t next_ = 0;
};

std::vector<LampSpec> parse_lamp_list(std::string_view value) {
    std::vector<LampSpec> lamps;
    // A blank value is a valid empty list, whereas a blank piece between commas is a fault.
    if (!split_blanks(value).empty()) {
        for (const std::string_view piece : split(value, ',')) {
            LampReader(split_blanks(piece)).read_lamps(lamps);
        }
    }
    require(lamps.size() <= kMostLampsInList, "at most 32 lamps");
    return lamps;
}

}  // namespace

int parse_lamps_key(ModLamps& lamps, std::string_view key, std::string_view value,
                    std::string* error) {
    const bool sizes = key.ends_with(kScaleSuffix);
    // "head_scale" is cut to "head" and sets that list's scale; plain "head" sets its lamps.
    const std::string_view name = key.substr(0, key.size() - (sizes ? kScaleSuffix.size() : 0));
    const std::size_t list = std::ranges::find(kLampListNames, name) - kLampListNames.begin();
    // A failed search ends one past the last name, which is index 3 and equals `kLampLists`.
    if (list == kLampLists) {
        return 0;
    }
    try {
        // The value is parsed in full before it is stored, so a bad one leaves the earlier setting
        // in place.
        if (sizes) {
            lamps.scales[list] = LampReader(split_blanks(value)).sizes();
        } else {
            lamps.lamps[list] = parse_lamp_list(value);
        }
        return 1;
    } catch (const FormatError& fault) {
        if (error) {
            *error = "[lamps] " + std::string(key) + ": " + fault.what();
        }
        return -1;
    }
}

}  // namespace trov::race
