/*
 * Covers how the pickers find their pictures: makers and classes are turned into lookup keys, keys
 * are matched to references cut from menu elements, and the art object collects those references
 * from a disc. The key and reference tests use hand-made values, while the loading tests go from
 * no disc, through an empty one, to the sample disc and a mod course on top of it. Log capture
 * starts before each load it observes, since the messages are part of what is checked.
 */
#include <gmock/gmock.h>

#include "core/text/strings.h"
#include "disc/vfs.h"

#include "menu/files/element.h"
#include "screens/pickers/maker_key.h"
#include "screens/pickers/picker_art.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

TEST(MakerKey, OnlyLettersAndDigitsLowerCased) {
    EXPECT_EQ(maker_key("Mercedes-Benz"), "mercedesbenz");
    EXPECT_EQ(maker_key("MERCEDES BENZ"), "mercedesbenz");
    // The first letter lies outside ASCII and is dropped whole rather than turned into a plain
    // "a"; the space and the exclamation mark go too.
    EXPECT_EQ(maker_key("Äston 9!"), "ston9");
    EXPECT_EQ(maker_key(""), "");
}

TEST(MakerKey, AMakerIsFoundByItsWholeNameOrItsFirstWord) {
    // std::less<> lets the map be searched with a string view or literal without building a
    // std::string for the key.
    const std::map<std::string, int, std::less<>> makers = {{"mercedesbenz", 1}, {"alfa", 2}};
    // The whole name is needed here: the first word alone gives "mercedes", which is no key in the
    // map.
    EXPECT_EQ(*find_maker(makers, "Mercedes-Benz"), 1);
    EXPECT_EQ(*find_maker(makers, "Alfa Romeo Giulia"), 2);
    // A hyphen ends the first word just as a space does. "alfaromeo" is not in the map, but "alfa"
    // is. The next name has no break, so its only key is "alfaromeo" and nothing is found.
    EXPECT_EQ(*find_maker(makers, "Alfa-Romeo"), 2);
    EXPECT_EQ(find_maker(makers, "Alfaromeo"), nullptr);
    EXPECT_EQ(find_maker(makers, "Halvik"), nullptr);
}

TEST(MakerKey, ClassKeysByNumber) {
    EXPECT_EQ(class_key(0), "home_garage");
    EXPECT_EQ(class_key(5), "class_dirt");
    // Class numbers run from 0 to 5, and a number outside them on either side gives an empty key.
    EXPECT_EQ(class_key(6), "");
    EXPECT_EQ(class_key(-1), "");
}

TEST(PickerArtLookup, ALeadingUnderscoreOnEitherSideStillMatches) {
    // One key carries the underscore and the other does not, so the lookups below cover an
    // underscore missing from the name, one too many in the name, and an exact match.
    const PickerArt::RefMap icons = {{"_kelvo", {.picture = 1}}, {"arden", {.picture = 2}}};
    EXPECT_EQ(lookup_picture(icons, "kelvo")->picture, 1);
    EXPECT_EQ(lookup_picture(icons, "_arden")->picture, 2);
    EXPECT_EQ(lookup_picture(icons, "_kelvo")->picture, 1);
    EXPECT_EQ(lookup_picture(icons, "other"), nullptr);
}

TEST(PickerArtRef, TheSourceIsTheBoxOfTheTextureCornersAndTheShapeTheElements) {
    menu::Element element;
    element.w = 120;
    element.h = 40;
    element.image = menu::ElementImage{
        .index = 2, .uv = {{{0.5f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.5f}, {0.5f, 0.5f}}}};
    // The arguments after the element are the scene number and how many pictures that scene has.
    // The corners span 0.5 to 0.75 across and 0.25 to 0.5 down, giving a box of 0.25 by 0.25. The
    // aspect comes from the element instead: 120 / 40 = 3.
    const std::optional<PickerArt::Ref> ref = picker_ref(element, 3, 4);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->scene, 3);
    EXPECT_EQ(ref->picture, 2);
    EXPECT_FLOAT_EQ(ref->x, 0.5f);
    EXPECT_FLOAT_EQ(ref->y, 0.25f);
    EXPECT_FLOAT_EQ(ref->w, 0.25f);
    EXPECT_FLOAT_EQ(ref->h, 0.25f);
    EXPECT_FLOAT_EQ(ref->aspect, 3);
    // Picture 2 is the third one, so a scene with two pictures cannot hold it. An index equal to
    // the count is already out of range.
    EXPECT_FALSE(picker_ref(element, 3, 2));  // the scene has no such picture
    element.image.reset();
    EXPECT_FALSE(picker_ref(element, 3, 4));
}

