#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {

/// A UDP port on loopback that nothing uses at the moment of asking.
std::uint16_t free_udp_port();

/// What a copy of the game shows on. A player who stays in the lobby needs no display, and so no
/// GPU, and its test runs under the sanitizers too; a race draws its course in 3D on the GPU.
enum class Display { none, gpu };

/// One copy of the game in an online session: the real `trov` with a user data folder of its
/// own, started in the background on the online screen and scripted by TROV_ONLINE, its race
/// driving itself. Every wait is for what the game logs, never for a time, so a busy machine
/// only makes it slower. One thread.
class OnlinePlayer {
public:
    explicit OnlinePlayer(Display display = Display::none);

    /// A key of the player's `[online]` section, set before it starts.
    void configure(const std::string& key, const std::string& value);
    /// Copies every mod of a folder into the player's mods.
    void install_mods(const std::string& folder);
    void start(const std::string& script, Game::Variables variables = {},
               const std::string& disc = sample_disc_path());
    /// Starts `trov` with these arguments, on the display the player was made for.
    void start_with(Game::Arguments args, Game::Variables variables = {});
    /// Starts hosting by `script` on a UDP port of loopback that nothing uses and waits until the
    /// game says it hosts there; false when it ended first.
    bool host_by_address(const std::string& script, Game::Variables variables = {});
    /// The item of a script that joins this host by its address, once it hosts.
    std::string join_item() const;

    /// Waits until the log holds `text`; false when the game ended without it.
    bool wait_for(std::string_view text);
    /// The log so far; empty before the game has made it.
    std::string log() const;
    /// Asks the game to close, as the window's close button does, and waits for the end.
    int stop();
    /// Ends the game at once, as a crash or a pulled plug would; its peers learn of it only when
    /// it falls silent.
    void kill();

    Game game;
    std::unique_ptr<Process> process;

private:
    Display display_;
    std::string port_;  ///< the UDP port it hosts on, once it does
};

/// The relay server of the tests as a program of its own on loopback, given the relay program's
/// switches (none, or "silent").
class Relay {
public:
    explicit Relay(std::vector<std::string> switches = {});
    /// "127.0.0.1:<port>", once the relay has told its port.
    std::string address();

private:
    std::unique_ptr<Process> process_;
};

/// The numbers that follow each place where `before` stands in the text, in order.
std::vector<double> numbers_after(std::string_view text, std::string_view before);

/// The seconds of the log's first line that holds `text`; -1 when none does.
double log_seconds(std::string_view log, std::string_view text);

/// Each car's finish time as its own machine timed and reported it, by name, from one player's
/// log: its own ("Online: finished in T", under `own_name`), the other players' and the CPU cars'
/// ("Online: NAME finished in T", on the host "Online: NAME (CPU car) finished in T").
std::map<std::string, double> reported_finishes(std::string_view log, const std::string& own_name);

/// The log's warnings, but for suspicion that a car's motion or finish raised: a machine that
/// falls behind on a busy processor may see a car stray from its reports, and says so.
std::vector<std::string> warnings_besides_suspicion(std::string_view log);

}  // namespace trov::test
