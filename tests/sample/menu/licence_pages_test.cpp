// Every licence test that a sample disc's menus offer has the page that its menu lays over the
// licence card, with its goal, and the demonstration that its preview and "Watch demo" play.

#include <gmock/gmock.h>

#include <memory>

#include "disc/disc.h"
#include "disc/vfs.h"
#include "menu/files/mbl_file.h"
#include "race/screen/menus/quick_menu_pages.h"
#include "sample/cars/events.h"
#include "tests/sample/menu/page_reading.h"
#include "tests/support/project_paths.h"

namespace trov::menu {
namespace {

struct Edition {
    const char* image;
    const char* set;  ///< The licence test's menu set.
    bool vexlin;
};

TEST(SampleLicencePages, EachTestHasItsGoalPageAndItsDemonstration) {
    for (const Edition edition : {Edition{"sample.iso", "qm_zv_license", false},
                                  Edition{"sample-vexlin.iso", "vexlin_qm_license", true},
                                  Edition{"sample-vexlin.iso", "vexlin_qm_license_lead", true}}) {
        SCOPED_TRACE(edition.set);
        const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path(edition.image));
        const Vfs files(&disc->volume());
        const MblFile flow =
            MblFile::parse(files.read(std::string("menu/") + edition.set + ".mbl").value());
        const std::vector<const sample::EventDescription*> tests =
            sample::licence_tests(edition.vexlin);
        ASSERT_FALSE(tests.empty());
        for (const sample::EventDescription* test : tests) {
            SCOPED_TRACE(test->label);
            EXPECT_TRUE(files.exists("demo/" + test->label));
            // The race draws the first page of the scene that its licence page names.
            const std::string name = race_screen::licence_page_name(test->label, edition.vexlin);
            const int at = flow.find_page(name);
            ASSERT_GE(at, 0) << name;
            const int scene = flow.pages.at(static_cast<std::size_t>(at)).scene;
            const std::string path =
                "menu/US/" + std::string(edition.set) + std::to_string(scene) + ".pmb";
            const PmbFile layout = PmbFile::parse(files.read(path).value());
            ASSERT_FALSE(layout.pages.empty()) << path;
            EXPECT_EQ(layout.pages.front().name, name) << path;
            EXPECT_THAT(text_of(layout.pages.front(), "goal"), testing::StartsWith("Goal: "));
        }
    }
}

}  // namespace
}  // namespace trov::menu
