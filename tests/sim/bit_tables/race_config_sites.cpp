// The race's configuration turned into the rubber band's and the tyre wear's parameters, which a
// race works out once from its event's bytes: every byte drawn, small ones most of all, with the
// wear's stages now and then in their rising order, as the events that use them have them.

#include <string>

#include "sim/build/race_config.h"
#include "sim/program/program_data.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

namespace {

using sim::exact::RaceConfig;
namespace at = sim::exact::config_at;

constexpr std::size_t kSlipCapByte = 142;  // of the static physics block

enum ConfigOperand : std::size_t {
    first_byte,
    kConfigBytes = 64,
    slip_cap = first_byte + kConfigBytes,
    enabled,
    kConfigOperands,
};

std::uint32_t config_byte(Operands& draw) {
    return draw.choice(256) >> draw.choice(8);
}

Patterns config_operands(Operands& draw) {
    Patterns row(kConfigOperands);
    for (std::size_t byte = 0; byte < kConfigBytes; ++byte) {
        row[first_byte + byte] = config_byte(draw);
    }
    // Stages that rise, and a pit loss below the last stage's, so that the wear is on.
    if (draw.choice(2) == 0) {
        std::uint32_t distance = 0;
        std::uint32_t loss = 0;
        for (const std::size_t stage : {at::kWearFirstKnee, at::kWearSecondKnee, at::kWearEnd}) {
            distance += 1 + draw.choice(60);
            loss += 1 + draw.choice(30);
            row[first_byte + stage] = distance;
            row[first_byte + stage + 1] = loss;
        }
        row[first_byte + at::kWearPitLoss] = draw.choice(loss);
    }
    row[slip_cap] = config_byte(draw);
    row[enabled] = draw.choice(2);
    return row;
}

Patterns config_run(std::span<const std::uint32_t> row) {
    RaceConfig config{};
    for (std::size_t byte = 0; byte < kConfigBytes; ++byte) {
        config[byte] = static_cast<std::uint8_t>(row[first_byte + byte]);
    }
    sim::exact::ProgramData program = sim::exact::ProgramData::synthetic(sim::Program::ntsc_u);
    program.poke(sim::exact::ProgramData::Table::static_physics, kSlipCapByte,
                 static_cast<std::uint8_t>(row[slip_cap]));
    const bool on = row[enabled] != 0;
    const sim::exact::RubberBand band = sim::exact::rubber_band_params(config, on);
    const sim::exact::WearParams wear = sim::exact::wear_params(config, program, on);
    return {band.down.bits,       band.down_near.bits,  band.down_far.bits,   band.up.bits,
            band.up_near.bits,    band.up_far.bits,     band.base.bits,       wear.fresh_wear.bits,
            wear.fresh_loss.bits, wear.low_wear.bits,   wear.low_loss.bits,   wear.mid_wear.bits,
            wear.mid_loss.bits,   wear.wear_limit.bits, wear.limit_loss.bits, wear.pit_grip.bits,
            wear.slip_cap.bits};
}

std::string describe_config(std::size_t output) {
    return output < 7 ? "rubber band figure " + std::to_string(output)
                      : "wear figure " + std::to_string(output - 7);
}

}  // namespace

const BitSite kRaceConfig{"race_config", describe_config, config_operands, config_run, 4096};

}  // namespace trov::test
