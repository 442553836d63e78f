/*
 * Checks how edited events travel to disk and back: EventStore writes an EditState as an ini file
 * in the my_events mod, reads the folder again and removes events, while EventPicture keeps the
 * images and export_archive packs an event into a zip. The tests work on real files in a temporary
 * folder, and some put a folder where a file belongs to force a failure. The id in edited_id ties
 * the parts together, as it names the ini file, the picture and the top folder of the zip.
 */
#include <gtest/gtest.h>

#include "core/files/host_files.h"
#include "disc/archive/zip_archive.h"
#include "screens/event_creator/events/edit_state.h"
#include "screens/event_creator/events/event_export.h"
#include "screens/event_creator/events/event_picture.h"
#include "screens/event_creator/events/event_store.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov::event_creator {
namespace {

/// The events mod in a temporary folder, with courses that hold `room` opponents each.
class EventFiles : public testing::Test {
protected:
    // Declared before the store, whose path comes from it: members are initialised in the order of
    // their declaration.
    test::TempDir dir;
    EventStore store{dir.path("mods")};
    EventPicture picture = EventPicture::picture();
    EventPicture icon = EventPicture::icon();
    int room = 31;

    // Supplies the two answers the store asks its caller for: how many opponents a course holds,
    // and which base event an event builds on. The fixed base turns up again in the files that are
    // read back.
    void persist(EditState& edit) {
        store.persist(
            edit, [this](const std::string&) { return room; },
            [](const data::ModEventDef&) { return std::string("GBEG0001"); }, picture, icon);
    }

    // Leaves edited_id empty, so the first persist() has to pick an id from the title.
    static EditState titled(const std::string& title) {
        EditState edit;
        edit.edited.title = title;
        edit.edited.races.push_back({.course = "crestpark", .laps = 3});
        edit.edited.opponents.push_back({"arden_coupe_99", data::kDrawnPaint});
        edit.dirty = true;
        return edit;
    }
};

TEST_F(EventFiles, NewEventsTakeTheirIdFromTheTitleOnceAndForAll) {
    EditState first = titled("My event 1");
    persist(first);
    EditState second = titled("My event 1");
    persist(second);
    EXPECT_EQ(first.edited_id, "my_event_1");
    // The same title gives the same id, my_event_1, which the first event already holds, so a
    // number is appended.
    EXPECT_EQ(second.edited_id, "my_event_1_2");
    EXPECT_FALSE(first.dirty);
    EXPECT_TRUE(first.rescan);
    EXPECT_EQ(dir.read_text("mods/my_events/mod.ini"),
              "[mod]\nname = My events\ndescription = Events made with the Event creator.\n");

    // Only the title changes. The id stays, so the event keeps its file instead of leaving a
    // second one behind. The dirty flag is still false here, and persist() is expected to write
    // all the same.
    first.edited.title = "Renamed";
    persist(first);
    EXPECT_EQ(first.edited_id, "my_event_1");
    const std::vector<data::ModEventDef> events = store.read_events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].title, "My event 1");  // sorted by title
    EXPECT_EQ(events[1].title, "Renamed");
    EXPECT_EQ(events[1].id, "my_event_1");
    EXPECT_EQ(events[1].base, "GBEG0001");
}

TEST_F(EventFiles, ABrokenFileIsLeftOutAndLeftAlone) {
    // "many" is no number of laps, which makes the whole file unreadable as an event.
    const std::string broken = "[event]\ntitle = x\n[race1]\nlaps = many\n";
    dir.write("mods/my_events/events/broken.ini", broken);
    // Nothing stands before the extension, so there is no id to take from the name.
    dir.write("mods/my_events/events/.ini", "[event]\n");
    EditState edit = titled("Good");
    persist(edit);
    // An extension in capitals counts too, and the id keeps the case of the file name.
    dir.write("mods/my_events/events/UPPER.INI", dir.read_text("mods/my_events/events/good.ini"));
    const std::vector<data::ModEventDef> events = store.read_events();
    ASSERT_EQ(events.size(), 2u);
    // Both events have the title "Good", so the order between them is left open. Two different ids
    // that are each one of the two names prove that both are there.
    EXPECT_NE(events[0].id, events[1].id);
    for (const data::ModEventDef& event : events) {
        EXPECT_TRUE(event.id == "good" || event.id == "UPPER") << event.id;
    }
    EXPECT_EQ(dir.read_text("mods/my_events/events/broken.ini"), broken);
}

TEST_F(EventFiles, AFailedWriteSaysSoAndKeepsTheEdits) {
    EditState edit = titled("Blocked");
    // With the id set beforehand the save goes straight to blocked.ini, which the next line turns
    // into a folder.
    edit.edited_id = "blocked";
    dir.write("mods/my_events/events/blocked.ini/inside", "x");  // nothing can replace a folder
    persist(edit);
    EXPECT_EQ(edit.status, "Could not save the event");
    EXPECT_FALSE(edit.dirty);  // the next change tries again
    // Nothing on disk changed, so there is nothing to scan again.
    EXPECT_FALSE(edit.rescan);
    EXPECT_EQ(edit.edited.title, "Blocked");
}

TEST_F(EventFiles, ADeleteThatCannotRemoveTheFileIsReported) {
    EditState edit = titled("Gone");
    persist(edit);
    EXPECT_TRUE(store.remove("gone", picture, icon));
    EXPECT_FALSE(host_path_exists(dir.path("mods/my_events/events/gone.ini")));
    dir.write("mods/my_events/events/stuck.ini/inside", "x");  // a folder cannot be removed
    EXPECT_FALSE(store.remove("stuck", picture, icon));
}

