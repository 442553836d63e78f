/*
 * Builds the page on which one event is edited, and holds the summaries and file actions that go
 * with it. Rows pair a value taken from the edited event with a callback; those that change the
 * event here end with changed(), while others open a sub-page, the text entry or the file window.
 * The callbacks hold the desk by reference, so the rows must not outlive it. The picture and
 * export rows only open the file window; load_picture and write_export do the work once there is a
 * path.
 */
#include <algorithm>

#include "app/app.h"
#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "game/titles/event_titles.h"
#include "menu/files/career_page_names.h"
#include "screens/event_creator/entry/text_entry.h"
#include "screens/event_creator/events/creator_data.h"
#include "screens/event_creator/events/event_export.h"
#include "screens/event_creator/events/event_picture.h"
#include "screens/event_creator/pages/desk.h"
#include "screens/pickers/picker_sound.h"
#include "video/png.h"

namespace trov::event_creator {
namespace {

// Indexed by the event's license, 0 to 6. license_row clamps and wraps by these seven entries, so
// a new name needs both of its numbers changed too.
constexpr const char* kLicenceNames[] = {"None", "B",    "A", "International B", "International A",
                                         "S",    "Rally"};
// In this table and the two below, the index is the value of the event's rule. Entry 0 is blank
// because 0 means no such rule, and rules_summary then adds nothing.
constexpr const char* kTypes[] = {"", "race and rally cars", "tuned cars", "stock road cars"};
constexpr const char* kDrives[] = {"", "FF", "FR", "4WD", "MR", "RR"};
constexpr const char* kAspirations[] = {"", "NA", "turbo"};
// Only hides the "Add a race" row; an event that already holds more races still lists them all.
// Ten rows from y 146 end at 146 + 10 * 18 = 326.
constexpr std::size_t kMaxRaces = 10;
// Bounds both the size of the file that is read and the sides that the decoder accepts.
constexpr std::uint32_t kLargestSide = 8192;
constexpr std::uint32_t kSmallestSide = 16;

int sign(int step) {
    // Reduces a step to one place, so a step of 10 moves a choice by 1. A step of 0 counts as
    // forward.
    return step < 0 ? -1 : 1;
}

std::string count_of(std::size_t n, const char* one, const char* many) {
    // Only exactly one takes the singular: "1 car", but "0 cars" and "2 cars". The words carry
    // their own leading space.
    return std::to_string(n) + (n == 1 ? one : many);
}

std::string picture_value(const Desk& desk, const EventPicture& picture) {
    // A picture chosen but not yet stored goes before the stored one, so the row shows the new
    // choice at once.
    if (picture.has_pending()) {
        return "New picture";
    }
    return picture.has(desk.edit.edited, desk.edit.edited_id) ? "Chosen" : "None";
}

// Places the row at y and moves y on by the row's height, so optional rows push down the ones
// after them. With both remove rows the column has 12 rows and ends at 26 + 12 * 18 = 242, above
// the buttons at 318.
void left(std::vector<Row>& rows, Row row, float& y) {
    row.rect = {8, y, 310, 18};
    y += 18;
    rows.push_back(std::move(row));
}

void add_picture_rows(Desk& desk, std::vector<Row>& rows, float& y) {
    const data::ModEventDef& event = desk.edit.edited;
    left(rows,
         {.kind = Row::Kind::action,
          .label = "Picture",
          .value = picture_value(desk, desk.picture),
          .hint = "{Cross}: choose a picture (PNG); it fills the screen behind the event",
          .press =
              [&desk] {
                  // Both picture rows open the same kind of file window, so this flag is what
                  // tells load_picture later whether the file is the picture or the icon.
                  desk.edit.picking_icon = false;
                  open_dialog(desk, DialogWait::Kind::open_picture, {});
              }},
         y);
    // The remove row exists only while there is a picture to remove, so the rows below shift when
    // one is chosen or removed.
    if (desk.picture.has(event, desk.edit.edited_id)) {
        left(rows,
             {.kind = Row::Kind::action,
              .value = "Remove picture",
              .hint = "{Cross}: no picture (VI Vedu shows the title instead)",
              .press =
                  [&desk] {
                      desk.picture.remove();
                      desk.edit.changed();
                  }},
             y);
    }
    left(rows,
         {.kind = Row::Kind::action,
          .label = "Icon",
          .value = picture_value(desk, desk.icon),
          .hint = "{Cross}: choose the small picture (PNG) its league's strip shows; without one, "
                  "the picture",
          .press =
              [&desk] {
                  desk.edit.picking_icon = true;
                  open_dialog(desk, DialogWait::Kind::open_picture, {});
              }},
         y);
    if (desk.icon.has(event, desk.edit.edited_id)) {
        left(rows,
             {.kind = Row::Kind::action,
              .value = "Remove icon",
              .hint = "{Cross}: no icon (the strip shows the picture)",
              .press =
                  [&desk] {
                      desk.icon.remove();
                      desk.edit.changed();
                  }},
             y);
    }
}

Row league_row(Desk& desk, const data::ModEventDef& event) {
    const std::vector<std::string>& leagues = desk.data.leagues;
    // The stored league is first mapped to one this disc has, and its place in the list is then
    // used as an index without a check. league_on_disc must therefore answer with an entry of this
    // list.
    const auto at = std::ranges::find(leagues, desk.data.league_on_disc(event.league));
    const int league = static_cast<int>(at - leagues.begin());
    return {.kind = Row::Kind::choice,
            .label = "League",
            .value = game::league_title(leagues[static_cast<std::size_t>(league)]),
            .hint = "Where VI Vedu lists it (this disc's leagues)",
            .change = [&desk, league](int step) {
                const auto n = static_cast<int>(desk.data.leagues.size());
                // Adding n before the remainder keeps a step back from the first league from going
                // negative: with 4 leagues, (0 - 1 + 4) % 4 = 3, the last one.
                const std::string& next =
                    desk.data.leagues[static_cast<std::size_t>((league + sign(step) + n) % n)];
                // The custom league is stored as an empty string, not by its page name.
                desk.edit.edited.league = next == menu::page::kCustomLeague ? std::string() : next;
                desk.edit.changed();
            }};
}

Row format_row(Desk& desk, const data::ModEventDef& event) {
    return {.kind = Row::Kind::choice,
            .label = "Format",
            .value = event.championship ? "Championship" : "Single races",
            .hint =
                "Single races: entered one at a time. Championship: every race in turn, for "
                "points",
            .change = [&desk](int) {
                // With two formats, either direction is the same flip, so the step is ignored. The
                // races keep their own opponents in a championship, where race_pool passes them
                // over, and get them back on the return to single races.
                desk.edit.edited.championship = !desk.edit.edited.championship;
                desk.edit.changed();
            }};
}

Row license_row(Desk& desk, const data::ModEventDef& event) {
    return {.kind = Row::Kind::choice,
            .label = "License",
            .value = kLicenceNames[std::clamp(event.license, 0, 6)],
            .hint = "The license a player needs to enter",
            .change = [&desk](int step) {
                int& license = desk.edit.edited.license;
                // Wraps both ways: from "None", a step back gives (0 - 1 + 7) % 7 = 6, "Rally".
                license = (license + sign(step) + 7) % 7;
                desk.edit.changed();
            }};
}

Row rules_row(Desk& desk, const data::ModEventDef& event) {
    return {.kind = Row::Kind::action,
            .label = "Car rules",
            .value = rules_summary(event),
            .hint = "{Cross}: which cars may enter",
            .press = [&desk] { desk.edit.open_sub(Page::rules); }};
}

Row prizes_row(Desk& desk, const data::ModEventDef& event) {
    return {.kind = Row::Kind::action,
            .label = "Prizes",
            .value = money(static_cast<std::uint32_t>(event.prizes[0])) + " for 1st",
            .hint = "{Cross}: prize money and a prize car",
            .press = [&desk] { desk.edit.open_sub(Page::prizes); }};
}

Row opponents_row(Desk& desk, const data::ModEventDef& event) {
    return {.kind = Row::Kind::action,
            .label = "Opponents",
            .value = count_of(event.opponents.size(), " car", " cars"),
            .hint = event.championship
                        ? "{Cross}: the cars a championship's field is drawn from"
                        : "{Cross}: the cars every race without its own draws its opponents from",
            .press = [&desk] {
                // -1 stands for the event's own list rather than a race's, and is set before the
                // pool page opens.
                desk.edit.pool_race = -1;
                desk.edit.open_sub(Page::pool);
            }};
}

void add_setting_rows(Desk& desk, std::vector<Row>& rows, float& y) {
    const data::ModEventDef& event = desk.edit.edited;
    left(rows, league_row(desk, event), y);
    left(rows, format_row(desk, event), y);
    left(rows, license_row(desk, event), y);
    left(rows, rules_row(desk, event), y);
    left(rows, prizes_row(desk, event), y);
    left(rows, opponents_row(desk, event), y);
}

void add_race_rows(Desk& desk, std::vector<Row>& rows) {
    const data::ModEventDef& event = desk.edit.edited;
    float y = 146;
    // The right column, apart from the y of the left one. Each callback takes its own copy of k,
    // so a row opens the race it was built for.
    for (std::size_t k = 0; k < event.races.size(); ++k) {
        rows.push_back({.kind = Row::Kind::action,
                        .label = "Race " + std::to_string(k + 1),
                        .value = race_summary(desk, event.races[k]),
                        .hint = "{Cross}: its course, laps and opponents",
                        .rect = {326, y, 306, 18},
                        .press = [&desk, k] {
                            desk.edit.race_index = static_cast<int>(k);
                            desk.edit.open_sub(Page::race);
                            picker_sound(desk.app, "ok");
                        }});
        y += 18;
    }
    // The add row takes the place under the last race, so it moves down as races are added and
    // disappears at the limit.
    if (event.races.size() < kMaxRaces) {
        rows.push_back({.kind = Row::Kind::action,
                        .value = "Add a race",
                        .hint = "Up to 10 races",
                        .rect = {326, y, 306, 18},
                        .press = [&desk] { add_race(desk); }});
    }
}

}  // namespace

std::string ordinal(int n) {
    // The last two digits decide first, since 10 to 19 take "th" whatever they end in: 11 and 112
    // give "11th" and "112th", while 22 goes on to the switch and gives "22nd".
    const int tens = n % 100;
    const char* suffix = "th";
    if (tens < 10 || tens > 19) {
        switch (n % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return std::to_string(n) + suffix;
}

// Joins the rules that are set, in a fixed order: drivetrain 2, aspiration 2 and three allowed
// cars give "FR, turbo, 3 cars". The upper bounds guard the name tables; a value outside them is
// left out, and if nothing remains the text is "Any car".
std::string rules_summary(const data::ModEventDef& event) {
    std::vector<std::string> parts;
    if (event.cars > 0 && event.cars <= 3) {
        parts.emplace_back(kTypes[event.cars]);
    }
    if (event.drivetrain > 0 && event.drivetrain <= 5) {
        parts.emplace_back(kDrives[event.drivetrain]);
    }
    if (event.aspiration > 0 && event.aspiration <= 2) {
        parts.emplace_back(kAspirations[event.aspiration]);
    }
    if (!event.allowed.empty()) {
        parts.push_back(count_of(event.allowed.size(), " car", " cars"));
    }
    if (parts.empty()) {
        return "Any car";
    }
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i ? ", " : "") + parts[i];
    }
    return text;
}

std::string race_summary(const Desk& desk, const data::ModEventRace& race) {
    std::string text = desk.data.course_name(race.course) + ", " +
                       count_of(static_cast<std::size_t>(std::max(race.laps, 0)), " lap", " laps");
    // The same condition as in race_pool: a race's own cars count only outside a championship, so
    // only then are they mentioned.
    if (!desk.edit.edited.championship && !race.opponents.empty()) {
        text += ", own cars";
    }
    return text;
}

std::vector<Row> event_rows(Desk& desk) {
    std::vector<Row> rows;
    float y = 26;
    left(rows,
         {.kind = Row::Kind::input,
          .key = "title",
          .label = "Title",
          .value = desk.edit.edited.title,
          .hint = "Its name (VI Vedu shows it on its card)",
          .press =
              [&desk] {
                  desk.text.begin_text(desk.app, TextEntry::Text::title, desk.edit,
                                       desk.pad_driven);
              }},
         y);
    left(rows,
         {.kind = Row::Kind::input,
          .key = "description",
          .label = "Description",
          .value = desk.edit.edited.description,
          .hint = "A line about it (shown on its card)",
          .press =
              [&desk] {
                  desk.text.begin_text(desk.app, TextEntry::Text::description, desk.edit,
                                       desk.pad_driven);
              }},
         y);
    add_picture_rows(desk, rows, y);
    add_setting_rows(desk, rows, y);
    add_race_rows(desk, rows);
    rows.push_back({.kind = Row::Kind::button,
                    .label = "Export .zip",
                    .hint = "Saves it as a .zip others install from the Mods screen",
                    .rect = {8, 318, 112, 22},
                    .press = [&desk] { export_event(desk); }});
    // An event gets its id at its first save, so one that was never stored has no Delete button.
    if (!desk.edit.edited_id.empty()) {
        rows.push_back({.kind = Row::Kind::button,
                        .label = desk.edit.armed ? "Press again" : "Delete",
                        .hint = "Deletes the event (press twice)",
                        .rect = {126, 318, 100, 22},
                        .press = [&desk] { delete_event(desk); }});
    }
    Row back = back_row(desk);
    back.hint = "Back to your events";
    rows.push_back(std::move(back));
    return rows;
}

void open_dialog(Desk& desk, DialogWait::Kind kind, const std::string& suggested) {
    // When no window opens there is no path to wait for, so the status line tells the user.
    if (!desk.dialog.open(desk.app, kind, suggested)) {
        desk.edit.status = "No file dialog here";
    }
}

void load_picture(Desk& desk, const std::string& path, const std::string& name) {
    EditState& edit = desk.edit;
    // The read is capped at the largest file a PNG of the allowed side can need, so an oversized
    // file is refused before decoding.
    const HostRead read = read_bounded_host_file(path, video::largest_png_file(kLargestSide));
    if (!read.bytes) {
        edit.status = "Could not read " + name + ": " + read.reason;
        return;
    }
    try {
        const video::PngImage image = video::decode_png(*read.bytes, kLargestSide);
        if (image.width < kSmallestSide || image.height < kSmallestSide) {
            // Thrown to reach the same handler as a decoding error. An image of 15 x 200 ends
            // there with "too small" as its reason, before either picture is replaced.
            throw std::runtime_error("too small");
        }
        // The target was settled when the file window opened. changed() follows only a picture
        // that was taken, so a refused file leaves the event as it was.
        if (edit.picking_icon) {
            desk.icon.set(image);
            edit.status = "Icon from " + name + " (shown 51 x 27)";
        } else {
            desk.picture.set(image);
            edit.status = "Picture from " + name + " (shown 640 x 448)";
        }
        edit.changed();
    } catch (const std::exception& e) {
        edit.status = name + " is not a PNG picture this game can read (" + e.what() + ")";
    }
}

void export_event(Desk& desk) {
    const data::ModEventDef& event = desk.edit.edited;
    // Looks at the event's own list alone, so an event whose races all bring their own cars still
    // needs at least one opponent here.
    if (event.opponents.empty()) {
        desk.edit.status = "Choose its opponents first";
        return;
    }
    // The kind save_picture also serves the .zip: it is the one that this export waits under.
    open_dialog(desk, DialogWait::Kind::save_picture,
                export_id(event, desk.edit.edited_id) + ".zip");
}

void write_export(Desk& desk, const std::string& path, const std::string& name) {
    // Made from the event and pictures as they stand in the editor, not from the stored event
    // file. The whole archive is in memory before the target is written.
    const Bytes archive =
        export_archive(desk.edit.edited, desk.edit.edited_id, desk.picture, desk.icon);
    desk.edit.status = write_host_file(path, archive)
                           ? "Exported to " + name + ": install it from the Mods screen"
                           : "Could not save " + name;
}

}  // namespace trov::event_creator
