// The lobby is drawn and checked every frame: every row asks for the player's car and its rules,
// the roster asks for each car's record. A full session must not slow a frame down.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/app.h"
#include "bench/support/headless_app.h"
#include "core/log/log.h"
#include "core/process/environment.h"
#include "net/screens/battle/online_screen.h"
#include "net/session/session.h"

namespace trov {
namespace {

using bench::HeadlessApp;

/// A host with 15 clients and 31 CPU cars, on the lobby page.
void OnlineLobbyFrame(benchmark::State& state) {
    log_set_level(LogLevel::warning);
    set_env("TROV_ONLINE", "host,name=Host,cpu=31,page=none");
    HeadlessApp headless;
    if (!headless.ok || !headless.app.vfs) {
        state.SkipWithError("the sample disc did not open");
        return;
    }
    App& app = headless.app;
    net::Session::set_advertise_lan(false);
    OnlineScreen screen;
    screen.update(app, 0);
    const std::string host = "127.0.0.1:" + std::to_string(net::online().local_port());
    std::vector<std::unique_ptr<net::Session>> clients;
    for (int i = 0; i < 15; ++i) {
        clients.push_back(std::make_unique<net::Session>());
        clients.back()->join(host, "Driver " + std::to_string(i), "arden_wren_01", 0);
    }
    for (int frame = 0; frame < 200 && net::online().roster().size() < 16; ++frame) {
        for (const std::unique_ptr<net::Session>& client : clients) {
            client->poll();
        }
        screen.update(app, 0);
    }
    state.counters["players"] = static_cast<double>(net::online().roster().size());
    state.counters["cpu"] = static_cast<double>(net::online().settings().cpu_cars.size());
    for (auto _ : state) {
        app.menu_input = {};
        screen.update(app, 0);
        screen.render(app, *app.ui);
    }
    unset_env("TROV_ONLINE");
    log_set_level(LogLevel::info);
}
BENCHMARK(OnlineLobbyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trov
