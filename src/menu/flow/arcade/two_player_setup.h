#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "menu/flow/game_request.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

class ArcadeFlow;
class Carousel;
class FlowCore;

/// The split-screen page, on which two players choose side by side, each with their own pad:
/// a class, a car and its colour, the gearbox, then the tyres or the driving aids. When both are
/// ready the battle starts. Main thread only.
class TwoPlayerSetup {
public:
    /// One player's choices.
    struct TwoPlayer {
        int step = 2;  ///< 2 class, 4 car, 6 gearbox, 8 tyres, 10 driving aids, 9 ready.
        int class_index = 0;
        std::vector<std::string> cars;
        int car = 0;
        int colour = 0;
        int transmission = 0;
        int tyres = 0;
        int assist_level = 0;
        int frames = 0;  ///< Since the last change.
        float blink = 1;
        float colour_scroll = 0;
        std::uint16_t held = 0;
        int repeat = 0;
    };

    /// What the setup asks of the Vexlin edition's flow.
    struct Links {
        std::function<void()> vexlin_start_race;
        std::function<bool()> in_podrace;
        std::function<void()> leave_podrace;
    };

    TwoPlayerSetup(FlowCore& core, ArcadeFlow& arcade, Links links)
        : core_(core), arcade_(arcade), links_(std::move(links)) {}

    /// That player's choices: 0 the first, 1 the second.
    const TwoPlayer& side(int player) const { return sides_[static_cast<std::size_t>(player)]; }

    /// The classes in their order; the Vexlin edition offers the first five.
    static const std::vector<std::string>& two_player_classes();

    /// A page has opened: the split-screen page, with its car entries, or another.
    void page_opened(bool two_player_page, std::vector<std::string> page_cars);
    bool two_player_page() const { return two_player_page_; }

    /// One frame of the split-screen page, whose pickers take both pads while the page is at
    /// rest; false off the page.
    bool page_frame(std::uint16_t first, std::uint16_t second);

    /// Both players' input of one frame; true when the flow left the page or started the race.
    bool two_player_frame(std::uint16_t first, std::uint16_t second);
    bool two_player_step(int player, std::uint16_t pressed);

    /// The battle's two cars, into the request's own fields and its second car's.
    void fill_request(GameRequest& request) const;

    void two_player_draw(std::vector<ElementDraw>& out, const Carousel& carousel) const;

private:
    /// One frame's presses as the steps read them.
    struct Keys {
        int h = 0;  ///< -1 left, 1 right.
        int v = 0;  ///< -1 up, 1 down.
        bool confirm = false;
        bool back = false;
    };

    static Keys keys_of(std::uint16_t pressed);
    /// A player's press on each step; true when the flow left the page or started the race.
    bool class_step(TwoPlayer& side, const Keys& keys);
    bool car_step(TwoPlayer& side, const Keys& keys, bool podrace);
    void gearbox_step(TwoPlayer& side, const Keys& keys, bool on_dirt);
    void option_step(TwoPlayer& side, const Keys& keys);
    bool ready_step(int player, const Keys& keys);

    std::uint16_t pressed_of(TwoPlayer& side, std::uint16_t bits) const;
    bool dirt() const;
    int class_count() const;
    bool garage_class(const TwoPlayer& side) const;
    void age(TwoPlayer& side) const;
    bool podrace_cars(TwoPlayer& side);
    bool leave_podrace();
    void confirm_class(TwoPlayer& side);
    bool move_among(int& value, int count, int direction);
    int back_from_ready(const TwoPlayer& side) const;
    std::vector<std::string> open_of(const std::vector<std::string>& ids) const;
    void fill_car(RequestedCar& car, const TwoPlayer& side) const;
    bool start_battle();

    void two_player_open();

    std::array<TwoPlayer, 2> sides_;
    bool two_player_page_ = false;
    std::vector<std::string> two_player_cars_;  ///< The page's car entries.
    FlowCore& core_;
    ArcadeFlow& arcade_;
    Links links_;
};

}  // namespace trov::menu::flow
