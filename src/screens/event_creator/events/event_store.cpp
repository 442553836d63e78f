/*
 * Keeps the Event creator's events on the host as .ini files, the file name without its extension
 * being the id. A save runs in a fixed order: folders, id, trimming by prepare_for_store, picture,
 * icon and the event file last, so a picture that fails ends the save before the event file is
 * touched. The trimming measures a race by the same race_pool that the points page asks, so both
 * count from one list.
 */
#include "screens/event_creator/events/event_store.h"

#include <algorithm>

#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "disc/mods/mod_file_limit.h"
#include "screens/event_creator/events/creator_data.h"
#include "screens/event_creator/events/edit_state.h"
#include "screens/event_creator/events/event_export.h"
#include "screens/event_creator/events/event_picture.h"

namespace trov::event_creator {
namespace {

constexpr std::string_view kModText =
    "[mod]\nname = My events\ndescription = Events made with the Event creator.\n";

bool ini_name(const std::string& name) {
    // At least five characters, so a file named just ".ini", which would give an empty id, is
    // passed over. The extension matches in upper or lower case.
    return name.size() >= 5 && to_lower(std::string_view(name).substr(name.size() - 4)) == ".ini";
}

// Looks through the event's own list and every race's list, even in a championship, where
// race_pool passes the races' lists over. Their tunes therefore outlive a change of format.
bool tune_used(const data::ModEventDef& event, const std::string& name) {
    const std::string key = "tune:" + name;
    const auto names = [&](const std::vector<data::ModEventCar>& list) {
        return std::ranges::any_of(list,
                                   [&](const data::ModEventCar& car) { return car.car == key; });
    };
    return names(event.opponents) ||
           std::ranges::any_of(
               event.races, [&](const data::ModEventRace& race) { return names(race.opponents); });
}

}  // namespace

const std::vector<data::ModEventCar>& race_pool(const data::ModEventDef& event,
                                                const data::ModEventRace& race) {
    // The || binds tighter than the ?:, so either condition picks the event's list. The result
    // refers into the arguments, which must outlive it.
    return event.championship || race.opponents.empty() ? event.opponents : race.opponents;
}

int default_field(const data::ModEventDef& event, const data::ModEventRace& race) {
    // A pool of 12 gives 5, a pool of 3 gives 3 and an empty one gives 1.
    const int size = static_cast<int>(race_pool(event, race).size());
    return std::clamp(size, 1, 5);
}

void prepare_for_store(data::ModEventDef& event, const EventStore::RoomOf& room_of,
                       std::string base) {
    for (data::ModEventRace& race : event.races) {
        const int most = room_of(race.course);
        // A set count is cut only when it passes the room: 5 cars on a course with room for 3
        // become 3. A count of 0 means unset and stays so while the default field fits: with room
        // for 3, a pool of 2 leaves it unset and a pool of 5 sets it to 3.
        if (race.cars > 0) {
            if (std::clamp(race.cars, 1, kMaxOpponents) > most) {
                race.cars = most;
            }
        } else if (default_field(event, race) > most) {
            race.cars = most;  // fewer places than the default field
        }
    }
    // The test reads only the opponent lists, not the tunes being erased, so it can run during the
    // erase.
    std::erase_if(event.tunes,
                  [&](const data::ModEventTune& tune) { return !tune_used(event, tune.name); });
    event.base = std::move(base);
    const std::size_t limit = prize_car_limit(event);
    if (event.prize_cars.size() > limit) {
        event.prize_cars.resize(limit);
    }
}

std::vector<data::ModEventDef> EventStore::read_events() const {
    std::vector<data::ModEventDef> events;
    const std::string folder = mod_dir() + "/events";
    for (const HostDirEntry& entry : host_dir_entries(folder)) {
        if (entry.is_dir || !ini_name(entry.name)) {
            continue;
        }
        const std::optional<Bytes> file =
            read_regular_host_file(folder + "/" + entry.name, data::kLargestModFile);
        if (!file) {
            continue;
        }
        const std::optional<std::string> text(as_text(*file));
        std::string error;
        const std::string id = entry.name.substr(0, entry.name.size() - 4);
        if (auto event = data::parse_mod_event(*text, id, &error)) {
            event->id = id;
            events.push_back(std::move(*event));
        } else {
            log_message(LogLevel::warning, "Event creator: %s: %s", entry.name.c_str(),
                        error.c_str());
        }
    }
    std::ranges::sort(events, {}, &data::ModEventDef::title);
    return events;
}

// Parents are made before their children. This runs at each save, so "mod.ini" is written only
// when it is absent and a user's changes to it stay.
void EventStore::make_folders() const {
    host_make_dir(mods_dir_);
    host_make_dir(mod_dir());
    host_make_dir(mod_dir() + "/events");
    if (!host_path_exists(mod_dir() + "/mod.ini")) {
        write_host_text(mod_dir() + "/mod.ini", kModText);
    }
}

std::string EventStore::new_id(const std::string& title) const {
    const std::string base = id_from(title);
    std::string id = base;
    // With "cup.ini" and "cup_2.ini" in the folder, a title that gives "cup" ends as "cup_3".
    for (int n = 2; host_path_exists(mod_dir() + "/events/" + id + ".ini"); ++n) {
        id = base + "_" + std::to_string(n);
    }
    return id;
}

void EventStore::persist(EditState& edit, const RoomOf& room_of, const BaseOf& base_of,
                         EventPicture& picture, EventPicture& icon) const {
    edit.dirty = false;  // a failed save waits for the next change
    make_folders();
    // The id stays in the edit state even when a later step fails, so the next try writes the same
    // file name instead of numbering a new one.
    if (edit.edited_id.empty()) {
        edit.edited_id = new_id(edit.edited.title);
    }
    data::ModEventDef& event = edit.edited;
    event.id = edit.edited_id;
    // Works on the edited event itself, so the limits applied here are also what the editor holds
    // afterwards.
    prepare_for_store(event, room_of, base_of(event));
    if (!picture.save(event, mod_dir(), edit.edited_id)) {
        edit.status = "Could not save the picture";
        return;
    }
    if (!icon.save(event, mod_dir(), edit.edited_id)) {
        edit.status = "Could not save the icon";
        return;
    }
    const std::string path = mod_dir() + "/events/" + edit.edited_id + ".ini";
    if (!write_host_text(path, data::format_mod_event(event))) {
        edit.status = "Could not save the event";
        return;
    }
    edit.rescan = true;
    log_message(LogLevel::info, "Event creator: saved %s (%s)", event.title.c_str(),
                edit.edited_id.c_str());
}

bool EventStore::remove(const std::string& id, const EventPicture& picture,
                        const EventPicture& icon) const {
    const std::string path = mod_dir() + "/events/" + id + ".ini";
    // The results of the removals are not looked at; the check at the end decides. A file that was
    // already gone counts as removed, and a picture that stays does not make the call fail.
    host_remove(path);
    host_remove(mod_dir() + "/" + picture.rel(id));
    host_remove(mod_dir() + "/" + icon.rel(id));
    return !host_path_exists(path);
}

}  // namespace trov::event_creator
