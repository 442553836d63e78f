/*
 * Computes the reverb as delay lines that share one circular work area. `set_mode` turns a preset
 * into offsets and gains, and `process` then takes one stereo frame at a time. Each frame filters
 * the input of one side, sends it through that side's reflections, combs and all-passes, and
 * resamples both outputs back to the full rate. Offsets are relative to `pos`, so moving `pos` on
 * by one ages the whole work area without copying it.
 */
#include "audio/mixer/spu_reverb.h"

#include <algorithm>

#include "audio/mixer/fixed_point.h"

namespace trov {
namespace {

/// Sizes and addresses are in units of four samples; gains are signed 16-bit fractions.
struct Preset {
    // One side's places in the work area. `diff_read` is the exception: the opposite side reads
    // from it.
    struct Addresses {
        std::uint16_t same_write;
        std::uint16_t same_read;
        std::uint16_t diff_write;
        std::uint16_t diff_read;
        std::uint16_t comb[4];
        std::uint16_t all_pass[2];
    };

    const char* name;
    // The length of the whole work area, round which the addresses wrap.
    std::uint16_t size;
    std::uint16_t iir_gain;
    std::uint16_t wall_gain;
    std::uint16_t comb_gain[4];
    std::uint16_t all_pass_gain[2];
    // How far each all-pass reads behind the place it writes, in the same units as the addresses.
    std::uint16_t all_pass_delay[2];
    Addresses sides[2];
};

constexpr std::uint32_t kAddressUnit = 4;

// clang-format off
constexpr Preset kPresets[SpuReverb::kModeCount] = {
    {"off", 0x0002, 0x0000, 0x0000, {0x0000, 0x0000, 0x0000, 0x0000},
     {0x0000, 0x0000}, {0x0000, 0x0000},
     {{0x0001, 0x0000, 0x0001, 0x0000, {0x0000, 0x0000, 0x0000, 0x0000}, {0x0000, 0x0000}},
      {0x0001, 0x0000, 0x0001, 0x0000, {0x0000, 0x0000, 0x0000, 0x0000}, {0x0000, 0x0000}}}},
    {"room", 0x04D8, 0x6D80, 0xBA80, {0x54B8, 0xBED0, 0x0000, 0x0000},
     {0x5800, 0x5300}, {0x007D, 0x005B},
     {{0x04D6, 0x0336, 0x0335, 0x0334, {0x03F0, 0x0374, 0x0334, 0x0334}, {0x01B4, 0x00B8}},
      {0x0333, 0x01B7, 0x01B6, 0x01B5, {0x0227, 0x01EF, 0x01B5, 0x01B5}, {0x0136, 0x005C}}}},
    {"studio A", 0x03E8, 0x70F0, 0x9C00, {0x4FA8, 0xBCE0, 0x4410, 0xC0F0},
     {0x5280, 0x4EC0}, {0x0033, 0x0025},
     {{0x03E4, 0x031C, 0x025C, 0x018F, {0x03A4, 0x0372, 0x022F, 0x01D2}, {0x00B4, 0x004C}},
      {0x031B, 0x025D, 0x018E, 0x00B5, {0x02AF, 0x0266, 0x0135, 0x00B7}, {0x0080, 0x0026}}}},
    {"studio B", 0x0908, 0x70F0, 0xB4C0, {0x4FA8, 0xBCE0, 0x4510, 0xBEF0},
     {0x5280, 0x4EC0}, {0x00B1, 0x007F},
     {{0x0904, 0x076C, 0x05EC, 0x042F, {0x0824, 0x07A2, 0x050F, 0x0462}, {0x0264, 0x0100}},
      {0x076B, 0x05ED, 0x042E, 0x0265, {0x065F, 0x0616, 0x0305, 0x02B7}, {0x01B2, 0x0080}}}},
    {"studio C", 0x0DFC, 0x6F60, 0xA680, {0x4FA8, 0xBCE0, 0x4510, 0xBEF0},
     {0x5680, 0x52C0}, {0x00E3, 0x00A9},
     {{0x0DFB, 0x0B59, 0x08D9, 0x05EA, {0x0D09, 0x0BD9, 0x07EC, 0x06EF}, {0x031C, 0x0154}},
      {0x0B58, 0x08DA, 0x05E9, 0x031D, {0x0A3C, 0x0973, 0x04B0, 0x03D2}, {0x0238, 0x00AA}}}},
    {"hall", 0x15BC, 0x6000, 0xC000, {0x5000, 0x4C00, 0xB800, 0xBC00},
     {0x6000, 0x5C00}, {0x01A5, 0x0139},
     {{0x15BA, 0x11C0, 0x0DC0, 0x09C2, {0x14C2, 0x11BC, 0x0BC4, 0x0A00}, {0x05C0, 0x0274}},
      {0x11BB, 0x0DC3, 0x09C1, 0x05C1, {0x10BD, 0x0DC1, 0x07C1, 0x06CD}, {0x041A, 0x013A}}}},
    {"space", 0x1ED8, 0x7E00, 0xB000, {0x5000, 0xB400, 0xB000, 0x4C00},
     {0x6000, 0x5400}, {0x033D, 0x0231},
     {{0x1ED6, 0x1A32, 0x15EE, 0x1056, {0x1D14, 0x1BC2, 0x1334, 0x11F6}, {0x0AE0, 0x0464}},
      {0x1A31, 0x15EF, 0x1055, 0x0AE1, {0x183B, 0x16B2, 0x0F2D, 0x0C5D}, {0x07A2, 0x0232}}}},
    {"echo", 0x3008, 0x7FFF, 0x8100, {0x7FFF, 0x0000, 0x0000, 0x0000},
     {0x0000, 0x0000}, {0x0003, 0x0003},
     {{0x1FFD, 0x1009, 0x1FFF, 0x1FFE, {0x1009, 0x0000, 0x1FFE, 0x1FFE}, {0x1008, 0x0008}},
      {0x0FFD, 0x0009, 0x1FFF, 0x1FFE, {0x0009, 0x0000, 0x1FFE, 0x1FFE}, {0x1004, 0x0004}}}},
    {"delay", 0x3008, 0x7FFF, 0x0000, {0x7FFF, 0x0000, 0x0000, 0x0000},
     {0x0000, 0x0000}, {0x0003, 0x0003},
     {{0x1FFD, 0x1009, 0x1FFF, 0x1FFE, {0x1009, 0x0000, 0x1FFE, 0x1FFE}, {0x1008, 0x0008}},
      {0x0FFD, 0x0009, 0x1FFF, 0x1FFE, {0x0009, 0x0000, 0x1FFE, 0x1FFE}, {0x1004, 0x0004}}}},
    {"pipe", 0x0780, 0x70F0, 0x8500, {0x4FA8, 0xBCE0, 0x4510, 0xBEF0},
     {0x5F80, 0x54C0}, {0x0017, 0x0013},
     {{0x0371, 0x0358, 0x01D6, 0x01A0, {0x02E5, 0x02B0, 0x012D, 0x011F}, {0x0058, 0x0028}},
      {0x02AF, 0x026A, 0x011E, 0x00E3, {0x01DF, 0x01D7, 0x00B1, 0x0059}, {0x0040, 0x0014}}}},
};
// clang-format on

// A half-band filter. The leading zero rounds its length up for vector units.
constexpr std::array<std::int16_t, 40> kResample = {
    0, -1,   0, 2,     0, -10,   0,     35,    0, -103,  0, 266,  0, -616,
    0, 1332, 0, -2960, 0, 10246, 16384, 10246, 0, -2960, 0, 1332, 0, -616,
    0, 266,  0, -103,  0, 35,    0,     -10,   0, 2,     0, -1};
// Half the size of a `Ring`, which holds each sample twice, and no less than the number of filter
// taps.
constexpr std::uint32_t kRingLength = 64;

// Reads the bits as two's complement: 0xC000 becomes -16384, a gain of -0.5.
int gain_of(std::uint16_t bits) {
    return static_cast<std::int16_t>(bits);
}

}  // namespace

SpuReverb::SpuReverb() {
    // Room for the largest preset, so that `assign` in `set_mode` stays within the capacity.
    work_area.reserve(std::ranges::max(kPresets, {}, &Preset::size).size * kAddressUnit);
}

const char* SpuReverb::mode_name(int mode) {
    return mode >= 0 && mode < kModeCount ? kPresets[mode].name : "?";
}

void SpuReverb::set_mode(int mode) {
    mode_ = std::clamp(mode, 0, kModeCount - 1);
    const Preset& preset = kPresets[mode_];
    const std::uint32_t length = preset.size * kAddressUnit;
    const auto offset = [&](std::uint32_t address, std::uint32_t samples_back = 0) {
        // Adding the length before subtracting keeps the unsigned value from going below zero:
        // address 0 and one sample back give length - 1.
        return (address * kAddressUnit + length - samples_back % length) % length;
    };

    iir_gain = gain_of(preset.iir_gain);
    wall_gain = gain_of(preset.wall_gain);
    std::ranges::transform(preset.comb_gain, comb_gain.begin(), gain_of);
    for (std::size_t s = 0; s < sides.size(); ++s) {
        const Preset::Addresses& own = preset.sides[s];
        const Preset::Addresses& other = preset.sides[1 - s];
        Side& side = sides[s] = {};
        // One behind the write offset is where the previous step's result lies, now that `pos` has
        // moved on by one.
        side.same = {offset(own.same_write), offset(own.same_write, 1), offset(own.same_read)};
        // Reading from the other side's address carries sound across between left and right.
        side.diff = {offset(own.diff_write), offset(own.diff_write, 1), offset(other.diff_read)};
        std::ranges::transform(own.comb, side.comb.begin(), offset);
        for (std::size_t i = 0; i < side.all_pass.size(); ++i) {
            // In "room" the first left all-pass writes at 436 * 4 = 1744 and reads 125 * 4 = 500
            // samples back, at 1244.
            side.all_pass[i] = {offset(own.all_pass[i]),
                                offset(own.all_pass[i], preset.all_pass_delay[i] * kAddressUnit),
                                gain_of(preset.all_pass_gain[i])};
        }
    }
    // The old position may lie beyond the end of a shorter work area, so it goes back to 0 with
    // the new length.
    work_area.assign(length, 0);
    pos = 0;
    right_is_next = false;
}

std::int16_t& SpuReverb::at(std::uint32_t offset) {
    const std::size_t index = pos + offset;
    // Position and offset are both below the length, so one subtraction is enough to wrap.
    return work_area[index < work_area.size() ? index : index - work_area.size()];
}

void SpuReverb::reflect(const Reflection& path, int in) {
    const int previous = at(path.previous);
    // A one-pole low-pass on the input plus the attenuated reflection. At an IIR gain of 0.75 and
    // with no reflection, a steady input of 1000 gives 750, then 937. The difference can reach
    // about 98000, and its product with the gain needs more than 32 bits.
    const std::int64_t change = in + ((at(path.read) * wall_gain) >> 15) - previous;
    at(path.write) = clamp16(previous + ((iir_gain * change) >> 15));
}

int SpuReverb::run_side(const Side& side, int in) {
    // Every preset takes its input at a gain of -1.
    reflect(side.same, -in);
    reflect(side.diff, -in);

    std::int64_t combs = 0;
    for (std::size_t i = 0; i < comb_gain.size(); ++i) {
        combs += comb_gain[i] * at(side.comb[i]);
    }
    // Clamped only after all four are added, so combs of opposite sign can cancel first.
    int out = clamp16(combs >> 15);
    for (const AllPass& filter : side.all_pass) {
        // Must be read before the write below, which feeds on it. Using the gain with opposite
        // signs on the two paths makes this an all-pass: at 0.75 with a silent line, an input of
        // 1000 stores 1000 and passes on 750. The second filter takes the output of the first.
        const int delayed = at(filter.read);
        out = at(filter.write) = clamp16(out - ((filter.gain * delayed) >> 15));
        out = clamp16(delayed + ((out * filter.gain) >> 15));
    }
    return out;
}

void SpuReverb::push(Ring& samples, int value) const {
    // The second copy lets `resample` read straight through the wrap. `process` moves `ring` once
    // a frame before the pushes, so all four rings share one index.
    samples[ring] = samples[ring + kRingLength] = clamp16(value);
}

// The window runs from `ring` + 25 to `ring` + 64, where the newest sample lies. As `ring` is at
// most 63, it ends within the 128 entries.
std::int32_t SpuReverb::resample(const Ring& samples) const {
    // The taps are small enough for the sum to fit 32 bits.
    const std::int16_t* oldest = &samples[ring + kRingLength + 1 - kResample.size()];
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < kResample.size(); ++i) {
        sum += kResample[i] * oldest[i];
    }
    return sum;
}

