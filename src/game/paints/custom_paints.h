#pragma once

#include <functional>
#include <map>

#include "game/paints/car_colors.h"
#include "game/paints/custom_paint.h"
#include "model/car/paint_resolver.h"

namespace trov::race {

/// Every car's paints. A paint index counts a key's own paints first, then its custom ones in the
/// order in which they were added. Once published, a set never changes and any thread may read it.
class CustomPaints {
public:
    CustomPaints() = default;
    explicit CustomPaints(CarColors table) : colors(std::move(table)) {}

    /// Checks the paint against the car's own and fills in what it leaves open. `error` and
    /// `index` are set on failure and on success, if given.
    bool add(CustomPaint paint, std::string* error = nullptr, std::int32_t* index = nullptr);

    /// How many own paints a key has, and their colours.
    std::size_t disc_count(std::string_view key) const;
    std::vector<std::uint32_t> paint_rgb(std::string_view key) const;

    const std::vector<CustomPaint>& of(std::string_view key) const;
    /// The colours that the pictures of the key's model are painted in: its own paints', or,
    /// for a mod car drawn on another car's model, that model's.
    std::vector<std::uint32_t> drawn_rgb(std::string_view key) const;

    /// These two have nothing for a car's own paints.
    const CustomPaint* at(std::string_view key, std::int32_t index) const;
    std::optional<zvm1::ComputedPaint> computed(std::string_view key, std::int32_t index) const;
    /// What a car model draws for a paint index: nothing for a car's own paints, but for those
    /// of a mod car drawn on another car's model, which are computed over that model's.
    std::optional<ResolvedPaint> resolved(std::string_view key, std::int32_t index) const;

    /// The paint index of a livery, or of a plain colour; -1 for none.
    std::int32_t index_of_livery(std::string_view key, std::string_view livery_id) const;
    std::int32_t index_of(std::string_view key, std::uint32_t color, std::int32_t finish) const;

    /// The custom paints of all keys together.
    std::size_t size() const;

    CarColors colors;
    std::map<std::string, std::vector<CustomPaint>, std::less<>> by_key;

private:
    std::string objection_to(const CustomPaint& paint) const;
    /// The model's paint that own paint `own` of the key is drawn from.
    std::int32_t drawn_variant(std::string_view key, std::int32_t own) const;
    std::optional<ResolvedPaint> own_paint_over_another_model(std::string_view key,
                                                              std::int32_t index) const;
    std::int32_t index_where(std::string_view key,
                             const std::function<bool(const CustomPaint&)>& matches) const;
};

}  // namespace trov::race
