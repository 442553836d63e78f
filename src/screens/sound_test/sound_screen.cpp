/*
 * Joins the effect list and the engine bench into one screen on the application's mixer. The first
 * `update` loads both; later ones pass them the pad and switch the mixer's reverb and
 * interpolation. Whichever way the screen ends, `silence` stops what the two halves started, since
 * the mixer goes on without them.
 */
#include "screens/sound_test/sound_screen.h"

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "audio/audio_engine.h"
#include "core/text/strings.h"
#include "disc/vfs.h"
#include "input/input_manager.h"
#include "screens/sound_test/effect_list.h"
#include "screens/sound_test/engine_bench.h"

namespace trov {
namespace {

constexpr int kReverbOn = 4;
constexpr std::int16_t kReverbDepth = 4095;
constexpr float kFullPressure = 255;

class SoundScreen : public Screen {
public:
    /// The voices and the engine stop however the screen goes, a closed disc included.
    ~SoundScreen() override { silence(); }

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;

private:
    void load(App& app);
    void switch_reverb() const;
    void switch_interpolation() const;
    void silence();

    bool loaded = false;
    std::string error;
    VoiceMixer* mixer = nullptr;  ///< the application's, which outlives its screens
    EffectList effects;
    EngineBench bench;
};

float cross_pressure(const App& app) {
    // Scales the pad's pressure so that 255 becomes 1. Without an input manager the throttle is 0.
    return app.input ? app.input->menu_pad().pressure_of(PadButton::Cross) / kFullPressure : 0;
}

void SoundScreen::load(App& app) {
    // Set before the checks, so loading is tried only once, even when the disc or the audio is
    // absent.
    loaded = true;
    // The pointer is kept because the destructor has to stop the voices and gets no `App`.
    mixer = app.audio ? &app.audio->mixer : nullptr;
    if (!app.vfs || !mixer) {
        return;
    }
    effects.load(*app.vfs, error);
    bench.load(*app.vfs, *mixer, error);
}

void SoundScreen::update(App& app, double dt) {
    if (!loaded) {
        load(app);
    }
    const MenuInput& input = app.menu_input;
    // The disc is tested in each frame, not just at loading, because the bench reads from it
    // whenever another engine is chosen.
    if (mixer && app.vfs) {
        effects.update(input, *mixer);
        bench.update(*app.vfs, input, cross_pressure(app), dt, *mixer, error);
        if (input.was_pressed(PadButton::R2)) {
            switch_reverb();
        }
        if (input.was_pressed(PadButton::L2)) {
            switch_interpolation();
        }
    }
    // This stands outside the check above, so the screen can be left without a disc or audio.
    if (input.was_pressed(PadButton::Triangle)) {
        silence();
        app.pop();
    }
}

void SoundScreen::switch_reverb() const {
    // Any mode other than 0 counts as on and switches to 0. The caller must have checked `mixer`,
    // here and in `switch_interpolation`.
    mixer->set_reverb(mixer->reverb_mode() == 0 ? kReverbOn : 0, kReverbDepth, kReverbDepth);
}

void SoundScreen::switch_interpolation() const {
    const bool gauss = mixer->interpolation() == VoiceMixer::Interpolation::gauss;
    mixer->set_interpolation(gauss ? VoiceMixer::Interpolation::cubic
                                   : VoiceMixer::Interpolation::gauss);
}

void SoundScreen::silence() {
    // The mixer is null until `load` has found one, so a screen that was never updated has nothing
    // to stop.
    if (mixer) {
        bench.stop(*mixer);
        effects.silence(*mixer);
    }
}

void SoundScreen::render(App&, Ui& ui) {
    // Without a mixer the header falls back to 0 voices, reverb mode 0 and "gauss".
    const int voices = mixer ? mixer->active_voices() : 0;
    const int reverb = mixer ? mixer->reverb_mode() : 0;
    const bool cubic = mixer && mixer->interpolation() == VoiceMixer::Interpolation::cubic;
    ui.header("SOUND TEST", strprintf("%d voices  reverb %s  %s", voices,
                                      SpuReverb::mode_name(reverb), cubic ? "cubic" : "gauss"));
    if (!error.empty()) {
        ui.text(10, 30, error, colors::kBad);
    }
    effects.draw(ui);
    bench.draw(ui);
    ui.footer(
        "{Square} play  {Circle} stop  {Cross} throttle  {Left/Right}/{L1}/{R1} car  "
        "{Start} variant  {Select} view  {R2} rev  {L2} interp");
}

}  // namespace

std::unique_ptr<Screen> make_sound_screen() {
    return std::make_unique<SoundScreen>();
}

}  // namespace trov
