#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "core/documents/ini.h"
#include "net/screens/lobby/online_lobby.h"
#include "tests/net/session/session_harness.h"

namespace trov::test {

/// The smallest screen over the lobby: its own host, view and session hooks, one row of each kind
/// of its own, three courses, no side pages, and a record of what the lobby asked of it.
class TestLobby : public lobby::LobbyHost,
                  public lobby::GameView,
                  public lobby::SessionHooks,
                  public OnlineLobby {
public:
    explicit TestLobby(net::Session& session)
        : OnlineLobby(session, {*this, *this, no_question_, *this, no_pages_}) {
        race.courses = {{"harbour", "Harbour"}, {"_kartbay", "Kart bay"}, {"ridge", "Ridge"}};
    }

    IniDocument ini;
    int saves = 0;
    int leaves = 0;
    int dialogs = 0;
    int settings = 0;
    int course_pages = 0;
    int notices = 0;
    bool keyboard_shown = false;
    std::string problem_ready;
    std::string problem_remote;
    std::string problem_start;
    std::vector<std::string> actions;
    std::vector<LobbyRow> own_start_rows;
    std::optional<std::string> discord_secret;
    int extra_lines = 0;
    std::string suggestion;

    using OnlineLobby::set_status;

private:
    lobby::LobbyModal no_question_;
    lobby::SidePages no_pages_;

protected:
    IniDocument& config() override { return ini; }
    void save_config() override { ++saves; }
    SDL_Window* window() override { return nullptr; }
    bool game_keyboard() override { return keyboard_shown; }
    void leave_screen() override { ++leaves; }
    void open_update_dialog() override { ++dialogs; }
    void note_update_required(const net::UpdateRequired&) override { ++notices; }
    std::vector<LobbyRow> start_rows() override { return own_start_rows; }
    void start_row_action(std::int32_t id, int step) override {
        actions.push_back("start " + std::to_string(id) + " " + std::to_string(step));
    }
    void settings_changed() override { ++settings; }
    void open_course_page() override { ++course_pages; }
    Layout lobby_layout() override { return {{10}, {20}, {30, 31}}; }
    LobbyRow lobby_row(std::int32_t value) override {
        return lobby_row_of(value, "Row", std::to_string(value), true, true);
    }
    void row_action(std::int32_t value, int step, bool press) override {
        actions.push_back("row " + std::to_string(value) + " " + std::to_string(step) + " " +
                          (press ? "press" : "step"));
    }
    std::string ready_problem() override { return problem_ready; }
    std::string remote_problem() override { return problem_remote; }
    std::string start_problem() override { return problem_start; }
    std::int32_t roster_extra_count() override { return extra_lines; }
    std::string suggested_server() override { return suggestion; }
    std::optional<std::string> take_discord_join() override {
        return std::exchange(discord_secret, std::nullopt);
    }
};

/// A lobby over a session of the tests' own network, with a frame that presses what it is told.
class LobbyTest : public testing::Test {
protected:
    void SetUp() override { net::Session::set_advertise_lan(false); }

    /// One lobby frame with these buttons newly pressed.
    void frame(std::initializer_list<PadButton> buttons = {}) {
        MenuInput input;
        for (const PadButton button : buttons) {
            input.pressed |= pad_bit(button);
        }
        lobby.lobby_update(input);
    }

    /// A second session that joins the lobby's host, settled.
    net::Session& join_lobby(const std::string& player) {
        net::Session& client = net.add();
        std::string error;
        EXPECT_TRUE(client.join(loopback(mine), player, "car_b", 2, &error)) << error;
        net.settle();
        frame();
        return client;
    }

    /// Another machine hosts, and the lobby joins it by address; settled.
    net::Session& join_host() {
        net::Session& host = net.add();
        std::string error;
        EXPECT_TRUE(host.host(0, "Hana", "car_a", 1, &error)) << error;
        lobby.fields.address = loopback(host);
        lobby.join();
        net.settle();
        frame();
        return host;
    }

    TestNet net;
    net::Session& mine = net.add();
    TestLobby lobby{mine};
};

}  // namespace trov::test
