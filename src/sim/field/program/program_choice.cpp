/*
 * Settles which tables and which rules a race runs on when the disc's own may not do. Each
 * function takes the disc's data and gives back that data, a copy of the built-in tables, or a
 * verdict on it; the data passed in is never altered.
 */
#include "sim/field/program/program_choice.h"

namespace trov::race {

using sim::exact::ProgramData;

std::optional<RaceCore> race_physics(const ProgramData& data) {
    return data.known ? std::optional(RaceCore::zv3) : std::nullopt;
}

const char* race_core_name(RaceCore) {
    return "Duvaro 3";
}

std::shared_ptr<const ProgramData> record_program_data(std::shared_ptr<const ProgramData> data,
                                                       std::uint64_t fingerprint) {
    if (!data || data->fingerprint() == fingerprint) {
        return data;
    }
    if (!data->changed()) {
        return nullptr;
    }
    // The result is compared again, because a changed disc with its tables put back may still not
    // be the data that the record names.
    auto built_in = std::make_shared<const ProgramData>(data->zv3_tables());
    return built_in->fingerprint() == fingerprint ? built_in : nullptr;
}

std::optional<sim::Program> online_rules(const ProgramData& data) {
    return sim::is_vexlin(data.program) ? std::nullopt : std::optional(sim::Program::ntsc_u);
}

ProgramData online_program_data(const ProgramData& data) {
    const std::optional<sim::Program> rules = online_rules(data);
    return rules ? forced_program_data(data, *rules) : data;
}

ProgramData forced_program_data(const ProgramData& data, sim::Program rules) {
    ProgramData forced = data.zv3_tables();
    forced.set_behaviour(sim::Behaviour::of(rules));
    return forced;
}

}  // namespace trov::race
