#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trov::net {

/// The online session protocol that peers speak, and the relay server's.
inline constexpr std::uint16_t kSessionProtocol = 8;
inline constexpr std::uint16_t kRelayProtocol = 3;

/// A release of the program: three numbers and an optional pre-release mark such as "-beta.2".
/// 0.0.0 stands for no version wherever one is optional.
struct GameVersion {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t patch = 0;
    std::string suffix;  ///< with its leading '-', 2 to 32 characters; empty for a release

    /// "0.9.5", without the suffix.
    std::string number() const;
    std::string to_string() const;
    bool is_zero() const { return major == 0 && minor == 0 && patch == 0; }

    bool operator==(const GameVersion&) const = default;
};

/// Empty unless the whole text is a version ("1.2.3" or "1.2.3-rc.1").
std::optional<GameVersion> parse_game_version(std::string_view text);

/// -1, 0 or 1 by the three numbers; suffixes are not compared.
int compare_core(const GameVersion& a, const GameVersion& b);
/// A minimum of 0.0.0 is no limit.
bool meets_minimum(const GameVersion& version, const GameVersion& minimum);
/// A pre-release is superseded by its own release; a latest of 0.0.0 is nothing to offer.
bool update_available(const GameVersion& current, const GameVersion& latest);

/// This program's version, read once from the identity text. Any thread.
const GameVersion& this_game_version();

/// Operating systems as the relay server counts them.
enum class RvPlatform : std::uint8_t { windows = 1, macos = 2, linux = 3, android = 4, other = 5 };
/// Processor families of the release archives.
enum class CpuArch : std::uint8_t { x86_64 = 0, arm64 = 1, other = 2 };

RvPlatform this_platform();
CpuArch this_cpu();

}  // namespace trov::net
