/*
 * Finds a car's class band in a table of rising limits; the first limit above the ratio decides,
 * so the rows must stay sorted.
 */
#include "data/tables/class_by_weight.h"

#include <array>

namespace trov::data {
namespace {

struct Limit {
    float below = 0;  ///< kg/PS
    WeightBand band;
};

constexpr std::array<Limit, 7> kLimits = {{
    {2.1f, {4, false}},
    {3.0f, {4, true}},
    {3.5f, {3, false}},
    {5.0f, {3, true}},
    {5.8f, {2, false}},
    {6.3f, {2, true}},
    {9.0f, {1, false}},
}};

}  // namespace

WeightBand weight_band(float kg_per_ps) {
    for (const Limit& limit : kLimits) {
        // A ratio equal to a limit takes the next row: 5.0 gives {2, false}.
        if (kg_per_ps < limit.below) {
            return limit.band;
        }
    }
    return {1, true};
}

int class_by_weight(float kg_per_ps) {
    return weight_band(kg_per_ps).car_class;
}

}  // namespace trov::data
