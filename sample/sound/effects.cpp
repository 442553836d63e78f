/*
 * Synthesises the game's sound effects and packs them into banks with one index of names. The
 * `add_..._sounds` functions make waves and hand them to `EffectBanks`, which stores the samples,
 * appends a region to the bank and notes the region's number under the effect's name. The order of
 * these calls therefore sets the region numbers and the order of the index, and `files` comes
 * after them all.
 */
#include <array>

#include "audio/cars/sound_laws.h"
#include "sample/sound/sounds.h"
#include "sample/sound/synth.h"
#include "sample/sound/writers.h"

namespace trov::sample {
namespace {

enum Bank : std::uint8_t { kMenus, kCars, kPlaces, kMoods };

// Defined by the loop length, so that each looped effect below is a whole number of `kLoopLength`
// samples long.
constexpr std::size_t kSecond = 3 * kLoopLength;

class EffectBanks {
public:
    void one_shot(Bank bank, const char* name, const Wave& wave, double volume) {
        add(bank, name, plain_region(memories[bank].add_one_shot(wave), volume));
    }

    /// Under the name of the effect before it, it becomes that effect's next region.
    void loop(Bank bank, const char* name, const Wave& wave, double volume) {
        add(bank, name, plain_region(memories[bank].add_loop(wave), volume));
    }

    SoundFiles files() {
        SoundFiles files{{sound::kSeIndexPath, write_se_index(effects)}};
        for (std::uint8_t bank = 0; bank < banks.size(); ++bank) {
            // The samples are copied over only here, since each added effect extends its bank's
            // memory. An effect added after this call would be absent from the files returned.
            banks[bank].data = memories[bank].data();
            files[sound::se_bank_path(bank)] = write_inst_bank(banks[bank]);
        }
        return files;
    }

private:
    void add(Bank bank, const char* name, const sound::InstRegion& region) {
        const auto number = static_cast<std::uint16_t>(banks[bank].regions.size());
        banks[bank].regions.push_back(region);
        // Only the latest effect is compared, so the regions of one effect must be added in a row
        // and to the same bank. "tunnel" is added twice after four other places: the first call
        // opens an entry at region 4, and the second only moves its `last` to 5.
        if (effects.empty() || effects.back().name != name) {
            effects.push_back({name, bank, number});
        }
        effects.back().last = number;
    }

