/*
 * Turns the players' raw pad words into held and newly pressed menu bits, and comma-separated
 * scripts into pad words, one per step. Both parsers cut the text at commas and expand each token
 * into steps, `parse_menu_script` for two pads and `parse_setting_script` for one. `load_script`
 * queues the parsed steps in `script_`, which `next_step` drains from the front. `read` carries
 * `held_` and `suppressed_` from one call to the next, so it has to see the frames in order.
 */
#include "menu/screens/menu_pads.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "core/log/log.h"
#include "menu/flow/pad_bits.h"

namespace trov::menu::screens {
namespace {

namespace pad = menu::flow::pad;

struct KeyName {
    std::string_view name;
    std::uint16_t bit;
};

// Several names may share a bit. The size is spelled out: a row added without raising it fails to
// compile, and a size set too high leaves rows with an empty name and bit 0.
constexpr std::array<KeyName, 17> kKeyNames = {{
    {"up", pad::kUp},
    {"down", pad::kDown},
    {"left", pad::kLeft},
    {"right", pad::kRight},
    {"cross", pad::kConfirm},
    {"circle", pad::kConfirm},
    {"x", pad::kConfirm},
    {"ok", pad::kConfirm},
    {"triangle", pad::kCancel},
    {"square", pad::kCancel},
    {"back", pad::kCancel},
    {"start", pad::kStart},
    {"select", pad::kSelect},
    {"l1", pad::kL1},
    {"r1", pad::kR1},
    {"l2", pad::kL2},
    {"r2", pad::kR2},
}};

constexpr std::string_view kWait = "wait:";
constexpr std::string_view kSecondPad = "p2:";
constexpr int kSettleSteps = 30;

void queue_wait(std::deque<ScriptStep>& steps, std::string_view count) {
    // The count reads like the C library's decimal conversion: leading digits, else 0.
    const int n = std::atoi(std::string(count).c_str());
    // A count of zero or less adds no steps.
    for (int i = 0; i < n; ++i) {
        steps.push_back({});
    }
}

void queue_press(std::deque<ScriptStep>& steps, ScriptStep press) {
    steps.push_back(press);
    // The empty step lets go of the key, so "down,down" becomes down, 0, down, 0: two presses
    // instead of one long hold.
    steps.push_back({});
}

void queue_token(std::deque<ScriptStep>& steps, std::string_view token) {
    // Doubled or trailing commas give empty tokens, which pass without a log line.
    if (token.empty()) {
        return;
    }
    if (token.starts_with(kWait)) {
        queue_wait(steps, token.substr(kWait.size()));
        return;
    }
    if (token.starts_with(kSecondPad)) {
        // 0 means an unknown name, so "p2:foo" falls through to the warning below.
        if (const std::uint16_t bits = key_from_name(token.substr(kSecondPad.size()))) {
            queue_press(steps, {0, bits});
            return;
        }
    } else if (const std::uint16_t bits = key_from_name(token)) {
        queue_press(steps, {bits, 0});
        return;
    }
    // The token is a view into the whole script and has no terminator of its own, hence the
    // explicit length.
    log_message(LogLevel::warning, "zv3menu: unknown script token '%.*s'",
                static_cast<int>(token.size()), token.data());
}

/// The keys that the career page screens' script knows.
std::uint16_t setting_key(std::string_view name) {
    constexpr std::array<KeyName, 12> kSettingKeys = {{
        {"up", pad::kUp},
        {"down", pad::kDown},
        {"left", pad::kLeft},
        {"right", pad::kRight},
        {"ok", pad::kConfirm},
        {"cross", pad::kConfirm},
        {"back", pad::kCancel},
        {"triangle", pad::kCancel},
        {"l1", pad::kL1},
        {"r1", pad::kR1},
        {"l2", pad::kL2},
        {"r2", pad::kR2},
    }};
    for (const KeyName& key : kSettingKeys) {
        if (key.name == name) {
            return key.bit;
        }
    }
    return 0;
}

}  // namespace

std::uint16_t key_from_name(std::string_view name) {
    for (const KeyName& key : kKeyNames) {
        if (key.name == name) {
            return key.bit;
        }
    }
    return 0;
}

std::deque<ScriptStep> parse_menu_script(std::string_view text) {
    std::deque<ScriptStep> steps;
    while (true) {
        const std::size_t comma = text.find(',');
        // Without a further comma, `comma` is npos and `substr` takes the whole rest, so the last
        // token is queued before the loop returns.
        queue_token(steps, text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return steps;
        }
        text.remove_prefix(comma + 1);
    }
}

std::deque<std::uint16_t> parse_setting_script(std::string_view text) {
    std::deque<std::uint16_t> steps;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view token = text.substr(0, comma);
        if (token.starts_with(kWait)) {
            const int n = std::atoi(std::string(token.substr(kWait.size())).c_str());
            // A negative count must be raised to 0 first, since the cast to an unsigned size would
            // make it huge.
            steps.insert(steps.end(), static_cast<std::size_t>(std::max(n, 0)), 0);
        } else if (const std::uint16_t bits = setting_key(token)) {
            steps.push_back(bits);
            steps.push_back(0);
        }
        if (comma == std::string_view::npos) {
            // "ok,wait:3" gives 30 settling steps, 2 for the key and 3 for the wait, 35 in all.
            steps.insert(steps.begin(), kSettleSteps, 0);
            return steps;
        }
        text.remove_prefix(comma + 1);
    }
}

MenuPads::Frame MenuPads::read(std::uint16_t first, std::uint16_t second) {
    // A bit stays suppressed only while it is held without a break. After `suppress_held`, a word
    // of 0x0041 leaves 0x0041 suppressed and reports 0; once bit 0x0001 is let go it counts again
    // at its next press.
    suppressed_ &= first;
    Frame frame;
    frame.first = first & static_cast<std::uint16_t>(~suppressed_);
    frame.second = second;
    frame.pressed = frame.first & static_cast<std::uint16_t>(~held_);
    // Stores the filtered word, not the raw one, so the first press after suppression ends shows
    // up in `pressed`.
    held_ = frame.first;
    return frame;
}

void MenuPads::load_script(std::string_view text) {
    std::deque<ScriptStep> steps = parse_menu_script(text);
    steps.insert(steps.begin(), kSettleSteps, ScriptStep{});
    // Appends behind steps still queued, so a second script runs after the first, with its own
    // settling steps between them.
    script_.insert(script_.end(), steps.begin(), steps.end());
}

ScriptStep MenuPads::next_step() {
    const ScriptStep step = script_.front();
    script_.pop_front();
    return step;
}

}  // namespace trov::menu::screens
