#include "menu/flow/modes/flow_core.h"

namespace trov::menu::flow {

GameRequest movie_request(std::string path) {
    GameRequest request;
    request.kind = GameRequest::Kind::movie;
    request.action = "movie";
    request.course = std::move(path);
    return request;
}

int title_focus_after(std::string_view action) {
    if (action == "go_option") {
        return 6;
    }
    if (action == "go_replay_theater") {
        return 2;
    }
    if (action == "go_load_game_menu") {
        return 3;
    }
    if (action == "go_save_game_menu") {
        return 4;
    }
    if (action == "go_file_operation") {
        return 5;
    }
    return 0;
}

}  // namespace trov::menu::flow
