#pragma once

#include <optional>
#include <string>
#include <string_view>

// The online screen's unattended mode: the settings of TROV_ONLINE, which let a test host or join a
// session, choose the car and the host's rules, and race without input. Plain data, read once when
// the screen is made; any thread may read it.

namespace trov {

/// TROV_ONLINE's items. A 32-bit field at -1 (and `laps` at 0) was not given: the screen's own
/// setting stays.
struct OnlineScript {
    bool active = false;  ///< TROV_ONLINE is set
    bool host = false;
    std::string join;  ///< a host address to join directly
    std::string name;
    std::string car;     ///< a car label
    std::string course;  ///< a course label
    std::string server;  ///< the relay server
    std::string code;    ///< a session code to join
    std::string code_file;
    std::string page;
    int laps = 0;
    int players = 2;
    int paint = -1;
    bool accept = false;  ///< download prompts are answered yes without input
    int car_class = -1;
    int category = -1;
    int drive = -1;
    int aspiration = -1;
    int max_ps = -1;
    int stock = -1;
    int mods = -1;
    int cpu = -1;
    int skill = -1;
    int cpu_place = -1;
    int allow_tires = -1;  ///< a mask of tyre types, bit n for type n
    int wear = -1;
    int stock_settings = -1;
    int tires = -1;

    /// The script of a TROV_ONLINE value; nothing (not set) gives an inactive script. Items are
    /// separated by ",", keys from values by the first "="; unknown keys are ignored and a later
    /// item replaces an earlier one.
    static OnlineScript parse(std::optional<std::string_view> value);

    /// The script of this process's TROV_ONLINE.
    static OnlineScript from_environment();
};

/// The session code that a code file holds: its first line, at most 15 characters, without the
/// line ends. Nothing when the file cannot be read or holds no code yet, so the caller tries again.
std::optional<std::string> read_code_file(const std::string& path);

/// Writes the code and a line feed to the file, replacing what it held. False when it cannot.
bool write_code_file(const std::string& path, std::string_view code);

}  // namespace trov
