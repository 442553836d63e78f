#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace trov::game {

/// The Vexlin edition's progress: licence results, best places per tier and course, and the
/// presents granted. A plain value held inside the career state; main thread only.
struct VexlinState {
    struct License {
        std::int32_t medal = -1;  ///< 0 gold, 1 silver, 2 bronze, -1 none
        double time = -1.0;       ///< seconds; negative for none

        bool operator==(const License&) const = default;
    };
    /// Tier (0..2, the difficulty less one) and course number.
    using Place = std::pair<std::int32_t, std::int32_t>;

    static constexpr std::int32_t kNoPlace = 8;

    std::map<std::int32_t, License> licenses;
    std::map<Place, std::int32_t> places;
    /// Key codes and status names.
    std::set<std::string> presents;

    /// -1 without an entry.
    std::int32_t medal(std::int32_t license) const;
    /// `kNoPlace` without one.
    std::int32_t place(std::int32_t tier, std::int32_t course) const;
    bool won_any(std::int32_t course) const;
    /// Won at tier 1 or 2.
    bool won_pro(std::int32_t course) const;
    bool present(const std::string& name) const;

    /// Keep the better medal and, for a time above 0, the shorter time; bad input is ignored.
    void record_license(std::int32_t license, int medal, double time);
    /// Keeps the lower place; a tier outside 0..2 or a negative course or place is ignored.
    void record_place(std::int32_t tier, std::int32_t course, std::int32_t place);

    bool operator==(const VexlinState&) const = default;
};

}  // namespace trov::game
