/*
 * Parses and compares versions of three numbers and an optional suffix, and tells which platform
 * and processor the program was built for. Parsing consumes the text from the front, piece by
 * piece, and yields either a complete version or nothing. Order rests on the three numbers alone;
 * the suffix matters only to `update_available`. A zero version stands for "none announced" in the
 * minimum and update tests.
 */
#include "net/wire/game_version.h"

#include "core/process/app_identity.h"
#include "core/text/strings.h"

namespace trov::net {
namespace {

constexpr std::size_t kMaxDigits = 6;
constexpr std::size_t kMaxSuffix = 32;

/// Reads 1 to 6 digits worth at most 65535 from the front of `text`.
std::optional<std::uint16_t> take_number(std::string_view& text) {
    std::size_t digits = 0;
    std::uint32_t value = 0;
    while (digits < text.size() && is_digit(text[digits])) {
        // Refuses a seventh digit, so `value` is at most 999999 and cannot overflow before the
        // range test below. On failure `text` is left as it was.
        if (digits == kMaxDigits) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint32_t>(text[digits] - '0');
        ++digits;
    }
    if (digits == 0 || value > 0xFFFF) {
        return std::nullopt;
    }
    text.remove_prefix(digits);
    return static_cast<std::uint16_t>(value);
}

bool take_dot(std::string_view& text) {
    if (text.empty() || text.front() != '.') {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// The length counts the leading dash: "-rc.1" passes, while a lone "-" is too short.
bool valid_suffix(std::string_view suffix) {
    if (suffix.size() < 2 || suffix.size() > kMaxSuffix || suffix.front() != '-') {
        return false;
    }
    for (const char c : suffix.substr(1)) {
        if (!is_alnum(c) && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

int compare_numbers(std::uint16_t a, std::uint16_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

std::string GameVersion::number() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

std::string GameVersion::to_string() const {
    return number() + suffix;
}

// All three numbers are needed: "1.2.3-beta" gives 1, 2, 3 and "-beta", while "1.2" and
// "1.2.3beta" are refused.
std::optional<GameVersion> parse_game_version(std::string_view text) {
    GameVersion version;
    const auto major = take_number(text);
    if (!major || !take_dot(text)) {
        return std::nullopt;
    }
    const auto minor = take_number(text);
    if (!minor || !take_dot(text)) {
        return std::nullopt;
    }
    const auto patch = take_number(text);
    if (!patch || (!text.empty() && !valid_suffix(text))) {
        return std::nullopt;
    }
    version.major = *major;
    version.minor = *minor;
    version.patch = *patch;
    version.suffix = std::string(text);
    return version;
}

// The first differing number decides, compared as a number and not as text, so 1.10.0 is above
// 1.9.9.
int compare_core(const GameVersion& a, const GameVersion& b) {
    if (const int major = compare_numbers(a.major, b.major)) {
        return major;
    }
    if (const int minor = compare_numbers(a.minor, b.minor)) {
        return minor;
    }
    return compare_numbers(a.patch, b.patch);
}

// With the suffix ignored, 1.2.0-beta meets a minimum of 1.2.0.
bool meets_minimum(const GameVersion& version, const GameVersion& minimum) {
    return minimum.is_zero() || compare_core(version, minimum) >= 0;
}

bool update_available(const GameVersion& current, const GameVersion& latest) {
    if (latest.is_zero()) {
        return false;
    }
    const int order = compare_core(latest, current);
    // Equal numbers still count as an update when the running copy has a suffix: 1.2.0-beta is
    // offered 1.2.0.
    return order > 0 || (order == 0 && !current.suffix.empty());
}

const GameVersion& this_game_version() {
    // Worked out once, on the first call, and valid until the program ends. A version text that
    // does not parse gives 0.9.5.
    static const GameVersion version = [] {
        const auto parsed = parse_game_version(AppIdentity{}.version);
        return parsed ? *parsed : GameVersion{0, 9, 5, {}};
    }();
    return version;
}

// Android compilers define `__linux__` as well, so `__ANDROID__` must be tested first; otherwise
// an Android build would be offered the Linux archive.
RvPlatform this_platform() {
#if defined(_WIN32)
    return RvPlatform::windows;
#elif defined(__ANDROID__)
    return RvPlatform::android;
#elif defined(__APPLE__)
    return RvPlatform::macos;
#elif defined(__linux__)
    return RvPlatform::linux;
#else
    return RvPlatform::other;
#endif
}

// Names the processor the program was compiled for, which under emulation is not the machine's
// own. 32-bit builds count as `other`.
CpuArch this_cpu() {
#if defined(__x86_64__) || defined(_M_X64)
    return CpuArch::x86_64;
#elif defined(__aarch64__) || defined(_M_ARM64)
    return CpuArch::arm64;
#else
    return CpuArch::other;
#endif
}

}  // namespace trov::net
