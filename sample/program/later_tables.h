#pragma once

#include "core/bytes/bytes.h"
#include "sim/program/program_data.h"

namespace trov::sample {

/// The sample values of a table that only the Vexlin edition's programs have.
Bytes later_table(sim::exact::ProgramData::Table table);

}  // namespace trov::sample
