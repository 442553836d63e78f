#pragma once

// The reader behind `parse_mod_car`, one file for each group of sections it reads. Nothing
// outside these files uses it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/documents/ini.h"
#include "data/mod_files/mod_car_def.h"

namespace trov::data {

/// Thrown inside the reader to end it at a fatal fault; `parse_mod_car` turns it into its error.
struct ModCarFault {
    std::string text;
};

/// Reads one file's sections into a definition, warning of what it skips.
class ModCarReader {
public:
    explicit ModCarReader(std::vector<std::string>* warnings) : warnings_(warnings) {}

    void read(const IniDocument& document);
    ModCarDef take() { return std::move(def_); }

private:
    // mod_car_def.cpp: the sections in turn, the checks of the whole car, and the values.

    void read_section(const IniDocument::Section& section);
    bool read_key(std::string_view section, const std::string& key, const std::string& value);
    void check() const;
    void check_electric() const;
    std::optional<double> read_number(const std::string& key, const std::string& value);
    void set_float(std::optional<float>& field, const std::string& key, const std::string& value);
    void set_scaled(std::optional<float>& field, const std::string& key, const std::string& value,
                    double scale);
    void set_u16(std::optional<std::uint16_t>& field, const std::string& key,
                 const std::string& value);
    void set_u8(std::optional<std::uint8_t>& field, const std::string& key,
                const std::string& value);
    void warn(std::string text);

    // mod_car_sale.cpp: [car], [dealer] and [arcade], what the car is and how it is offered.

    bool car_key(const std::string& key, const std::string& value);
    std::string& text_field(std::string_view key);
    bool dealer_key(const std::string& key, const std::string& value);
    bool arcade_key(const std::string& key, const std::string& value);

    // mod_car_mechanics.cpp: [body], [powertrain], [drivetrain] and [tires].

    bool body_key(const std::string& key, const std::string& value);
    bool powertrain_key(const std::string& key, const std::string& value);
    void add_curve(std::string_view value);
    bool drivetrain_key(const std::string& key, const std::string& value);
    static std::uint8_t drive_code(std::string_view drive);
    bool tires_key(const std::string& key, const std::string& value);

    // mod_car_looks.cpp: [model], [lamps], [paints] and [sound].

    bool model_key(const std::string& key, const std::string& value);
    bool lamps_key(const std::string& key, const std::string& value);
    void add_paint(const std::string& value);
    bool sound_key(const std::string& key, const std::string& value);

    // mod_car_pokes.cpp: the [raw.<table>] sections.

    void add_poke(TableId table, const std::string& key, const std::string& value);

    ModCarDef def_;
    std::vector<std::string>* warnings_;
    std::string section_;  ///< The section being read, as written.
    std::string key_;      ///< The key being read, as written.
};

/// The table that a [raw.<name>] section pokes: by its short name or its table name.
std::optional<TableId> raw_table(std::string_view name);

}  // namespace trov::data
