/*
 * Reads a custom paint from ini text and converts between written colours and colour words. The
 * reading helpers throw FormatError at the first fault, and the public parser turns that into a
 * message and an empty result, so no half-read paint gets out. The search for the nearest paint
 * stands apart and works on colour words alone.
 */
#include "game/paints/custom_paint.h"

#include <algorithm>

#include "core/color/rgba.h"
#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "game/paints/car_colors.h"

namespace trov::race {
namespace {

constexpr std::size_t kLongestName = 64;
constexpr std::size_t kLongestModel = 16;
constexpr std::size_t kLongestModLabel = 40;

/// A comment starts at a ';' or '#' after a blank, so that colours and names can hold both.
std::string without_comment(std::string_view value) {
    // Starts at the second character, so the '#' that opens a colour is kept: "#FF0000 ; red"
    // becomes "#FF0000". After a cut the loop ends, as `i` has reached the new end.
    for (std::size_t i = 1; i < value.size(); ++i) {
        if ((value[i] == ';' || value[i] == '#') && (value[i - 1] == ' ' || value[i - 1] == '\t')) {
            value = value.substr(0, i);
        }
    }
    return std::string(trim(value));
}

// Expects the key in lower case. Unknown keys are ignored, and a key read again replaces the
// earlier value.
void read_key(CustomPaint& paint, const std::string& key, const std::string& value) {
    if (key == "name") {
        paint.name = utf8::cut(value, kLongestName);
    } else if (key == "author") {
        paint.author = utf8::cut(value, kLongestName);
    } else if (key == "model") {
        paint.model = to_lower(value);
    } else if (key == "color" || key == "colour") {
        const std::optional<std::uint32_t> color = parse_rgb(value);
        if (!color) {
            throw FormatError("color: not #RRGGBB: " + value);
        }
        paint.color = *color;
        paint.has_color = true;
    } else if (key == "finish" || key == "paint") {
        // Text that is no number becomes -1 and fails the range check, so a written finish can
        // never pass for the -1 that means not chosen.
        paint.finish = parse_int(value).value_or(-1);
        if (paint.finish < 0 || paint.finish > 255) {
            throw FormatError("finish: not a paint number: " + value);
        }
    }
}

// The "mod:" prefix is set aside first: its ':' is not an allowed character, and it does not count
// towards the length. Of "mod:my_car" only "my_car" is tested.
void check_model(const std::string& model) {
    const bool mod_car = model.starts_with(kModPaintKeyPrefix);
    const std::string name = model.substr(mod_car ? kModPaintKeyPrefix.size() : 0);
    if (name.empty()) {
        throw FormatError("[livery] model: missing");
    }
    const auto allowed = [](char c) { return is_alnum(c) || c == '_'; };
    if (name.size() > (mod_car ? kLongestModLabel : kLongestModel) ||
        !std::ranges::all_of(name, allowed)) {
        throw FormatError("model: not a model name: " + model);
    }
}

CustomPaint read_paint(const IniDocument& document) {
    // Overrides the default of true, so that the flag tells whether a colour was really read.
    CustomPaint paint{.has_color = false};
    // A missing section raises no error here; the model then stays empty, and `check_model`
    // reports that.
    if (const IniDocument::Section* section = document.find("livery")) {
        for (const auto& [key, value] : section->entries) {
            read_key(paint, to_lower(key), without_comment(value));
        }
    }
    check_model(paint.model);
    if (paint.has_color && paint.name.empty()) {
        paint.name = rgb_text(paint.color);
    }
    return paint;
}

}  // namespace

std::optional<std::uint32_t> parse_rgb(std::string_view text) {
    text = trim(text);
    // The bool counts as 1 or 0, so at most one '#' is removed and "##12345" fails on its digits.
    text.remove_prefix(text.starts_with('#'));
    if (text.size() != 6) {
        return std::nullopt;
    }
    std::uint32_t digits = 0;
    for (const char c : text) {
        const std::optional<unsigned> digit = hex_digit(c);
        if (!digit) {
            return std::nullopt;
        }
        digits = digits << 4 | *digit;
    }
    // The text runs from red to blue, while the word holds red in its lowest byte: "#FF8000" gives
    // 0x000080FF.
    return pack_rgba(digits >> 16, digits >> 8, digits, 0);
}

std::string rgb_text(std::uint32_t color) {
    return strprintf("#%02X%02X%02X", rgba_channel(color, 0), rgba_channel(color, 1),
                     rgba_channel(color, 2));
}

std::optional<CustomPaint> parse_custom_paint(std::string_view text, std::string* error) {
    try {
        return read_paint(IniDocument::parse(text));
    } catch (const FormatError& fault) {
        if (error) {
            *error = fault.what();
        }
        return std::nullopt;
    }
}

// Compares squared distances, which rank the same as true ones and stay within an int, at most
// 195075. With black and white as paints, 0x404040 scores 12288 against 109443 and takes black.
std::int32_t nearest_paint(const std::vector<std::uint32_t>& paints, std::uint32_t color) {
    const auto distance = [&](std::uint32_t paint) {
        int sum = 0;
        for (int c = 0; c < 3; ++c) {
            const int gap = rgba_channel(paint, c) - rgba_channel(color, c);
            sum += gap * gap;
        }
        return sum;
    };
    // For an empty list `min_element` returns the end, which equals the beginning, hence the 0.
    return static_cast<std::int32_t>(std::ranges::min_element(paints, {}, distance) -
                                     paints.begin());
}

}  // namespace trov::race
