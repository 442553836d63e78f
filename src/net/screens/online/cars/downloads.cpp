/*
 * Finds what other players' cars need that this machine lacks, asks the player about it, then
 * fetches and installs it. frame() compares the roster with what is here, drops outdated entries
 * and either queues a prompt or starts a download; draw_prompt and answer both work on the front
 * prompt. start() files the download under its package hash and requests it, and finished()
 * matches the session's event to that hash and hands the bytes to install().
 */
#include "net/screens/online/cars/downloads.h"

#include <algorithm>
#include <cstdio>

#include "app/ui/colors.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/ui.h"
#include "core/log/log.h"
#include "core/text/outside_text.h"
#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "game/online/car/online_car_paint.h"
#include "game/online/car/online_car_record.h"
#include "game/online/digest/online_car_here.h"
#include "game/packages/car_package.h"
#include "game/packages/install_package.h"
#include "game/packages/livery_package.h"
#include "game/packages/wheel_package.h"
#include "game/paints/paint_registry.h"
#include "net/screens/lobby/parts/lobby_kinds.h"
#include "net/session/session.h"

namespace trov {
namespace {

using namespace lobby_look;

std::string car_name(const game::OnlineCar& car) {
    return car.name.empty() ? outside_text(car.label) : car.name;
}

bool livery_here(const data::CarDatabase& db, const game::OnlineCar& car) {
    const std::string paint_key = game::online_paint_key(db, car);
    // Without a paint key there is nothing to look the livery up under, so it counts as present
    // and no download is offered.
    if (paint_key.empty()) {
        return true;
    }
    std::string livery = race::livery_id_for_hash(car.livery_hash);
    // The paint registry is asked for the hash first; failing that, the id a downloaded livery
    // would have is tried. Either way the livery must be listed for this car's paint key to count
    // as here.
    if (livery.empty()) {
        livery = game::downloaded_livery_id(car.livery_hash);
    }
    return race::custom_paints()->index_of_livery(paint_key, livery) >= 0;
}

}  // namespace

// Kilobytes are rounded and held to at least 1, so 0 bytes reads "1 KB" and 1536 reads "2 KB".
// From 1048576 bytes on it is megabytes with one decimal: 1572864 reads "1.5 MB".
std::string Downloads::size_text(std::uint32_t bytes) {
    char text[32];
    if (bytes < 1048576u) {
        std::snprintf(text, sizeof text, "%.0f KB", std::max(bytes / 1024.0, 1.0));
    } else {
        std::snprintf(text, sizeof text, "%.1f MB", bytes / 1048576.0);
    }
    return text;
}

// A slot is a player and a kind, so a player can need one package of each kind at a time.
void Downloads::need(Slot slot, const std::string& hash, std::map<Slot, std::string>& needed) {
    needed[slot] = hash;
}

// Works in two passes: the first collects everything needed at the moment, the second starts or
// queues what is new. forget() runs between them because it must see the complete set of needs.
// Returns a status text only when a download was started without asking.
std::optional<std::string> Downloads::frame(net::Session& session,
                                            const CarChoice::Sources& sources,
                                            const std::string& liveries) {
    std::map<Slot, std::string> needed;
    std::vector<Prompt> wanted;
    for (const net::Player& player : session.roster()) {
        if (player.id == session.self_id()) {
            continue;
        }
        const Bytes* record = session.car_info(player.id);
        const std::optional<game::OnlineCar> car =
            record ? game::decode_online_car(*record) : std::nullopt;
        // A player whose record has not come or cannot be decoded adds no needs. forget() then
        // drops that player's prompts but lets a running download go on.
        if (!car) {
            continue;
        }
        Prompt prompt{player.id, player.name, *car, Kind::livery, {}, car->livery_hash};
        if (!car->livery_hash.empty() && liveries != "off" && !livery_here(sources.db, *car)) {
            need({player.id, Kind::livery}, car->livery_hash, needed);
            wanted.push_back(prompt);
        }
        // The session's mods setting governs wheels and mod cars only; the livery above has been
        // dealt with by then.
        if (!session.settings().mods) {
            continue;
        }
        const Bytes* extra_record = session.car_extra(player.id);
        const std::optional<game::OnlineCarExtra> extra =
            extra_record ? game::decode_online_car_extra(*extra_record) : std::nullopt;
        // Without a file system it cannot be told whether the wheel is here, so none is offered.
        if (extra && !extra->wheel_hash.empty() && sources.vfs &&
            !sources.vfs->exists("wheel/" + extra->wheel)) {
            need({player.id, Kind::wheel}, extra->wheel_hash, needed);
            wanted.push_back(
                {player.id, player.name, *car, Kind::wheel, *extra, extra->wheel_hash});
        }
        if (game::mod_download_offered(sources.db, *car)) {
            need({player.id, Kind::mod_car}, car->package_hash, needed);
            wanted.push_back({player.id, player.name, *car, Kind::mod_car, {}, car->package_hash});
        }
    }
    forget(session, needed);
    std::optional<std::string> status;
    for (const Prompt& prompt : wanted) {
        // The order of the tests matters: offered_ takes the hash only when no download runs for
        // it and the slot is not handled yet. Two players with the same package cause one prompt,
        // and a player whose livery was handled brings no second livery prompt while the slot
        // stays in handled_.
        const Slot slot{prompt.player, prompt.kind};
        if (downloads_.contains(prompt.hash) || handled_.contains(slot) ||
            !offered_.insert(prompt.hash).second) {
            continue;
        }
        handled_.insert(slot);
        // "show" fetches liveries without asking, while wheels and mod cars always go through a
        // prompt. When several start in one frame, the status names the last.
        if (prompt.kind == Kind::livery && liveries == "show") {
            status = start(session, sources.db, prompt);
        } else {
            prompts_.push_back(prompt);
        }
    }
    return status;
}

void Downloads::forget(const net::Session& session, const std::map<Slot, std::string>& needed) {
    const auto here = [&](std::uint8_t id) { return session.player(id) != nullptr; };
    // Downloads are dropped more reluctantly than prompts: the player must have left or need a
    // different hash for that kind. A slot absent from `needed` ends a prompt but not a transfer
    // already running.
    const auto stale = [&](std::uint8_t id, Kind kind, const std::string& hash) {
        if (!here(id)) {
            return true;
        }
        const auto found = needed.find({id, kind});
        return found != needed.end() && found->second != hash;
    };
    std::erase_if(prompts_, [&](const Prompt& prompt) {
        const auto found = needed.find({prompt.player, prompt.kind});
        return !here(prompt.player) || found == needed.end() || found->second != prompt.hash;
    });
    // This only forgets the download and tells the session nothing; should the package still
    // arrive, finished() takes it and discards it.
    std::erase_if(downloads_, [&](const auto& entry) {
        return stale(entry.second.player_id, entry.second.kind, entry.first);
    });
    // Once a player has left, the slots are free again, so a later player with the same id is not
    // taken as already handled.
    std::erase_if(handled_, [&](const Slot& slot) { return !here(slot.first); });
}

// Copies everything install() and the messages will need, since the prompt is gone when the
// package arrives.
std::string Downloads::start(net::Session& session, const data::CarDatabase& db,
                             const Prompt& prompt) {
    Download download;
    download.player = prompt.player_name;
    download.player_id = prompt.player;
    download.kind = prompt.kind;
    if (prompt.kind == Kind::wheel) {
        download.title = prompt.player_name + "'s wheel " + prompt.wheel.wheel;
        download.label = prompt.wheel.wheel;
    } else {
        download.title =
            prompt.kind == Kind::livery ? prompt.player_name + "'s livery" : car_name(prompt.car);
        download.label = prompt.car.label;
        if (prompt.kind == Kind::livery) {
            // The paint key is worked out now from the prompt's car because the Download keeps
            // only its label, and the livery is validated against this key later.
            download.paint_key = game::online_paint_key(db, prompt.car);
        }
    }
    std::string status = "Downloading " + download.title;
    if (prompt.kind == Kind::mod_car) {
        status += " from " + prompt.player_name;
    }
    // The entry is filed before the request goes out, so that an event for this hash finds it.
    downloads_[prompt.hash] = download;
    session.transfers().request_package(prompt.hash, prompt.player);
    return status + "...";
}

// Returns nothing while no prompt is open or no decision has been made, else the status line to
// show. Each call settles at most one prompt; the next in the queue then comes to the front.
std::optional<std::string> Downloads::answer(MenuInput& input, PointerInput& pointer,
                                             const HitList& hits, bool accept,
                                             net::Session& session, const data::CarDatabase& db) {
    if (prompts_.empty()) {
        return std::nullopt;
    }
    accept = accept || input.was_pressed(PadButton::Cross);
    bool skip = input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle);
    // The exchange empties the action list, so taps and other gestures made while a prompt is open
    // do not reach the screen behind it.
    for (const PointerInput::Action& action : std::exchange(pointer.actions, {})) {
        if (action.kind != PointerInput::Action::Kind::tap) {
            continue;
        }
        const HitList::Hit* hit = hits.at(action.x, action.y);
        accept = accept || (hit != nullptr && hit->id == lobby::hit_join);
        skip = skip || (hit != nullptr && hit->id == lobby::hit_stay);
    }
    if (!accept && !skip) {
        return std::nullopt;
    }
    // Copied because pop_front() destroys the element that front() refers to.
    const Prompt prompt = prompts_.front();
    prompts_.pop_front();
    // Accept is tested first, so it wins when both answers arrive in the same frame.
    if (accept) {
        return start(session, db, prompt);
    }
    switch (prompt.kind) {
    case Kind::wheel:
        return prompt.player_name + "'s car will show on its own wheels";
    case Kind::livery:
        return prompt.player_name + "'s car will show in the livery's paint";
    case Kind::mod_car:
        break;
    }
    return prompt.player_name + "'s car will show as a stand-in";
}

