#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "race/scene/light/sun_params.h"

namespace trov::race {

struct SelectedLamp {
    Vec3 dir;  ///< From the lit point towards the lamp.
    float weight = 0;
    std::int32_t set = 0;  ///< Which of `SunParams::car_lights` it shines with.
    std::int32_t lamp = 0;
};

/// A lamp's image in the cars' reflections.
struct ReflectionDisc {
    static constexpr std::size_t kMost = 6;

    Vec3 pos;
    std::array<float, 4> color{};
    float intensity = 0;
    float radius = 0;
};

/// The lamps weighed for one point: at most the nine around the road's lamp, in room of their own.
class LampCandidates {
public:
    static constexpr std::size_t kMost = 9;

    void push_back(const SelectedLamp& lamp) { lamps_[count_++] = lamp; }
    /// Keeps the first `count`, or all when there are fewer.
    void keep_first(std::size_t count) { count_ = std::min(count_, count); }
    /// Strongest first; equal weights keep their order.
    void sort_by_weight();

    const SelectedLamp* begin() const { return lamps_.data(); }
    const SelectedLamp* end() const { return lamps_.data() + count_; }
    SelectedLamp* begin() { return lamps_.data(); }
    SelectedLamp* end() { return lamps_.data() + count_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const SelectedLamp& operator[](std::size_t i) const { return lamps_[i]; }

private:
    std::array<SelectedLamp, kMost> lamps_{};
    std::size_t count_ = 0;
};

/// The first of the nine lamps that are centred on `index`, going round the table.
int first_candidate(int index, int count);

/// The lamps of a course that lights its cars with them instead of the sun. In the queries,
/// `index` is the lamp that the road under the car names.
struct CoursePointLights {
    struct Lamp {
        std::int32_t set = 0;
        Vec3 axis;       ///< Of its cone, pointing back at the lamp.
        Vec3 pos;        ///< For a directional lamp, its direction.
        float kind = 0;  ///< 0 for a directional lamp.
    };

    /// Never throws: a road block without a sound table gives no lamps.
    void load(ByteSpan road_block);

    /// Strongest first.
    LampCandidates candidates(const SunParams& params, Vec3 point, int index) const;
    /// The four strongest.
    LampCandidates select(const SunParams& params, Vec3 point, int index) const;
    std::vector<ReflectionDisc> reflection_discs(const SunParams& params, Vec3 point,
                                                 int index) const;

    bool on = false;
    std::vector<Lamp> lamps;
};

}  // namespace trov::race
