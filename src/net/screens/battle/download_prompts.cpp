/*
 * Passes the lobby's modal calls on to the shared Downloads, adding the page filter, the scripted
 * yes, and the session and car database that the downloads work with.
 */
#include "net/screens/battle/download_prompts.h"

#include "net/screens/battle/online_pages.h"
#include "net/screens/online/cars/downloads.h"
#include "net/screens/online/online_script.h"

namespace trov {

bool DownloadPrompts::asking(int page) {
    // On pages 2 and 3 this is false without downloads_ being asked.
    return !OnlinePages::picker(page) && downloads_.asking();
}

std::optional<std::string> DownloadPrompts::answer(MenuInput& input, PointerInput& pointer,
                                                   const HitList& hits) {
    // The accept flag counts only while the script is active.
    const bool accept = script_.active && script_.accept;
    return downloads_.answer(input, pointer, hits, accept, session_, db_);
}

void DownloadPrompts::draw_question(Ui& ui, HitList& hits, const PointerInput& pointer) {
    downloads_.draw_prompt(ui, hits, pointer);
}

bool DownloadPrompts::busy() {
    return downloads_.busy();
}

void DownloadPrompts::draw_overlay(Ui& ui) {
    downloads_.draw_overlay(ui, session_);
}

}  // namespace trov