// Draws the prompt that answer() will settle and registers its hit areas; answer() depends on
// these areas to recognise taps on the two buttons.
void Downloads::draw_prompt(Ui& ui, HitList& hits, const PointerInput& pointer) const {
    if (prompts_.empty()) {
        return;
    }
    const Prompt& prompt = prompts_.front();
    ui.fill(0, 20, 640, 324, colors::kVeil);
    ui.fill_round(100, 116, 440, 112, 8, colors::kPanel);
    ui.frame_round(100, 116, 440, 112, 8, 1, colors::kOutline);
    std::string name;
    std::uint32_t size = 0;
    // The mod car's wording is the starting value; the other two kinds replace it in the switch.
    const char* question = " is racing a mod car you don't have:";
    switch (prompt.kind) {
    case Kind::wheel:
        name = prompt.wheel.wheel;
        size = prompt.wheel.wheel_size;
        question = "'s car is on mod wheels you don't have:";
        break;
    case Kind::livery:
        name = car_name(prompt.car);
        size = prompt.car.livery_size;
        question = "'s car wears a livery you don't have:";
        break;
    case Kind::mod_car:
        name = car_name(prompt.car);
        size = prompt.car.package_size;
        break;
    }
    ui.text_center_in(100, 440, 130, prompt.player_name + question, kText);
    ui.text_center_in(100, 440, 148, Ui::clip(name, 400) + " (" + size_text(size) + ")", kAccent);
    ui.text_center_in(100, 440, 166,
                      prompt.kind == Kind::livery
                          ? "Download it? It is checked, then kept with your liveries."
                          : "Download them? They are checked, then added to your mods.",
                      kMutedText);
    const UiRect download{150, 190, 160, 24};
    const UiRect skip{330, 190, 160, 24};
    ui.button(download, "{Cross}: download", hovering(pointer, download), false, true);
    ui.button(skip, prompt.kind == Kind::mod_car ? "{Circle}: no (a stand-in)" : "{Circle}: skip",
              hovering(pointer, skip));
    // An area over the whole 640 by 360 screen with id -1, which answer() matches to neither
    // choice, so a tap beside the buttons decides nothing.
    hits.add({0, 0, 640, 360}, -1, 0);
    hits.add(download, lobby::hit_join, 0);
    hits.add(skip, lobby::hit_stay, 0);
}

