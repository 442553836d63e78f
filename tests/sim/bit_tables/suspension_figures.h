// A wheel's spring and damper as the suspension sites lay them out in a row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "sim/car/params.h"

namespace trov::test {

/// How many patterns `suspension_from` reads.
inline constexpr std::size_t kSuspensionFigures = 14;

/// A wheel's spring and damper from `kSuspensionFigures` patterns in this order: the knee, the
/// bump limit, the droop, the static travel, the spring rate and its progressive rate, the
/// preload, the bump damping, then compression's threshold, offset and gain and extension's.
sim::exact::Suspension suspension_from(std::span<const std::uint32_t> figures);

}  // namespace trov::test
