#pragma once

// A car's class by how many kilograms each PS of power has to pull.
namespace trov::data {

/// A class (4 is S, 3 A, 2 B, 1 C) and whether the ratio lies in the class's upper, heavier
/// half.
struct WeightBand {
    int car_class = 1;
    bool half = true;
};

/// The band of a kg/PS ratio: below 2.1 the lower half of 4, below 3.0 its upper half; 3 below
/// 3.5 and 5.0, 2 below 5.8 and 6.3, 1 below 9.0; heavier still the upper half of 1.
WeightBand weight_band(float kg_per_ps);

/// 4 (S) below 3.0 kg/PS, 3 (A) below 5.0, 2 (B) below 6.3, else 1 (C).
int class_by_weight(float kg_per_ps);

}  // namespace trov::data
