/*
 * Gives each car a whole-number figure of weight per power and turns a field's figures into grid
 * places.
 */
#include "sim/event/grid_order.h"

#include <limits>

#include "sim/build/convert/car_build.h"

namespace trov::race {

std::int32_t zv_grid_figure(std::int32_t weight, std::int32_t power) {
    // Whole division makes near cars equal: 1200 / 250 and 1000 / 250 both give 4.
    return power < 1 ? std::numeric_limits<std::int32_t>::max() : weight / power;
}

std::int32_t exact_grid_figure(const data::CarDatabase& db, const sim::exact::ProgramData& program,
                               const sim::exact::Equipment& equipment, bool power_hp) {
    const sim::exact::Showroom car = showroom_build(db, program, equipment);
    return zv_grid_figure(car.spec.weight, sim::exact::shown_power(car.peak_power, power_hp));
}

std::vector<std::int32_t> zv_grid_places(std::span<const std::int32_t> figures) {
    std::vector<std::int32_t> places(figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        for (std::size_t j = i + 1; j < figures.size(); ++j) {
            // Each pair moves one car back a place: the larger figure, or the later of two equals.
            // Figures 5, 3, 5 give places 1, 0, 2, so no place is given twice.
            ++places[figures[j] < figures[i] ? i : j];
        }
    }
    return places;
}

}  // namespace trov::race
