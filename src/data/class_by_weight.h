#pragma once

// A car's class by how many kilograms each PS of power has to pull.
namespace trov::data {

/// 4 (S) below 3.0 kg/PS, 3 (A) below 5.0, 2 (B) below 6.3, else 1 (C).
int class_by_weight(float kg_per_ps);

}  // namespace trov::data