// Shows one line at most: the first download, in order of hash, whose total size is known. The
// others show up as those before them finish.
void Downloads::draw_overlay(Ui& ui, const net::Session& session) const {
    for (const auto& [hash, download] : downloads_) {
        const net::Transfers::Incoming* progress = session.transfers().download(hash);
        // Skipping a total of 0 also keeps the division below from dividing by zero.
        if (progress == nullptr || progress->total == 0) {
            continue;
        }
        // The product is formed in 64 bits because 32 bits would overflow above 42,949,672
        // received bytes. The division rounds down: 300 of 900 gives 33.
        const auto percent =
            static_cast<unsigned>(std::uint64_t{progress->received} * 100 / progress->total);
        ui.text_center(312, "Downloading " + download.title + ": " + std::to_string(percent) + " %",
                       kAccent);
        return;
    }
}

// The event's text is the package hash, which is the key of downloads_. Events of other kinds, and
// packages no download is filed for, give no outcome.
std::optional<Downloads::Outcome> Downloads::finished(const net::Event& event,
                                                      net::Session& session, const Place& place) {
    const std::string& hash = event.text;
    if (event.kind == net::Event::package_failed) {
        const auto found = downloads_.find(hash);
        if (found == downloads_.end()) {
            return std::nullopt;
        }
        Outcome outcome{"Download of " + found->second.title + " failed: " + event.detail, true};
        downloads_.erase(found);
        return outcome;
    }
    if (event.kind != net::Event::package_received) {
        return std::nullopt;
    }
    // The package is taken out of the session's transfers before the lookup, so one whose download
    // was forgotten is removed there too.
    const std::optional<Bytes> bytes = session.transfers().take_package(hash);
    const auto found = downloads_.find(hash);
    if (!bytes || found == downloads_.end()) {
        return std::nullopt;
    }
    // Copied before the erase, which destroys the entry. Erasing ahead of install() means that a
    // refused package does not stay listed as a running download.
    const Download download = found->second;
    downloads_.erase(found);
    return install(download, hash, *bytes, place);
}

