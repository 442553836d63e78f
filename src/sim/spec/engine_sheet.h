#pragma once

#include "data/tables/raw_record.h"
#include "sim/spec/car_spec.h"

namespace trov::sim {

/// Fills in a sheet's torque curve, engine speeds and turbo from an engine record of full length,
/// as the fitted tuning parts leave it.
void fill_engine_sheet(CarSpec& spec, data::RawRecord engine, const data::CarDatabase& db,
                       const data::PartIds& parts, const CarSettings& settings);

}  // namespace trov::sim
