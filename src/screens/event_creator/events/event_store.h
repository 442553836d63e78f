#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/mod_files/mod_event_def.h"

namespace trov::event_creator {

class EventPicture;
struct EditState;

/// The mod "my_events" in the user's mods folder: its "mod.ini", one file per event under
/// "events/" named after the event's id, and the pictures under "pictures/". Every change of the
/// edited event is written at once; a failed write leaves the old file whole. Main thread only.
class EventStore {
public:
    /// The most opponents a course has room for.
    using RoomOf = std::function<int(const std::string& course)>;
    /// The disc event that an event of its league is built on; empty for the custom league.
    using BaseOf = std::function<std::string(const data::ModEventDef& event)>;

    /// `mods_dir` is the user's mods folder.
    explicit EventStore(std::string mods_dir) : mods_dir_(std::move(mods_dir)) {}

    std::string mod_dir() const { return mods_dir_ + "/my_events"; }
    /// The stored events sorted by title; a file that does not parse is left out with a warning.
    std::vector<data::ModEventDef> read_events() const;
    /// Writes the edited event, giving a new one its id first. Says why in `status` on failure.
    void persist(EditState& edit, const RoomOf& room_of, const BaseOf& base_of,
                 EventPicture& picture, EventPicture& icon) const;
    /// Removes the event's file and its pictures of the standard names; false when the event's
    /// file stays.
    bool remove(const std::string& id, const EventPicture& picture, const EventPicture& icon) const;

private:
    void make_folders() const;
    std::string new_id(const std::string& title) const;

    std::string mods_dir_;
};

/// What an event is stored with: each race's opponent count no larger than its course allows,
/// only the tunes that some opponent uses, its base event, and no more prize cars than it may
/// have.
void prepare_for_store(data::ModEventDef& event, const EventStore::RoomOf& room_of,
                       std::string base);

/// The list a race draws its opponents from: the event's for a championship or a race without
/// cars of its own.
const std::vector<data::ModEventCar>& race_pool(const data::ModEventDef& event,
                                                const data::ModEventRace& race);

/// How many cars a race draws when it sets no count: its list, at most five, at least one.
int default_field(const data::ModEventDef& event, const data::ModEventRace& race);

}  // namespace trov::event_creator