TEST(PickerArt, WithoutADiscNothingIsReadOrLogged) {
    const LogCapture log;
    PickerArt art;
    // A null disc is an accepted state and not an error, hence no warning, unlike a disc that is
    // there but has no menus.
    art.load(nullptr, "US");
    EXPECT_TRUE(art.art().car_icons.empty());
    EXPECT_EQ(log.text(), "");
}

TEST(PickerArt, ADiscWithoutMenusLeavesTheArtEmptyWithAWarningPerSet) {
    const Vfs empty(nullptr);
    const LogCapture log;
    PickerArt art;
    art.load(&empty, "US");
    // Each menu set is reported on its own, so failing on the first does not keep the second from
    // being tried.
    EXPECT_THAT(log.warnings(), HasSubstr("online pickers: menu set arcade: "));
    EXPECT_THAT(log.warnings(), HasSubstr("online pickers: menu set zv_mode: "));
    EXPECT_TRUE(art.art().car_icons.empty());
    EXPECT_FALSE(art.art().previews_loaded);
}

TEST(PickerArt, ReadsTheSampleDiscsMenuPages) {
    const LogCapture log;
    PickerArt art;
    art.load(&sample_vfs(), "US");
    // The line is built from the counts that were really loaded, so the test holds when the sample
    // disc gains or loses pictures.
    const std::string summary = strprintf(
        "online pickers: %zu car icons, %zu maker logos, %zu course icons, %zu course stills",
        art.art().car_icons.size(), art.art().maker_logos.size(), art.art().course_icons.size(),
        art.art().previews.entries().size());
    EXPECT_THAT(log.text(), HasSubstr(summary));
    EXPECT_FALSE(art.art().car_icons.empty());
    for (const char* course : {"crestpark", "harbour", "islanddirt", "testcourse"}) {
        EXPECT_TRUE(art.art().course_icons.contains(course)) << course;
    }
    EXPECT_TRUE(art.art().shop_logos.contains("arden"));
    // Each dealer region has its flag and lists its makers with their logos; a maker that no
    // dealer sells has neither.
    EXPECT_THAT(art.art().maker_regions,
                testing::ElementsAre(testing::Pair("arden", 0), testing::Pair("halvik", 1)));
    EXPECT_EQ(art.art().maker_logos.size(), 2u);
    // The size is asserted before flags[1] is read. The index is the region number that
    // maker_regions gives, where "halvik" has 1.
    ASSERT_EQ(art.art().flags.size(), 2u);
    EXPECT_GE(art.art().flags[1].scene, 0);
    // The sample's first arcade entry has its icon named with a leading "_".
    EXPECT_TRUE(art.art().car_icons.contains("_arden_coupe_99_arc"));
    // The name is asked for without the underscore that its key carries, so this passes only
    // through the tolerant lookup.
    EXPECT_NE(lookup_picture(art.art().car_icons, "arden_coupe_99_arc"), nullptr);
    EXPECT_NE(lookup_picture(art.art().car_icons, "arden_wren_01_arc"), nullptr);
    EXPECT_TRUE(art.art().previews_loaded);
    EXPECT_GE(art.art().reflection.scene, 0);  // the showroom that the turntable's paint mirrors
    art.load(&sample_vfs(), "US");             // once only
    // The first and last places of the summary are the same only if it was logged once. It is
    // known to be present from the check after the first load.
    EXPECT_EQ(log.text().find(summary), log.text().rfind(summary));
}

TEST(PickerArt, AModCourseBringsItsOwnPicture) {
    const std::optional<Bytes> course = sample_vfs().read("courses/US/crestpark");
    ASSERT_TRUE(course);
    const TempDir mods;
    mods.write("ring/mod.ini", "[mod]\nname = Ring\nversion = 1\n");
    mods.write("ring/courses/mod_ring.ini",
               "[course]\nname = The Ring\nsurface = tarmac\npicture = pictures/ring.png\n");
    // The mod course borrows the bytes of a course on the disc, so its file is a real course and
    // only the name is new.
    mods.write("ring/files/courses/US/mod_ring", *course);
    // A file system of its own over the same volume keeps the mod out of the shared sample_vfs()
    // that other tests read.
    Vfs vfs(sample_vfs().volume());
    vfs.scan_mods(mods.path(), nullptr);

    PickerArt art;
    art.load(&vfs, "US");
    const auto picture = art.art().course_pictures.find("mod_ring");
    ASSERT_NE(picture, art.art().course_pictures.end());
    // The picture path in the ini file is relative to the mod's folder. No ring.png was written,
    // so what is stored is a path and not a loaded picture.
    EXPECT_THAT(picture->second, testing::EndsWith("ring/pictures/ring.png"));
    EXPECT_FALSE(art.art().course_pictures.contains("crestpark"));
}

}  // namespace
}  // namespace trov::test
