/*
 * Builds and plays a list of sounds from the disc's instrument banks. `load` parses the banks
 * first, then adds the named effects and after them one row for each region. Rows refer to their
 * bank by its position in `banks_`, so a bank that fails to load leaves a null there. `update`
 * moves the selection and starts or releases voices, whose ids in `playing_` also tell `draw`
 * whether to highlight the last effect played.
 */
#include "screens/sound_test/effect_list.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/ui/colors.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"
#include "audio/files/se_index.h"
#include "audio/mixer/voice.h"
#include "core/text/strings.h"
#include "disc/vfs.h"

namespace trov {
namespace {

/// The banks that the list offers, in its order; the first three are the effect index's.
constexpr const char* kBankPaths[] = {
    "sound/zv3sys.ins", "sound/zv3se01.ins", "sound/zv3se02.ins", "sound/menu.ins",
    "sound/sys.ins",    "sound/se01.ins",    "music/music.ins",
};
constexpr int kIndexedBanks = 3;
constexpr int kRows = 22;

constexpr Color kRow = colors::kHover;

std::string file_name(const std::string& path) {
    // Keeps what follows the first slash: "sound/menu.ins" becomes "menu.ins". Without a slash,
    // `npos + 1` wraps to 0 and the whole path is returned.
    return path.substr(path.find('/') + 1);
}

// A wet, looping effect over regions 4 to 6 reads "wet 3ch loop". A single region shows no channel
// count.
std::string row_tags(const SoundTestEffect& effect) {
    std::string tags = effect.wet ? "wet " : "";
    if (effect.first == effect.last) {
        return tags + (effect.loops ? "loop" : "");
    }
    tags += std::to_string(effect.last - effect.first + 1) + "ch";
    return effect.loops ? tags + " loop" : tags;
}

}  // namespace

void EffectList::load(const Vfs& vfs, std::string& error) {
    // The banks must come first, because both later steps read `banks_`.
    load_banks(vfs, error);
    load_named_effects(vfs, error);
    add_regions();
}

void EffectList::load_banks(const Vfs& vfs, std::string& error) {
    for (const char* path : kBankPaths) {
        std::shared_ptr<const sound::InstBank> bank;
        if (const std::optional<Bytes> bytes = vfs.read(path)) {
            try {
                bank = std::make_shared<const sound::InstBank>(sound::InstBank::parse(*bytes));
            } catch (const std::exception& failure) {
                error = std::string(path) + ": " + failure.what();
            }
        }
        // A null is stored too when the file is absent or doesn't parse, so that index n here
        // matches entry n of `kBankPaths`. Only a parse failure sets `error`.
        banks_.push_back(std::move(bank));
    }
}

SoundTestEffect EffectList::described(std::string name, int bank, int first, int last) const {
    // The caller must have checked that the bank is loaded and that `first` is in range. Looping
    // and reverb are read from that first region alone, even for a longer run.
    const sound::InstBank& source = *banks_[bank];
    const sound::InstRegion& region = source.regions[first];
    const bool loops = source.data && sound::decode_spu_sample(*source.data, region.address).loops;
    return {.name = std::move(name),
            .bank = bank,
            .first = first,
            .last = last,
            .loops = loops,
            .wet = region.reverb()};
}

void EffectList::load_named_effects(const Vfs& vfs, std::string& error) {
    const std::optional<Bytes> index = vfs.read(sound::kSeIndexPath);
    if (!index) {
        return;
    }
    try {
        for (const sound::SoundEffect& effect : sound::parse_se_index(*index)) {
            const int bank = effect.bank;
            // The order matters: the bank number and the null pointer are tested before the
            // regions are read. With `last` in range and `first` not above it, the whole run is
            // valid.
            if (bank >= kIndexedBanks || !banks_[bank] ||
                effect.last >= banks_[bank]->regions.size() || effect.first > effect.last) {
                continue;
            }
            effects_.push_back(described(effect.name, bank, effect.first, effect.last));
        }
    } catch (const std::exception& failure) {
        // Effects added before the exception stay in the list.
        error = std::string("se.inf: ") + failure.what();
    }
}

// Gives each region of each loaded bank a row of its own, such as "menu.ins #0". A region that
// belongs to a named effect therefore appears again here.
void EffectList::add_regions() {
    for (int bank = 0; bank < static_cast<int>(banks_.size()); ++bank) {
        if (!banks_[bank]) {
            continue;
        }
        const std::string name = file_name(kBankPaths[bank]);
        for (std::size_t k = 0; k < banks_[bank]->regions.size(); ++k) {
            const int region = static_cast<int>(k);
            effects_.push_back(
                described(strprintf("%s #%zu", name.c_str(), k), bank, region, region));
        }
    }
}

void EffectList::update(const MenuInput& input, VoiceMixer& mixer) {
    const int count = static_cast<int>(effects_.size());
    if (count > 0) {
        // The selection stops at both ends instead of wrapping round.
        selected = std::clamp(selected + input.vertical(), 0, count - 1);
        if (input.was_pressed(PadButton::Square)) {
            play(mixer);
        }
    }
    // This follows the Square test, so pressing both buttons in one frame starts the effect and
    // releases it at once.
    if (input.was_pressed(PadButton::Circle)) {
        silence(mixer);
    } else {
        forget_ended(mixer);
    }
}

// Starts all regions of the run together, one voice each, without stopping earlier ones. The list
// must not be empty, which `update` checks. A key-on that yields no voice is left out of
// `playing_`.
void EffectList::play(VoiceMixer& mixer) {
    const SoundTestEffect& effect = effects_[selected];
    const sound::InstBank& bank = *banks_[effect.bank];
    for (int r = effect.first; r <= effect.last; ++r) {
        if (const VoiceId voice = mixer.key_on(region_voice(bank.data, bank.regions[r]))) {
            playing_.push_back(voice);
        }
    }
    last_played_ = effect.name;
}

void EffectList::silence(VoiceMixer& mixer) {
    for (const VoiceId voice : playing_) {
        mixer.key_off(voice);
    }
    playing_.clear();
}

void EffectList::forget_ended(const VoiceMixer& mixer) {
    // Drops the ids of finished voices; otherwise the last effect would stay highlighted after its
    // sound had ended.
    std::erase_if(playing_, [&](VoiceId voice) { return !mixer.playing(voice); });
}

void EffectList::draw(Ui& ui) const {
    ui.text(6, 24, "EFFECTS", colors::kAccent);
    const int count = static_cast<int>(effects_.size());
    const int first = Ui::list_window(count, selected, kRows);
    for (int i = 0; i < kRows && first + i < count; ++i) {
        const int row = first + i;
        const float y = 36 + 12 * static_cast<float>(i);
        if (row == selected) {
            ui.fill(4, y - 2, 250, 12, kRow);
        }
        const SoundTestEffect& effect = effects_[row];
        const bool sounding = effect.name == last_played_ && !playing_.empty();
        ui.text(6, y, effect.name, sounding ? colors::kGood : colors::kText);
        ui.text_right(250, y, row_tags(effect), colors::kDim);
    }
    if (count == 0) {
        return;
    }
    const SoundTestEffect& effect = effects_[selected];
    const sound::InstRegion& region = banks_[effect.bank]->regions[effect.first];
    // A pitch of 4096 stands for 44100 Hz, so 2048 shows as 22050 Hz.
    const long hertz = std::lround(region.effect_pitch() * 44100.0 / 4096.0);
    ui.text(6, 320,
            strprintf("%ld Hz  vol %d  %s", hertz, region.volume,
                      region.reverb() ? "reverb send" : "dry"),
            colors::kDim);
}

}  // namespace trov
