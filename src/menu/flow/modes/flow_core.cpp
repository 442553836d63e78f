/*
 * Builds the request for a movie and maps menu actions to the title items they came from.
 */
#include "menu/flow/modes/flow_core.h"

namespace trov::menu::flow {

GameRequest movie_request(std::string path) {
    GameRequest request;
    request.kind = GameRequest::Kind::movie;
    request.action = "movie";
    // The movie's path travels in the `course` field; the kind tells it apart from a race.
    request.course = std::move(path);
    return request;
}

TitleItem title_focus_after(std::string_view action) {
    // An action not listed below puts the focus on the arcade item.
    TitleItem item = TitleItem::arcade;
    if (action == "go_option") {
        item = TitleItem::option;
    } else if (action == "go_replay_theater") {
        item = TitleItem::replay_theater;
    } else if (action == "go_load_game_menu") {
        item = TitleItem::load;
    } else if (action == "go_save_game_menu") {
        item = TitleItem::save;
    } else if (action == "go_file_operation") {
        item = TitleItem::file_operation;
    }
    return item;
}

}  // namespace trov::menu::flow
