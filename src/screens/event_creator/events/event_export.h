#pragma once

#include <cstdint>
#include <string>

#include "core/bytes/bytes.h"
#include "data/mod_files/mod_event_def.h"

namespace trov::event_creator {

class EventPicture;

/// An event id made from a title: letters and digits in lower case, one "_" for each run of
/// anything else, at most 32 characters; "event" when nothing is left.
std::string id_from(const std::string& title);

/// Credits as the player reads them: "1,234,567 Cr.".
std::string money(std::uint32_t amount);

/// The id an event is exported under: its own, or one made from its title.
std::string export_id(const data::ModEventDef& event, const std::string& edited_id);

/// A zip of one folder named after the export id that installs as a mod: its pictures, a
/// "mod.ini" and the event's file, in that order. The event itself is not changed.
Bytes export_archive(const data::ModEventDef& event, const std::string& edited_id,
                     const EventPicture& picture, const EventPicture& icon);

}  // namespace trov::event_creator
