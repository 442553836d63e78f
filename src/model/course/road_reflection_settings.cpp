/*
 * Converts the road's reflection settings from a binary environment block or an INI section, and
 * back to INI text. Both readers start from the defaults, overwrite the fields they can read and
 * clamp the sizes as their last step. INI keys and values are trimmed and lowercased first, then
 * matched against words, special cases and tables of member pointers. The writer uses the same
 * keys and words, so its text can be read back.
 */
#include "model/course/road_reflection_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "model/course/env0.h"

namespace trov::course {
namespace {

using Settings = RoadReflectionSettings;
using Numbers = std::vector<float>;

// Pairs a key with the member it sets. The field's type is part of the member pointer's type,
// which is why colours and plain numbers need separate tables.
template <typename Field>
using Key = std::pair<std::string_view, Field Settings::*>;

constexpr Key<Vec3> kColourKeys[] = {{"color", &Settings::color},
                                     {"fog", &Settings::fog},
                                     {"streak_color", &Settings::streak_color}};
constexpr Key<float> kNumberKeys[] = {{"gain", &Settings::gain},
                                      {"fog_distance", &Settings::fog_distance},
                                      {"fog_visibility", &Settings::fog_visibility},
                                      {"streak_gain", &Settings::streak_gain},
                                      {"streak_cap", &Settings::streak_cap},
                                      {"streak_length", &Settings::streak_length}};

void clamp_sizes(Settings& settings) {
    for (std::int32_t& side : settings.size) {
        // A side of 4 becomes 8 and one of 4000 becomes 1024, whichever reader it came from.
        side = std::clamp(side, 8, 1024);
    }
    settings.blur = std::clamp(settings.blur, 0, 16);
}

/// The words of a text that begin with a number.
Numbers numbers_in(std::string text) {
    // Tabs and other white space become plain spaces because the split below knows a single
    // separator.
    std::ranges::replace_if(text, is_space, ' ');
    Numbers numbers;
    for (const std::string_view word : split(text, ' ')) {
        // strtof needs a terminated string, which a view into the text does not provide.
        const std::string token(word);
        char* end = nullptr;
        const float number = std::strtof(token.c_str(), &end);
        // The end pointer stays at the start when no number was read. So "12px" counts as 12,
        // while "px" is skipped.
        if (end != token.c_str()) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

// Expects lowercase. Any other word means no, so an unknown word switches the setting off.
bool is_yes(const std::string& word) {
    return word == "yes" || word == "on" || word == "true" || word == "1";
}

/// `numbers` is not empty.
void apply_numbers(Settings& settings, const std::string& key, const Numbers& numbers) {
    const float first = numbers[0];
    if (key == "blend") {
        settings.blend = saturate_cast(first);
    } else if (key == "size") {
        // One number serves for both sides: "128" gives 128 by 128, "64 128" gives 64 by 128.
        settings.size = {saturate_cast(first), saturate_cast(numbers[numbers.size() > 1 ? 1 : 0])};
    } else if (key == "blur") {
        settings.blur = saturate_cast(first);
    } else if (key == "streak_width" && numbers.size() >= 2) {
        // A single number is ignored here, unlike for the size, and the widths keep their values.
        settings.streak_width = {first, numbers[1]};
    }
    for (const auto& [name, field] : kColourKeys) {
        // One number sets a grey and three set the channels, with further ones ignored. Two fit
        // neither reading and leave the colour alone; the test also guards the access to the third
        // number.
        if (key == name && numbers.size() != 2) {
            settings.*field = numbers.size() == 1 ? Vec3{first, first, first}
                                                  : Vec3{first, numbers[1], numbers[2]};
        }
    }
    for (const auto& [name, field] : kNumberKeys) {
        if (key == name) {
            settings.*field = first;
        }
    }
}

void apply_entry(Settings& settings, const std::string& key, const std::string& value) {
    // The word forms must be tried before the numbers, since "add" and "mix" hold no number and
    // would be dropped below. A blend such as "2" matches neither word and goes on to the numeric
    // branch.
    if (key == "mirrored_cars") {
        settings.mirrored_cars = is_yes(value);
    } else if (key == "lamp_streaks") {
        settings.lamp_streaks = is_yes(value);
    } else if (key == "blend" && value == "add") {
        settings.blend = zvm1::kBlendAddByDestination;
    } else if (key == "blend" && value == "mix") {
        // A value without any number changes nothing, which leaves the default in place.
        settings.blend = zvm1::kBlendByDestination;
    } else if (const Numbers numbers = numbers_in(value); !numbers.empty()) {
        apply_numbers(settings, key, numbers);
    }
}

std::string text_of(float value) {
    // Nine significant digits are enough to read back the same float. Infinities and NaN are
    // written as 0.
    return strprintf("%.9g", std::isfinite(value) ? value : 0.0f);
}

std::string text_of(Vec3 value) {
    return text_of(value.x) + " " + text_of(value.y) + " " + text_of(value.z);
}

// A mode that has no word is written as its number, which the reader accepts as well.
std::string blend_text(std::int32_t blend) {
    if (blend == zvm1::kBlendByDestination) {
        return "mix";
    }
    return blend == zvm1::kBlendAddByDestination ? "add" : std::to_string(blend);
}

}  // namespace

Settings Settings::from_env0(ByteSpan block, bool use_color) {
    Settings settings;
    // A block that is not accepted gives the plain defaults, and no offset below is read.
    if (!is_env0(block, kEnv0Size)) {
        return settings;
    }
    // Otherwise both keep their default of 1.
    if (use_color) {
        settings.color = read_le<Vec3>(block, 0xC10);
        settings.gain = read_f32(block, 0xC1C);
    }
    settings.blend = read_u8(block, 0xC20);
    settings.size = {read_s32(block, 0xC24), read_s32(block, 0xC28)};
    settings.blur = read_s32(block, 0xC2C);
    settings.fog = read_le<Vec3>(block, 0xC40);
    settings.fog_distance = read_f32(block, 0xC50);
    settings.fog_visibility = read_f32(block, 0xC54);
    settings.mirrored_cars = has_env0_flag(block, env0_flag::mirrored_cars);
    settings.lamp_streaks = has_env0_flag(block, env0_flag::lamp_streaks);
    settings.streak_color = read_le<Vec3>(block, 0xE60);
    settings.streak_gain = read_f32(block, 0xE6C);
    settings.streak_width = {read_f32(block, 0xE70), read_f32(block, 0xE74)};
    settings.streak_cap = read_f32(block, 0xE78);
    settings.streak_length = read_f32(block, 0xE7C);
    clamp_sizes(settings);
    return settings;
}

Settings Settings::from_ini(const IniDocument::Section& section) {
    Settings settings;
    // Where a key occurs again with a readable value, the later entry overwrites the earlier one.
    for (const auto& [key, value] : section.entries) {
        apply_entry(settings, to_lower(trim(key)), to_lower(trim(value)));
    }
    clamp_sizes(settings);
    return settings;
}

std::string Settings::to_ini(bool use_color) const {
    std::string text = "[road_reflection]\n";
    const auto line = [&text](const std::string& key, const std::string& value) {
        text += key + " = " + value + "\n";
    };
    line("blend", blend_text(blend));
    line("size", strprintf("%d %d", size[0], size[1]));
    line("blur", std::to_string(blur));
    // Without these lines a later read leaves the colour and the gain at their defaults.
    if (use_color) {
        line("color", text_of(color));
        line("gain", text_of(gain));
    }
    line("fog", text_of(fog));
    line("fog_distance", text_of(fog_distance));
    line("fog_visibility", text_of(fog_visibility));
    line("mirrored_cars", mirrored_cars ? "yes" : "no");
    line("lamp_streaks", lamp_streaks ? "yes" : "no");
    line("streak_color", text_of(streak_color));
    line("streak_gain", text_of(streak_gain));
    line("streak_width", text_of(streak_width[0]) + " " + text_of(streak_width[1]));
    line("streak_cap", text_of(streak_cap));
    line("streak_length", text_of(streak_length));
    return text;
}

}  // namespace trov::course