TEST_F(EventFiles, WhatIsStoredFitsTheCoursesAndTheFormat) {
    data::ModEventDef event;
    // Twelve opponents are asked for where the course holds three, so the count is cut to 3.
    event.races.push_back({.course = "a", .cars = 12});
    event.races.push_back({.course = "b"});
    for (int i = 0; i < 8; ++i) {
        event.opponents.push_back({"car" + std::to_string(i), data::kDrawnPaint});
    }
    // The "tune:" prefix makes this opponent refer to a tune of the event. It is the only
    // reference, so the tune "dropped" goes although its car, car1, is in the field.
    event.opponents.push_back({"tune:kept", data::kDrawnPaint});
    event.tunes = {{"kept", "car0", {}}, {"dropped", "car1", {}}};
    event.prize_cars = {{"a", -1}, {"b", -1}, {"c", -1}};
    prepare_for_store(
        event, [](const std::string&) { return 3; }, "base");
    EXPECT_EQ(event.races[0].cars, 3);
    EXPECT_EQ(event.races[1].cars, 3);  // its default field of five would not fit
    ASSERT_EQ(event.tunes.size(), 1u);
    EXPECT_EQ(event.tunes[0].name, "kept");
    EXPECT_EQ(event.prize_cars.size(), 1u);  // two single races give one prize car
    EXPECT_EQ(event.base, "base");

    // Here the default field of five fits a course that holds six, so cars stays 0 and goes on
    // meaning the default.
    data::ModEventDef roomy;
    roomy.races.push_back({.course = "a"});
    roomy.opponents.resize(8);
    prepare_for_store(
        roomy, [](const std::string&) { return 6; }, "");
    EXPECT_EQ(roomy.races[0].cars, 0);
}

TEST_F(EventFiles, APictureFieldThatLeavesTheModFolderIsNoPicture) {
    dir.write("config.ini", "[secret]\nkey = value\n");
    EditState edit = titled("Sneaky");
    persist(edit);
    // From mods/my_events this path leads to the config.ini written above. That file exists, so a
    // missing file cannot be the reason for the refusal.
    edit.edited.picture = "../../config.ini";
    picture.open(edit.edited, store.mod_dir());
    EXPECT_FALSE(picture.has(edit.edited, edit.edited_id));
    const Bytes archive = export_archive(edit.edited, edit.edited_id, picture, icon);
    const std::string zip = dir.write("out.zip", archive);
    std::string error;
    const auto read = ZipArchive::open(zip, &error);
    ASSERT_TRUE(read) << error;
    std::vector<std::string> names;
    for (const ZipArchive::Entry& entry : read->entries()) {
        names.push_back(entry.name);
    }
    // The whole list is compared, so an extra entry with the contents of config.ini would show.
    EXPECT_EQ(names, (std::vector<std::string>{"sneaky/mod.ini", "sneaky/events/sneaky.ini"}));
}

TEST_F(EventFiles, AChosenPictureIsCroppedScaledStoredAndExportedFirst) {
    // 8 by 2 filled to 4 by 2: the two columns at each side are cut away.
    video::PngImage image{8, 2, std::vector<std::uint32_t>(16, 0xFF00FF00)};
    for (std::uint32_t y = 0; y < 2; ++y) {
        for (std::uint32_t x = 2; x < 6; ++x) {
            // Each kept column has its own value, from 2 * 10 = 0x14 to 5 * 10 = 0x32, while the
            // sides are green. A crop that is off by one column would let green in or lose a
            // value.
            image.pixels[y * 8 + x] = 0xFF000000 | (x * 10);
        }
    }
    const std::vector<std::uint32_t> small = EventPicture::scaled(image, 4, 2);
    EXPECT_EQ(small, (std::vector<std::uint32_t>{0xFF000014, 0xFF00001E, 0xFF000028, 0xFF000032,
                                                 0xFF000014, 0xFF00001E, 0xFF000028, 0xFF000032}));

    EditState edit = titled("Framed");
    persist(edit);
    // The picture is chosen after the event has its id. The following persist() writes it under
    // that id and fills in the picture field.
    picture.set(video::PngImage{32, 32, std::vector<std::uint32_t>(32 * 32, 0xFF336699)});
    edit.dirty = true;
    persist(edit);
    EXPECT_EQ(edit.edited.picture, "pictures/framed.png");
    const video::PngImage stored =
        video::decode_png(dir.read("mods/my_events/pictures/framed.png"), 1024);
    // A stored picture has this size whatever the source was; 32 by 32 is both enlarged and
    // cropped.
    EXPECT_EQ(stored.width, 640u);
    EXPECT_EQ(stored.height, 448u);
    EXPECT_TRUE(picture.has(edit.edited, edit.edited_id));

    const std::string zip =
        dir.write("framed.zip", export_archive(edit.edited, edit.edited_id, picture, icon));
    const auto read = ZipArchive::open(zip, nullptr);
    ASSERT_TRUE(read);
    // The picture, mod.ini and the event itself.
    ASSERT_EQ(read->entries().size(), 3u);
    EXPECT_EQ(read->entries()[0].name, "framed/pictures/framed.png");

    // Taking the picture away reaches the disk with the next persist(), which clears the field and
    // deletes the file.
    picture.remove();
    edit.dirty = true;
    persist(edit);
    EXPECT_EQ(edit.edited.picture, "");
    EXPECT_FALSE(host_path_exists(dir.path("mods/my_events/pictures/framed.png")));
}

}  // namespace
}  // namespace trov::event_creator
