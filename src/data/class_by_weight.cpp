#include "data/class_by_weight.h"

#include <array>

namespace trov::data {
namespace {

struct WeightBand {
    float below = 0;  ///< kg/PS
    int car_class = 0;
    bool half = false;  ///< the upper half of its class; the classes alone ignore it
};

constexpr std::array<WeightBand, 7> kBands = {{
    {2.1f, 4, false},
    {3.0f, 4, true},
    {3.5f, 3, false},
    {5.0f, 3, true},
    {5.8f, 2, false},
    {6.3f, 2, true},
    {9.0f, 1, false},
}};

}  // namespace

int class_by_weight(float kg_per_ps) {
    for (const WeightBand& band : kBands) {
        if (kg_per_ps < band.below) {
            return band.car_class;
        }
    }
    return 1;
}

}  // namespace trov::data