void SpuReverb::process(int in_left, int in_right, int& out_left, int& out_right) {
    // This also covers a reverb whose mode was never set, when the work area is still empty.
    if (mode_ == 0) {
        out_left = out_right = 0;
        return;
    }
    ring = (ring + 1) % kRingLength;
    // Both inputs are stored on each frame, though only one side runs, because the filter needs
    // the full-rate history.
    push(sides[0].input, in_left);
    push(sides[1].input, in_right);

    Side& running = sides[right_is_next];
    push(running.output, run_side(running, clamp16(resample(running.input) >> 15)));
    // The idle side gets a zero in place of a sample, and the output filter fills the gap.
    push(sides[!right_is_next].output, 0);
    // The position moves only after the right side has run, so a left and right pair work at the
    // same place. On left frames the short circuit skips the increment.
    if (right_is_next && ++pos == work_area.size()) {
        pos = 0;
    }
    right_is_next = !right_is_next;

    // One bit less of a shift makes up for the zeros in between.
    out_left = (clamp16(resample(sides[0].output) >> 14) * depth_left) >> 15;
    // With zeros at every other place, either the centre tap of 16384 meets the data or the other
    // taps do, 16382 in sum. Both are about half of 32768, hence the shift of 14. A depth of
    // 0x0FFF then turns 8000 into 999.
    out_right = (clamp16(resample(sides[1].output) >> 14) * depth_right) >> 15;
}

}  // namespace trov
