#include "tests/e2e/net/player/online_player.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>

#include "core/text/strings.h"

namespace trov::test {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);
constexpr std::string_view kReportLine = "INFO  Online: ";
constexpr std::string_view kOwnFinish = "finished in ";
constexpr std::string_view kOtherFinish = " finished in ";
constexpr std::string_view kCpuCar = " (CPU car)";

}  // namespace

std::uint16_t free_udp_port() {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    const bool bound = fd >= 0 &&
                       bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    if (fd >= 0) {
        close(fd);
    }
    if (!bound) {
        throw std::runtime_error("no free UDP port");
    }
    return ntohs(address.sin_port);
}

OnlinePlayer::OnlinePlayer(Display display)
    : game(display == Display::none ? Game::without_display() : Game()), display_(display) {}

void OnlinePlayer::configure(const std::string& key, const std::string& value) {
    const std::string path = game.data.path("config.ini");
    IniDocument config =
        std::filesystem::exists(path) ? game.config() : IniDocument::parse(std::string());
    config.set("online", key, value);
    game.data.write("config.ini", config.serialize());
}

void OnlinePlayer::install_mods(const std::string& folder) {
    std::filesystem::copy(folder, game.data.path("mods"), std::filesystem::copy_options::recursive);
}

void OnlinePlayer::start(const std::string& script, Game::Variables variables,
                         const std::string& disc) {
    variables.emplace("TROV_ONLINE", script);
    variables.emplace("TROV_RACE", "auto=1");
    start_with({disc, "--screen", "online", "--msaa", "1", "--render-scale", "0.5"},
               std::move(variables));
}

void OnlinePlayer::start_with(Game::Arguments args, Game::Variables variables) {
    if (display_ == Display::none) {
        args.emplace_back("--no-gpu");
    }
    process = game.start(std::move(args), std::move(variables));
}

bool OnlinePlayer::host_by_address(const std::string& script, Game::Variables variables) {
    port_ = std::to_string(free_udp_port());
    configure("port", port_);
    start(script, std::move(variables));
    return wait_for("Online: hosting on UDP port " + port_);
}

std::string OnlinePlayer::join_item() const {
    return "join=127.0.0.1:" + port_;
}

std::string OnlinePlayer::log() const {
    return std::filesystem::exists(game.data.path("trov.log")) ? game.log() : std::string();
}

bool OnlinePlayer::wait_for(std::string_view text) {
    while (true) {
        // The log is read before the process is asked, so a line written just before the end
        // is still seen.
        const bool was_running = process->running();
        if (log().find(text) != std::string::npos) {
            return true;
        }
        if (!was_running) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

int OnlinePlayer::stop() {
    process->signal(SIGTERM);
    return process->wait();
}

void OnlinePlayer::kill() {
    // The game runs under `timeout`, which would outlive a game that is killed through it.
    std::ifstream children("/proc/" + std::to_string(process->pid()) + "/task/" +
                           std::to_string(process->pid()) + "/children");
    for (pid_t child = 0; children >> child;) {
        ::kill(child, SIGKILL);
    }
    process->wait();
}

Relay::Relay(std::vector<std::string> switches) {
    switches.insert(switches.begin(), program_path("tests/online_netns_relay"));
    process_ = std::make_unique<Process>(switches);
}

std::string Relay::address() {
    // It prints "relay <port>" and a line feed as soon as it serves.
    while (process_->out().find('\n') == std::string::npos) {
        if (!process_->running()) {
            throw std::runtime_error("the relay ended: " + process_->err());
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    const std::string out = process_->out();
    const std::size_t space = out.find(' ');
    return "127.0.0.1:" + out.substr(space + 1, out.find('\n') - space - 1);
}

double log_seconds(std::string_view log, std::string_view text) {
    const std::size_t at = log.find(text);
    if (at == std::string_view::npos) {
        return -1;
    }
    const std::size_t line = log.rfind('\n', at);
    return std::strtod(
        std::string(log.substr(line == std::string_view::npos ? 0 : line + 1, 16)).c_str(),
        nullptr);
}

std::vector<double> numbers_after(std::string_view text, std::string_view before) {
    std::vector<double> numbers;
    for (std::size_t at = text.find(before); at != std::string_view::npos;
         at = text.find(before, at + 1)) {
        numbers.push_back(
            std::strtod(std::string(text.substr(at + before.size(), 32)).c_str(), nullptr));
    }
    return numbers;
}

std::map<std::string, double> reported_finishes(std::string_view log, const std::string& own_name) {
    std::map<std::string, double> finishes;
    for (const std::string_view line : split(log, '\n')) {
        const std::size_t at = line.find(kReportLine);
        if (at == std::string_view::npos) {
            continue;
        }
        const std::string_view text = line.substr(at + kReportLine.size());
        if (text.starts_with(kOwnFinish)) {
            finishes[own_name] = std::stod(std::string(text.substr(kOwnFinish.size())));
            continue;
        }
        const std::size_t times = text.find(kOtherFinish);
        if (times == std::string_view::npos) {
            continue;
        }
        std::string_view name = text.substr(0, times);
        if (name.ends_with(kCpuCar)) {
            name.remove_suffix(kCpuCar.size());
        }
        finishes[std::string(name)] =
            std::stod(std::string(text.substr(times + kOtherFinish.size())));
    }
    return finishes;
}

std::vector<std::string> warnings_besides_suspicion(std::string_view log) {
    std::vector<std::string> warnings;
    for (const std::string_view line : split(log, '\n')) {
        if (line.find(" WARN ") == std::string_view::npos) {
            continue;
        }
        const bool suspicion = line.find(" WARN  Online: ") != std::string_view::npos &&
                               (line.find(kCpuCar) != std::string_view::npos ||
                                line.find(" flagged by ") != std::string_view::npos);
        if (!suspicion) {
            warnings.emplace_back(line);
        }
    }
    return warnings;
}

}  // namespace trov::test