// Goes through parse, validate and install, each step only after the one before succeeded.
// `checked` separates a package that was refused from one that passed but could not be written,
// which lead to different messages.
Downloads::Outcome Downloads::install(const Download& download, const std::string& hash,
                                      const Bytes& bytes, const Place& place) {
    std::string error;
    std::optional<std::string> installed;
    bool checked = false;
    if (download.kind == Kind::livery) {
        const std::optional<game::LiveryPackage> package =
            game::parse_livery_package(bytes, &error);
        // Liveries are checked against the file system, so without one the package counts as
        // refused. The paint key is the one start() stored for the sender's car.
        checked = package && place.vfs &&
                  game::validate_livery_package(*package, *place.vfs, download.paint_key, &error,
                                                &place.db);
        if (checked) {
            installed = game::install_livery_package(*package, hash, place.mods_dir,
                                                     download.player, &error);
        }
    } else {
        const bool wheel = download.kind == Kind::wheel;
        const std::optional<game::ModPackage> package =
            wheel ? game::parse_wheel_package(bytes, &error)
                  : game::parse_mod_package(bytes, &error);
        // A wheel is validated against the file system and a mod car against the database, so only
        // the wheel needs `place.vfs`. Both are checked against the label from the prompt, not one
        // the package brings along.
        checked = package &&
                  (wheel ? place.vfs && game::validate_wheel_package(*package, *place.vfs,
                                                                     download.label, &error)
                         : game::validate_mod_package(*package, place.db, download.label, &error));
        if (checked) {
            const std::string name = wheel ? "Wheel " + download.label : download.title;
            installed = game::install_mod_package(*package, hash, place.mods_dir, name,
                                                  download.player, &error);
        }
    }
    // A refusal can quote the sender's own texts: a path or a label from the package.
    error = outside_text(error);
    // Comes before the test of `installed`, which is empty for a refused package as well and would
    // otherwise report a failed installation.
    if (!checked) {
        if (download.kind == Kind::mod_car) {
            log_message(LogLevel::warning, "Online: refused %s's package for %s: %s",
                        download.player.c_str(), outside_text(download.label).c_str(),
                        error.c_str());
        } else {
            log_message(LogLevel::warning, "Online: refused %s: %s", download.title.c_str(),
                        error.c_str());
        }
        return {"Refused " + download.title + ": " + error, true};
    }
    if (!installed) {
        return {"Could not install " + download.title + ": " + error, true};
    }
    // Of the two successful outcomes only the mod car's sets the last flag; liveries and wheels
    // leave it false.
    if (download.kind == Kind::mod_car) {
        log_message(LogLevel::info, "Online: installed %s from %s in %s", download.label.c_str(),
                    download.player.c_str(), installed->c_str());
        return {"Installed " + download.title + " (from " + download.player + ")", false, true,
                true};
    }
    log_message(LogLevel::info, "Online: installed %s in %s", download.title.c_str(),
                installed->c_str());
    return {"Installed " + download.title, false, true, false};
}

}  // namespace trov
