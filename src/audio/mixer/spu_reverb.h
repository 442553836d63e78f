#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace trov {

/// The sound processor's reverb: a network of delay lines that runs at half the output rate, the
/// left and right sides on alternate frames, between two resampling filters.
class SpuReverb {
public:
    static constexpr int kModeCount = 10;
    static constexpr int kStudioC = 4;
    /// The depth everywhere but in races.
    static constexpr std::int16_t kRestingDepth = 0x0FFF;

    SpuReverb();

    /// "off", "room", ... "pipe"; "?" for no mode.
    static const char* mode_name(int mode);
    /// Clamps the mode and silences the tail. It does not allocate.
    void set_mode(int mode);
    int mode() const { return mode_; }
    void process(int in_left, int in_right, int& out_left, int& out_right);

    /// Output levels; 32767 is about unity.
    std::int16_t depth_left = 0;
    std::int16_t depth_right = 0;

private:
    /// The last samples of a signal, stored twice so that any run of them is contiguous.
    using Ring = std::array<std::int16_t, 128>;

    /// Offsets into the work area, all within it.
    struct Reflection {
        std::uint32_t write;
        std::uint32_t previous;
        std::uint32_t read;
    };
    struct AllPass {
        std::uint32_t write;
        std::uint32_t read;
        int gain;
    };
    struct Side {
        Reflection same;
        Reflection diff;
        std::array<std::uint32_t, 4> comb;
        std::array<AllPass, 2> all_pass;
        Ring input;
        Ring output;
    };

    std::int16_t& at(std::uint32_t offset);
    void reflect(const Reflection& path, int in);
    int run_side(const Side& side, int in);
    void push(Ring& samples, int value) const;
    std::int32_t resample(const Ring& samples) const;

    int mode_ = 0;
    int iir_gain = 0;
    int wall_gain = 0;
    std::array<int, 4> comb_gain{};
    std::array<Side, 2> sides{};
    std::vector<std::int16_t> work_area;
    std::uint32_t pos = 0;
    bool right_is_next = false;
    std::uint32_t ring = 0;
};

}  // namespace trov