    // `banks` and `memories` run in parallel, both indexed by `Bank`: a region in one refers to
    // samples in the other.
    std::array<sound::InstBank, sound::kSeBankCount> banks;
    std::array<SampleMemory, sound::kSeBankCount> memories;
    std::vector<sound::SoundEffect> effects;
};

/// Soft bell notes, one after another.
Wave chime(std::initializer_list<int> keys, double half_life = 0.04) {
    // The gap is shorter than a note, so the notes ring over each other. Seven half-lives bring a
    // note down to 1/128 of its level, which hides the cut at its end.
    const std::size_t gap = samples_in(0.065);
    const std::size_t length = samples_in(7 * half_life);
    // Leaves room for the last note, which starts one gap before `gap * keys.size()`. With two
    // keys at the default half-life the wave lasts 0.28 + 0.13 = 0.41 seconds, and the second note
    // ends at 0.345.
    Wave wave(length + gap * keys.size());
    std::size_t at = 0;
    for (const int key : keys) {
        add_to(wave, decaying(harmonics(hertz_of_key(key), {1, 0.2, 0.08}, length), half_life), 1,
               at);
        at += gap;
    }
    return wave;
}

Wave beep(double hertz, double seconds) {
    return decaying(harmonics(hertz, {1, 0, 0.2}, samples_in(seconds)), seconds);
}

Wave burst(double hertz, double bandwidth, double half_life, std::uint32_t seed) {
    return decaying(band_noise(hertz, bandwidth, samples_in(7 * half_life), seed), half_life);
}

void add_menu_sounds(EffectBanks& banks) {
    banks.one_shot(kMenus, "cursor", chime({88}, 0.012), 0.45);
    banks.one_shot(kMenus, "ok", chime({76, 83}), 0.6);
    banks.one_shot(kMenus, "select", chime({81}), 0.55);
    banks.one_shot(kMenus, "cancel", chime({76, 69}), 0.55);
    banks.one_shot(kMenus, "return", chime({72, 67}), 0.55);
    banks.one_shot(kMenus, "next", chime({74, 79}), 0.55);
    banks.one_shot(kMenus, "disable", beep(147, 0.16), 0.5);
    banks.one_shot(kMenus, "buy", chime({72, 76, 79, 84}, 0.09), 0.7);
    banks.one_shot(kMenus, "wheel", pulsing(burst(2200, 900, 0.07, 1), 14, 1), 0.6);
    // The two count sounds are an octave apart, 660 and 1320 Hz, and the higher one lasts longer.
    banks.one_shot(kMenus, "count_d", beep(660, 0.3), 0.6);
    banks.one_shot(kMenus, "count_s", beep(1320, 0.8), 0.6);
    // The garage's services: the wash's spray while the car turns, and the oil's glug as it
    // drains and as the fresh oil goes in.
    banks.one_shot(kMenus, "car_wash",
                   decaying(pulsing(band_noise(2800, 2600, 9 * kLoopLength, 20), 6, 0.5), 1.2),
                   0.5);
    banks.one_shot(kMenus, "oil",
                   decaying(pulsing(mixed(band_noise(170, 110, 5 * kLoopLength, 21),
                                          harmonics(85, {1, 0.4}, 5 * kLoopLength), 0.3),
                                    9, 0.9),
                            0.7),
                   0.6);
}

void add_tyre_sounds(EffectBanks& banks) {
    // The bands are only 25 and 60 Hz wide, so the noise is heard almost as two pitches, about an
    // octave apart. The road noises below use bands hundreds of hertz wide or more and have no
    // clear pitch.
    const Wave squeal =
        mixed(band_noise(950, 25, kSecond, 2), band_noise(1930, 60, kSecond, 3), 0.4);
    banks.loop(kCars, "on_skill", squeal, 0.7);
    banks.loop(kCars, "off_skill", pulsing(band_noise(500, 1100, kSecond, 4), 23, 0.4), 0.6);
    banks.loop(kCars, "off_roadnoiz", pulsing(band_noise(260, 700, kSecond, 5), 17, 0.6), 0.6);
    banks.loop(kCars, "rumble", pulsing(harmonics(63, {1, 0.6, 0.4, 0.2}, kLoopLength), 7, 0.8),
               0.6);
    banks.loop(kCars, "on_road", band_noise(320, 500, kSecond, 6), 0.6);
    banks.loop(kCars, "rain_noiz", band_noise(3500, 4000, kSecond, 7), 0.4);
}

void add_car_sounds(EffectBanks& banks) {
    banks.one_shot(kCars, "clash", mixed(burst(110, 160, 0.07, 8), burst(1400, 1500, 0.04, 9), 0.7),
                   1);
    banks.one_shot(kCars, "clash2", mixed(burst(160, 120, 0.05, 10), burst(640, 90, 0.04, 11), 0.6),
                   1);
    banks.one_shot(kCars, "b_off", burst(4200, 2500, 0.07, 12), 1);
    banks.loop(kCars, "turbine", band_noise(3200, 40, kLoopLength, 13), 0.6);
    banks.loop(kCars, "turbine2", harmonics(900, {1, 0.3, 0.15}, kLoopLength), 0.15);
    banks.loop(kCars, "in_car", band_noise(90, 220, kSecond, 14), 0.3);
}

void add_place_sounds(EffectBanks& banks) {
    // The first four places loop over two to four times `kSecond`, longer than any loop of the
    // cars, so their repeats come round less often.
    banks.loop(kPlaces, "air", pulsing(band_noise(420, 500, 3 * kSecond, 15), 1, 0.5), 0.25);
    banks.loop(
        kPlaces, "city",
        mixed(band_noise(110, 160, 2 * kSecond, 16), harmonics(60, {1, 0.5}, 2 * kSecond), 0.1),
        0.35);
    const Wave voices =
        mixed(band_noise(650, 350, 2 * kSecond, 17), band_noise(1500, 600, 2 * kSecond, 18), 0.6);
    banks.loop(kPlaces, "crowds", pulsing(voices, 3, 0.3), 0.4);
    banks.loop(kPlaces, "sea", pulsing(band_noise(600, 1800, 4 * kSecond, 19), 1, 0.85), 0.4);
    // Both passes give the same name, which makes two regions of one effect. The seed differs by
    // side, so that the two are not the same noise played twice.
    for (const std::uint32_t side : {0, 1}) {
        banks.loop(kPlaces, "tunnel", band_noise(85, 70, kSecond, 20 + side), 0.4);
    }
    for (const std::uint32_t side : {0, 1}) {
        banks.loop(kPlaces, "tunnel2", band_noise(170, 140, kSecond, 22 + side), 0.3);
    }
}

/// Chirps that rise for the cheerful moods and fall for the others.
void add_mood_sounds(EffectBanks& banks) {
    // Moods count from 1 until `mood_effect` returns null, so the list of names there decides how
    // many effects this bank gets.
    for (int mood = 1; const char* name = race::mood_effect(mood); ++mood) {
        // Mood 1 rises from 1040 to 1872 Hz, and mood 6 falls from 740 to 444 Hz. The start stays
        // above zero up to mood 18, where it is 20 Hz.
        const double start = 1100 - 60 * mood;
        const Wave chirp = sweep(start, start * (mood <= 5 ? 1.8 : 0.6), 0.2 + 0.03 * mood);
        banks.one_shot(kMoods, name, decaying(pulsing(chirp, 1 + mood % 4, 0.9), 0.3), 0.5);
    }
}

}  // namespace

SoundFiles effect_files() {
    EffectBanks banks;
    add_menu_sounds(banks);
    add_tyre_sounds(banks);
    add_car_sounds(banks);
    add_place_sounds(banks);
    add_mood_sounds(banks);
    return banks.files();
}

}  // namespace trov::sample
