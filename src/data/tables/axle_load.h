#pragma once

#include <cstdint>
#include <span>

namespace trov::data {

/// How a car's weight falls on its axles, for fitting the parts that carry it.
struct AxleLoad {
    double weight = 0;     ///< kg
    double front_pct = 0;  ///< percent of the weight on the front axle
};

/// Scales the bytes of a suspension record that follow the load on each axle (the spring rates
/// and the bounds of the dampers and the stabiliser) by the axle's new load over the load the
/// record was made for, each rounded and kept to a byte. Bytes beyond the record are left alone.
/// A load of zero counts as one, so that no factor divides by zero.
void scale_suspension_for_load(std::span<std::uint8_t> record, AxleLoad made_for, AxleLoad now);

}  // namespace trov::data
