/*
 * Lets the user pick an engine from the disc and rev it. `load` collects the ids, and
 * `load_engine` then loads the chosen id and variant and derives the idle and redline speeds from
 * the bank's layers. Each `update` handles the selection first, then steps the rev simulation and
 * passes its speed and effective throttle to the engine sound. `draw` shows the same state as a
 * dial, meters and layer gains.
 */
#include "screens/sound_test/engine_bench.h"

#include <algorithm>
#include <cstdlib>

#include "app/ui/colors.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "disc/vfs.h"
#include "screens/sound_test/engine_dial.h"

namespace trov {
namespace {

constexpr const char* kEngineFolder = "sound/engine/";
constexpr std::size_t kEngineIdLength = 5;
constexpr int kVariants = 8;
constexpr int kViews = 5;
constexpr int kBigStep = 10;
constexpr float kLowestIdle = 800;
constexpr float kRedlineAboveTopLayer = 500;
// Full throttle must aim above the redline, or the speed would only creep up to it as a target and
// the limiter would mark no overshoot.
constexpr float kTargetPastRedline = 400;
/// The engine sound keeps its two levels near 0 to 16.
constexpr float kLevelTop = 16;

std::vector<int> engine_ids_in(const Vfs& vfs) {
    std::vector<int> ids;
    for (const std::string& name : vfs.list_dir(kEngineFolder)) {
        // Only names of exactly five characters that don't end in a slash count as engines. `atoi`
        // drops leading zeros, so "00012" becomes 12.
        if (name.size() == kEngineIdLength && !name.ends_with('/')) {
            ids.push_back(std::atoi(name.c_str()));
        }
    }
    std::ranges::sort(ids);
    return ids;
}

}  // namespace

// Moves the speed toward a target set by the throttle, without passing it. With idle 800 and
// redline 7000, half throttle aims at 800 + 0.5 * 6600 = 4100 and climbs at 5500 rpm a second;
// falling runs at 3500 rpm a second.
float RevSimulation::step(float throttle, double dt) {
    float t = throttle;
    // During a cut the throttle counts as 0, so the target is idle and the speed falls. At 60
    // frames a second, 0.06 s makes four such frames, a drop of about 233 rpm.
    if (cut_time > 0) {
        cut_time -= dt;
        t = 0;
    }
    const float target = idle_rpm + t * (redline + kTargetPastRedline - idle_rpm);
    const auto seconds = static_cast<float>(dt);
    if (target > rpm) {
        rpm = std::min(rpm + (2500 + 6000 * t) * seconds, target);
    } else {
        rpm = std::max(rpm - 3500 * seconds, target);
    }
    // The speed is held at the redline and the cut begins with the next step; this frame still
    // returns its own throttle.
    if (rpm >= redline) {
        rpm = redline;
        cut_time = kCutSeconds;
    }
    return t;
}

void EngineBench::load(const Vfs& vfs, VoiceMixer& mixer, std::string& error) {
    engine_ids_ = engine_ids_in(vfs);
    load_engine(vfs, mixer, error);
}

void EngineBench::load_engine(const Vfs& vfs, VoiceMixer& mixer, std::string& error) {
    // The old engine is stopped before another is loaded, and also when there is no engine to
    // load.
    engine_.stop(mixer);
    if (engine_ids_.empty()) {
        return;
    }
    std::string failure;
    if (!engine_.load(vfs, engine_ids_[engine_index], variant, &failure)) {
        error = failure;
        return;
    }
    // The speeds come from the engine bank, or from the exhaust bank if there is no engine bank.
    // If neither has layers, the earlier speeds stay.
    const SharedEngineBank& bank =
        engine_.engine.bank() ? engine_.engine.bank() : engine_.exhaust.bank();
    if (!bank || bank->layers.empty()) {
        return;
    }
    // With a first layer at 1000 rpm and a last one at 6500, idle is 1000 and the redline 7000. A
    // first layer below 800 still idles at 800.
    revs.idle_rpm = std::max<float>(bank->layers.front().base_rpm, kLowestIdle);
    revs.redline = static_cast<float>(bank->layers.back().base_rpm) + kRedlineAboveTopLayer;
    revs.rpm = revs.idle_rpm;
}

void EngineBench::update(const Vfs& vfs, const MenuInput& input, float throttle, double dt,
                         VoiceMixer& mixer, std::string& error) {
    // A pressed button counts as 1, so R1 adds ten, L1 takes ten away, and right together with R1
    // moves eleven.
    const int step = input.horizontal() + kBigStep * input.was_pressed(PadButton::R1) -
                     kBigStep * input.was_pressed(PadButton::L1);
    const bool stepped = input.horizontal() != 0 || input.was_pressed(PadButton::L1) ||
                         input.was_pressed(PadButton::R1);
    if (!engine_ids_.empty() && stepped) {
        // At either end the clamp keeps the index, but the engine is still loaded again and its
        // revs return to idle.
        engine_index = std::clamp(engine_index + step, 0, static_cast<int>(engine_ids_.size()) - 1);
        load_engine(vfs, mixer, error);
    }
    if (input.was_pressed(PadButton::Start)) {
        variant = (variant + 1) % kVariants;
        load_engine(vfs, mixer, error);
    }
    if (input.was_pressed(PadButton::Select)) {
        const int view = (static_cast<int>(engine_.view) + 1) % kViews;
        engine_.view = static_cast<EngineSound::View>(view);
    }
    // The meter shows the pedal as pressed, while the engine gets `t`, which drops to 0 during a
    // limiter cut.
    throttle_ = throttle;
    if (engine_.loaded()) {
        const float t = revs.step(throttle, dt);
        engine_.update(mixer, revs.rpm, t, dt);
    }
}

void EngineBench::stop(VoiceMixer& mixer) {
    engine_.stop(mixer);
}

void EngineBench::draw(Ui& ui) const {
    ui.fill(262, 22, 372, 310, colors::kPanel);
    const int id = engine_ids_.empty() ? 0 : engine_ids_[engine_index];
    ui.text(268, 26, strprintf("ENGINE %05d  %s", id, EngineSound::variant_dir(variant).c_str()),
            colors::kAccent);
    ui.text(268, 38, strprintf("view: %s", EngineSound::view_name(engine_.view)), colors::kDim);
    if (!engine_.loaded()) {
        return;
    }
    draw_rev_counter(ui, revs.redline, revs.rpm);
    ui.text(338, 162, "x1000", colors::kDim);
    draw_meters(ui);
    draw_layers(ui, engine_.engine, "engine/", 232);
    draw_layers(ui, engine_.exhaust, "exhaust/", 258);
}

void EngineBench::draw_meters(Ui& ui) const {
    ui.text(464, 64, "throttle ({Cross})", colors::kDim);
    ui.bar(464, 76, 164, 6, throttle_, colors::kAccent);
    ui.text(464, 90, "engine bank", colors::kDim);
    ui.bar(464, 102, 164, 6, static_cast<float>(engine_.levels[0]) / kLevelTop, colors::kGood);
    ui.text(464, 116, "exhaust bank", colors::kDim);
    ui.bar(464, 128, 164, 6, static_cast<float>(engine_.levels[1]) / kLevelTop, colors::kGood);
    ui.text(464, 150, strprintf("%.0f rpm", static_cast<double>(revs.rpm)), colors::kText);
    ui.text(464, 164, strprintf("redline %.0f", static_cast<double>(revs.redline)), colors::kDim);
}

void EngineBench::draw_layers(Ui& ui, const EngineUnit& unit, const char* label, float y) const {
    ui.text(268, y, label, colors::kDim);
    const SharedEngineBank& bank = unit.bank();
    if (!bank || bank->layers.empty()) {
        return;
    }
    const int layers = static_cast<int>(bank->layers.size());
    // The layers share 292 pixels, so four of them get 73 each, three of which are the gap to the
    // next.
    const float cell = 292.0f / static_cast<float>(layers);
    const EngineUnit::BankState& state = unit.state();
    for (int i = 0; i < layers; ++i) {
        const float x = 338 + static_cast<float>(i) * cell;
        ui.frame(x, y, cell - 3, 10, colors::kDim);
        float gain = 0;
        // The bank state has two layer slots. If both name this layer, the louder gain is shown;
        // if neither does, the cell stays empty.
        for (int k = 0; k < 2; ++k) {
            if (state.layer[k] == i) {
                gain = std::max(gain, state.gain[k]);
            }
        }
        if (gain > 0) {
            // The frame is `cell - 3` wide, so a gain of 1 fills it up to a one-pixel border on
            // each side.
            ui.fill(x + 1, y + 1, (cell - 5) * gain, 8, colors::kGood);
        }
        ui.text(x, y + 12, strprintf("%.1f", static_cast<double>(bank->layers[i].base_rpm) / 1000),
                gain > 0 ? colors::kText : colors::kDim);
    }
}

}  // namespace trov
