/*
 * Declares the keys of four config sections, each in a namespace with its own kSection and its own
 * list of pointers. Callers pass a constant to IniDocument, which uses only the section, the name
 * and, in the one-argument readers, the fallback. The type and the meaning don't constrain what is
 * stored, so text outside the described choices comes back from get_or unchanged.
 */
#pragma once

#include "core/documents/config_key.h"

/// [race]: how races look and handle, whatever launches them.
namespace trov::config::race {

// The namespaces here all define kSection and all, so these names need their namespace in front
// wherever two of them are visible through using-directives; otherwise they are ambiguous.
inline constexpr std::string_view kSection = "race";

// A default that depends on the disc can be passed to get_or(key, fallback). It replaces only a
// missing entry: a value that is stored but empty still comes back empty.
inline constexpr ConfigKey units{kSection, "units", ConfigType::word, "",
                                 "Speed units, kmh or mph; empty for the disc's own (mph on the "
                                 "North American disc)."};
// get_or returns "auto" like any other word, so turning it into horizontal or vertical is left to
// the caller.
inline constexpr ConfigKey split{kSection, "split", ConfigType::word, "auto",
                                 "How two players share the screen: auto (as the disc's Options "
                                 "say), horizontal or vertical."};
inline constexpr ConfigKey views{kSection, "views", ConfigType::word, "all",
                                 "The camera button cycles all four views (all) or the console's "
                                 "two (zv3), then the player's own cameras."};
inline constexpr ConfigKey camera_shake{kSection, "camera_shake", ConfigType::on_off, "on",
                                        "The in-car view shakes with tyre slip and speed."};
inline constexpr ConfigKey analog_response{
    kSection, "analog_response", ConfigType::word, "linear",
    "Sticks, triggers and wheels act as far as they are moved (linear), or through the "
    "console's DualShock 2 curves (original)."};
inline constexpr ConfigKey buttons{
    kSection, "buttons", ConfigType::word, "auto",
    "The race buttons of a player whose section names no layout: zv3 for the console's, or auto "
    "(the console's for the classic preset)."};

// The list holds pointers, not copies, so code walking it sees the very section, name and fallback
// that the readers use. The constants have static storage, so the pointers hold for the whole run.
inline constexpr const ConfigKey* all[] = {&units,        &split,           &views,
                                           &camera_shake, &analog_response, &buttons};

}  // namespace trov::config::race

/// [cameras]: the camera editor's preview scene.
namespace trov::config::cameras {

inline constexpr std::string_view kSection = "cameras";

inline constexpr ConfigKey preview_course{kSection, "preview_course", ConfigType::text, "crestpark",
                                          "The course the camera editor shows."};
inline constexpr ConfigKey preview_car{kSection, "preview_car", ConfigType::text, "",
                                       "The car it shows, by id; empty for the disc's first."};
// The number only has meaning together with preview_car. The document treats the two as unrelated
// entries, so storing another car leaves the old paint number in place.
inline constexpr ConfigKey preview_paint{kSection, "preview_paint", ConfigType::whole, "0",
                                         "That car's paint, from 0."};

inline constexpr const ConfigKey* all[] = {&preview_course, &preview_car, &preview_paint};

}  // namespace trov::config::cameras

/// [video_export]: the last choices of a replay's video export.
namespace trov::config::video_export {

inline constexpr std::string_view kSection = "video_export";

inline constexpr ConfigKey output{kSection, "output", ConfigType::word, "mp4",
                                  "An MP4 file (mp4) or numbered pictures (png)."};
inline constexpr ConfigKey fps{kSection, "fps", ConfigType::whole, "30",
                               "Frames a second: 30 or 60."};
// The width is not stored and follows from the aspect: 1080 gives 1920 at 16:9 and 1440 at 4:3. At
// 480 and 16:9 the result is 853.33, so a width taken from these two keys needs rounding.
inline constexpr ConfigKey height{kSection, "height", ConfigType::whole, "1080",
                                  "Picture height: 480, 720, 1080 or 2160."};
inline constexpr ConfigKey aspect{kSection, "aspect", ConfigType::word, "16:9",
                                  "Picture shape: 16:9 or 4:3."};
// A shutter angle is a share of 360 degrees. 180 keeps the shutter open for half of each frame's
// time, which at 30 frames a second is 1/60 of a second; 360 spans the whole frame.
inline constexpr ConfigKey shutter{kSection, "shutter", ConfigType::whole, "180",
                                   "Motion blur as a shutter angle: 0, 45, 90, 180, 270 or 360."};
// The cost multiplies with fps: 16 pictures a frame at 30 frames a second is 480 pictures for one
// second of video, and 64 at 60 is 3840.
inline constexpr ConfigKey samples{kSection, "samples", ConfigType::whole, "16",
                                   "Pictures blended into a frame: 16, 32 or 64."};
inline constexpr ConfigKey reflections{kSection, "reflections", ConfigType::whole, "4",
                                       "Reflection passes a frame: 4, 8 or 16."};
inline constexpr ConfigKey sound{kSection, "sound", ConfigType::on_off, "on",
                                 "The video has the race's sound."};
inline constexpr ConfigKey music{kSection, "music", ConfigType::on_off, "on",
                                 "The video has the race's music."};

inline constexpr const ConfigKey* all[] = {&output,  &fps,         &height, &aspect, &shutter,
                                           &samples, &reflections, &sound,  &music};

}  // namespace trov::config::video_export

/// [quickrace]: the quick race screen's last choices.
namespace trov::config::quickrace {

inline constexpr std::string_view kSection = "quickrace";

// Event ids and the word custom share this one field, so custom can't also serve as an event's id.
inline constexpr ConfigKey event{kSection, "event", ConfigType::text, "",
                                 "The event chosen last, by id, or custom."};
inline constexpr ConfigKey car_page{kSection, "car_page", ConfigType::word, "makers",
                                    "The car picker lists cars by makers or by classes."};
inline constexpr ConfigKey car{kSection, "car", ConfigType::text, "",
                               "The car chosen last, by its key."};
inline constexpr ConfigKey paint{kSection, "paint", ConfigType::whole, "0", "Its paint, from 0."};
// These are words, unlike the gear_auto switch of [options], so the value has to be compared as
// text. is_on knows neither "at" nor "mt" and would give false for both.
inline constexpr ConfigKey gearbox{kSection, "gearbox", ConfigType::word, "at",
                                   "Automatic (at) or manual (mt) gears."};
// The valid range depends on the disc, which the type can't express. A 3 saved with one disc may
// be read back with a disc whose levels end at 2, and IniDocument doesn't clamp it.
inline constexpr ConfigKey level{kSection, "level", ConfigType::whole, "1",
                                 "The opponents' level, 0 to 3 (0 to 2 on the Vexlin disc)."};
inline constexpr ConfigKey course{kSection, "course", ConfigType::text, "",
                                  "The course chosen last; empty for the event's own."};

inline constexpr const ConfigKey* all[] = {&event,   &car_page, &car,   &paint,
                                           &gearbox, &level,    &course};

}  // namespace trov::config::quickrace
