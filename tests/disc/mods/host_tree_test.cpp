// A folder holds what lies below it and nothing of a neighbour whose name starts like its own.

#include "disc/mods/host_tree.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "core/bytes/bytes.h"
#include "disc/mods/inside_read.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using testing::ElementsAre;

TEST(HostTree, AFoldersPrefixIsNeverItsNeighbour) {
    const test::TempDir dir;
    dir.write("mods/packA/car.ini", "a");
    dir.write("mods/packA2/car.ini", "b");
    dir.write("mods/packA-old/car.ini", "c");
    const struct {
        const char* path;
        bool inside;
    } cases[] = {
        {"mods/packA", true},
        {"mods/packA/car.ini", true},
        {"mods/packA2", false},
        {"mods/packA2/car.ini", false},
        {"mods/packA-old", false},
        {"mods", false},
        {"mods/packA/../packA2", false},
    };
    // Comparing bare text would take packA2 for a part of packA, so the match has to end at a path
    // separator. The ".." case needs resolving before it is compared, since its text does start
    // with the boundary.
    const std::string boundary = dir.path("mods/packA");
    for (const auto& each : cases) {
        EXPECT_EQ(resolves_inside(dir.path(each.path), boundary), each.inside) << each.path;
    }
    // A path that does not exist is not inside, even though its parent is.
    EXPECT_FALSE(resolves_inside(dir.path("mods/packA/missing"), boundary));
    EXPECT_FALSE(resolves_inside(dir.path("mods/packA"), ""));
}

TEST(HostTree, ALinkToTheNeighbourIsNotFollowed) {
    const test::TempDir dir;
    dir.write("mods/packA/own.bin", "a");
    dir.write("mods/packA2/theirs.bin", "b");
    // A relative target counts from the folder that holds the link, so both links lead to
    // mods/packA2.
    ASSERT_EQ(symlink("../packA2", dir.path("mods/packA/next").c_str()), 0);
    ASSERT_EQ(symlink("../packA2/theirs.bin", dir.path("mods/packA/file").c_str()), 0);
    EXPECT_THAT(collect_files(dir.path("mods/packA")), ElementsAre("own.bin"));
    // A walk that starts in the neighbour, bounded by the first, reads nothing.
    EntryBudget budget("packA");
    // The start folder itself is tested against the boundary, not just the links found below it.
    EXPECT_THAT(collect_files(dir.path("mods/packA2"), dir.path("mods/packA"), budget),
                testing::IsEmpty());
}

TEST(HostTree, AFolderReachedThroughALinkHoldsItsOwnFiles) {
    const test::TempDir dir;
    dir.write("data/mods/packA/car.ini", "a");
    dir.write("data/mine.png", "mine");
    ASSERT_EQ(symlink("../../mine.png", dir.path("data/mods/packA/out.png").c_str()), 0);
    ASSERT_EQ(symlink("data", dir.path("linked").c_str()), 0);
    // Folder and file both pass through "linked", so the boundary must be resolved like the path;
    // compared unresolved, car.ini would seem to lie outside its own folder.
    const std::string folder = dir.path("linked/mods/packA");
    EXPECT_TRUE(resolves_inside(folder + "/car.ini", folder));
    EXPECT_FALSE(resolves_inside(folder + "/out.png", folder));

    const InsideRead own = read_inside_folder(folder, folder + "/car.ini", 16);
    ASSERT_TRUE(own.bytes) << own.reason;
    EXPECT_EQ(as_text(*own.bytes), "a");
    const InsideRead out = read_inside_folder(folder, folder + "/out.png", 16);
    EXPECT_FALSE(out.bytes);
    // The flag tells a link that leaves the folder from other reasons for having no bytes.
    EXPECT_TRUE(out.leads_out);
}

}  // namespace
}  // namespace trov
