#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/program/behaviour.h"

namespace trov {
struct CoreImage;
}

namespace trov::sim::exact {

struct TableSite;
struct RuleSite;

/// What the simulation takes from one disc's program: its parameter tables, and which release's
/// variant of each rule its code has.
///
/// A plain value. It is loaded once per disc and then shared read-only between threads; a race
/// that needs other rules or values adjusts a copy of its own.
struct ProgramData {
    /// Tables up to `effect_params` are in every program; the others only in the Vexlin edition's.
    enum class Table : std::uint8_t {
        static_physics,
        tyre_effect_block,
        controller_settings,
        surface_classes,
        soft_materials,
        ai_driver_sets,
        ai_line_fallback,
        ai_initial_lines,
        ai_line_order,
        gear_kinds,
        spec_lock_curve,
        spec_tyre_curve_b,
        spec_surface_classes,
        diff_type_letters,
        hud_messages,
        machine_sectors,
        stick_curve,
        effect_kinds,
        effect_scales,
        effect_params,
        special_labels,
        awd3_settings,
        special1_moods,
        stepless_settings,
        stop_zone_switches,
        kind7_ride,
        flying_start_grid,
        layout7_settings,
        pod_messages,
    };
    static constexpr std::size_t kTableCount = 29;
    static constexpr std::size_t kCommonTableCount = 20;

    /// One value for each table, indexed by the table or by its number.
    template <typename T>
    struct PerTable : std::array<T, kTableCount> {
        using std::array<T, kTableCount>::operator[];
        T& operator[](Table table) { return (*this)[static_cast<std::size_t>(table)]; }
        const T& operator[](Table table) const { return (*this)[static_cast<std::size_t>(table)]; }
    };

    struct Range {
        std::uint32_t address = 0;        ///< in the disc's program; 0 when not located
        std::vector<std::uint8_t> bytes;  ///< empty when the program has no such table
    };

    enum class Located : std::uint32_t {
        no = 0,
        by_site = 1,  ///< through code that addresses it
        derived = 2,  ///< from a neighbouring table, or by its content
    };

    /// The window of code through which a table was located.
    struct SiteMatch {
        std::uint32_t match = 0;
        std::uint32_t words = 0;
        std::uint32_t lui_index = 0;
        std::uint32_t use_index = 0;
    };

    Program program = Program::ntsc_u;
    bool known = false;   ///< one release's program, with every rule and table recognised
    Behaviour behaviour;  ///< what the simulation follows; see `set_behaviour`
    Behaviour disc_behaviour;
    Behaviour found_rules;
    PerTable<Range> tables{};
    PerTable<Located> located{};
    PerTable<Program> reference{};  ///< whose built-in values it was compared with or replaced by
    PerTable<bool> equal{};
    PerTable<bool> changed_on_disc{};
    PerTable<SiteMatch> sites{};
    std::array<bool, kRuleCount> rule_found{};
    std::array<std::uint32_t, kRuleCount> rule_address{};
    std::vector<std::string> notes;

    /// Searches a flat program image. Never fails: whatever is not found is replaced by built-in
    /// values, noted and logged, so an empty image gives the built-in tables.
    static ProgramData load(std::span<const std::uint8_t> image, std::uint32_t base,
                            std::uint32_t entry);
    static ProgramData load(const CoreImage& image);
    /// The same with other site rows than the built-in ones.
    static ProgramData load(std::span<const std::uint8_t> image, std::uint32_t base,
                            std::uint32_t entry, std::span<const TableSite> table_sites,
                            std::span<const RuleSite> rule_sites);

    /// Data without a disc. Its tables are all zeros, so it cannot race.
    static ProgramData synthetic(Program program);

    /// A copy with the built-in values in place of every table that was changed on the disc.
    ProgramData zv3_tables() const;
    bool changed() const;

    /// Only NTSC-U's rules or the disc's own can be followed, and 50 steps only at 50 Hz.
    bool can_behave(const Behaviour& wanted) const;
    /// Throws std::invalid_argument unless `can_behave`.
    void set_behaviour(const Behaviour& wanted);

    bool has(Table table) const { return !tables[table].bytes.empty(); }

    /// These throw std::out_of_range for a table that is missing or too short.
    std::span<const std::uint8_t> at(Table table, std::uint32_t offset, std::uint32_t length) const;
    std::uint8_t b(Table table, std::uint32_t offset) const;
    std::uint16_t h(Table table, std::uint32_t offset) const;
    std::uint32_t w(Table table, std::uint32_t offset) const;
    std::uint32_t address(Table table, std::uint32_t offset) const;
    void poke(Table table, std::uint32_t offset, std::uint8_t value);

    /// Tells program data apart: covers the release, the rules found and every table's bytes.
    std::uint64_t fingerprint() const;

    /// What messages call the table; "?" for an unknown value.
    static const char* what(Table table);
};

}  // namespace trov::sim::exact
