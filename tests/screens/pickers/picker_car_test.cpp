/*
 * Checks the icon name chosen for a car and the menu sounds of the pickers. The sound test plays a
 * cursor sound, swaps the app's disc for one without sounds and plays it again, counting mixer
 * voices and reading the log.
 */
#include <gmock/gmock.h>

#include "audio/audio_engine.h"
#include "disc/vfs.h"
#include "screens/pickers/picker_car.h"
#include "screens/pickers/picker_sound.h"
#include "tests/app/app_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

TEST(PickerCarIcon, ArcadeEntriesUseTheirPictureNameAndOtherCarsTheirLabel) {
    EXPECT_EQ(car_icon_name({.id = "arden_coupe_01"}), "arden_coupe_01");
    // An arcade label takes the place of the id, which alone would give "arden_coupe_01".
    EXPECT_EQ(car_icon_name({.id = "arden_coupe_01", .arcade_label = "arm_coupe"}), "coupe");
}

class PickerSound : public AppTest {};

TEST_F(PickerSound, TheSoundsAreReadAgainForAnotherDisc) {
    start({sample_disc_path()});
    ASSERT_TRUE(app->audio);
    // Silence first, so that a voice counted below can only come from the cursor sound.
    app->audio->mixer.stop_all();
    const LogCapture log;
    picker_sound(*app, "cursor");
    EXPECT_GT(app->audio->mixer.active_voices(), 0);
    EXPECT_EQ(log.warnings(), "");

    // Holding the old disc also keeps its address in use, so the new one cannot be mistaken for it
    // by pointer.
    const std::shared_ptr<Vfs> disc = app->vfs;
    app->vfs = std::make_shared<Vfs>(nullptr);  // a disc without menu sounds
    app->audio->mixer.stop_all();
    picker_sound(*app, "cursor");
    EXPECT_THAT(log.warnings(), HasSubstr("online pickers: no menu sound effects"));
    // Sounds kept from the first disc would still play here.
    EXPECT_EQ(app->audio->mixer.active_voices(), 0);
    app->vfs = disc;
}

}  // namespace
}  // namespace trov::test
