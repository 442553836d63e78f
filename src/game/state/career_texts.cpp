/*
 * Turns career amounts and times into display text. The credit texts group the digits first and
 * then pass the result through the "%s" filler, while times go to the race menus' formatter.
 */
#include "game/state/career_texts.h"

#include "game/results/menu_time.h"

namespace trov::game {
namespace {

constexpr std::size_t kGroup = 3;

std::string grouped_digits(std::uint64_t magnitude) {
    const std::string digits = std::to_string(magnitude);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: for 1234567 that is
        // before the 2 and the 5. The test for i > 0 prevents a leading comma in 123456.
        if (i > 0 && (digits.size() - i) % kGroup == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

}  // namespace

std::string format_credits(std::int64_t amount) {
    if (amount >= 0) {
        return grouped_digits(static_cast<std::uint64_t>(amount));
    }
    // Through unsigned, so that the lowest amount has a magnitude too.
    return "-" + grouped_digits(0 - static_cast<std::uint64_t>(amount));
}

std::string credits_text(std::int64_t amount) {
    return fill_pattern("Cr. %s", {format_credits(amount)});
}

std::string prize_remain_text(std::string_view label, std::int64_t amount) {
    return fill_pattern("%s Cr. %s", {label, format_credits(amount)});
}

std::string format_time_ms(std::uint32_t ms) {
    return race::menu_time_text(ms);
}

std::string fill_pattern(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string text;
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool slot = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's';
        // Once the arguments run out, the '%' is copied here and the 's' on the next turn.
        if (slot && next != args.end()) {
            text += *next++;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace trov::game
