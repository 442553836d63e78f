/*
 * Turns the text of a mod car file into a ModCarDef. Each section's entries go to the method for
 * that section, which fills the one shared definition; the checks that need several keys together
 * run only after the last section. Faults that end the parse travel as ModCarFault up to
 * parse_mod_car, while unknown keys and malformed plain numbers only add a warning and reading
 * goes on.
 */
#include "data/mod_files/mod_car_def.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text/strings.h"
#include "data/mod_files/mod_car_number.h"
#include "data/mod_files/mod_car_reader.h"
#include "data/mod_files/mod_text.h"

namespace trov::data {
namespace {

constexpr float kHighestRpm = 25500;

// Clamping comes before the cast because converting a double outside the range of Int is
// undefined. For a u8, 254.6 gives 255, 300 gives 255 and -3 gives 0.
template <typename Int>
Int rounded_clamped(double value) {
    const double rounded = std::round(value);
    const double highest = static_cast<double>(std::numeric_limits<Int>::max());
    return static_cast<Int>(std::clamp(rounded, 0.0, highest));
}

}  // namespace

// The reader writes straight into the caller's warnings, which is why those gathered before a
// fault survive it. The half-filled definition is dropped with the reader, and `error` is left
// alone on success.
std::optional<ModCarDef> parse_mod_car(std::string_view text, std::string* error,
                                       std::vector<std::string>* warnings) {
    ModCarReader reader(warnings);
    try {
        reader.read(IniDocument::parse(text));
    } catch (const ModCarFault& fault) {
        if (error) {
            *error = fault.text;
        }
        return std::nullopt;
    }
    return reader.take();
}

void ModCarReader::read(const IniDocument& document) {
    for (const IniDocument::Section& section : document.sections) {
        read_section(section);
    }
    check();
}

void ModCarReader::read_section(const IniDocument::Section& section) {
    section_ = section.name;
    // Section and key names match in any case, but section_ and key_ keep the written form for
    // messages and paint names.
    const std::string lower = to_lower(section.name);
    std::optional<TableId> table;
    if (lower.starts_with("raw.")) {
        table = raw_table(std::string_view(lower).substr(4));
        // An unknown raw table is fatal even when its section has no entries, since this runs
        // before they are read.
        if (!table) {
            throw ModCarFault{"[" + section_ + "]: unknown table"};
        }
    }
    for (const auto& [written_key, raw_value] : section.entries) {
        key_ = written_key;
        const std::string key = to_lower(written_key);
        const std::string value(without_remark(raw_value));
        if (table) {
            add_poke(*table, key, value);
        } else if (!read_key(lower, key, value)) {
            warn("[" + section_ + "] unknown key '" + key_ + "'");
        }
    }
}

// False means that nobody took the key, and read_section then warns. A key that was recognised but
// had a bad number still returns true, so it is not reported twice.
bool ModCarReader::read_key(std::string_view section, const std::string& key,
                            const std::string& value) {
    if (section == "car") {
        return car_key(key, value);
    }
    if (section == "body") {
        return body_key(key, value);
    }
    if (section == "powertrain") {
        return powertrain_key(key, value);
    }
    if (section == "drivetrain") {
        return drivetrain_key(key, value);
    }
    if (section == "tires") {
        return tires_key(key, value);
    }
    if (section == "model") {
        return model_key(key, value);
    }
    if (section == "lamps") {
        return lamps_key(key, value);
    }
    if (section == "paints") {
        // Each key here is the name of a paint, so none can be unknown.
        add_paint(value);
        return true;
    }
    if (section == "dealer") {
        return dealer_key(key, value);
    }
    if (section == "arcade") {
        return arcade_key(key, value);
    }
    if (section == "sound") {
        return sound_key(key, value);
    }
    // Entries of [reference] are accepted and dropped without a warning; those of any other
    // section not listed above are reported as unknown keys.
    return section == "reference";
}

void ModCarReader::check() const {
    if (!is_mod_label(def_.label)) {
        throw ModCarFault{"[car] label must be 1-40 characters of a-z, 0-9 and _"};
    }
    if (def_.name.empty()) {
        throw ModCarFault{"[car] name is required"};
    }
    // Something has to supply what the file leaves out: either a donor car or a records file.
    if (def_.donor.empty() && def_.records.empty()) {
        throw ModCarFault{
            "[car] donor is required (a car on the disc to borrow unlisted parts from)"};
    }
    if (def_.electric) {
        check_electric();
    }
    // Applies to engines as well as electric cars, and only when the file gives max_rpm.
    if (def_.max_rpm && *def_.max_rpm > kHighestRpm) {
        throw ModCarFault{"[powertrain] max_rpm: at most 25500"};
    }
}

void ModCarReader::check_electric() const {
    if (!def_.curve.empty() && !def_.max_rpm) {
        throw ModCarFault{"[powertrain] electric: max_rpm is required"};
    }
    // Without a curve, these three values stand in for it, so all must be present. With a curve,
    // max_rpm alone is enough.
    if (def_.curve.empty() && !(def_.torque_nm && def_.power_kw && def_.max_rpm)) {
        throw ModCarFault{
            "[powertrain] electric: give torque_nm, power_kw and max_rpm (or a curve and "
            "max_rpm)"};
    }
    // An empty list passes, so the ratio may come from final_drive instead.
    if (def_.gears.size() > 1) {
        throw ModCarFault{
            "[drivetrain] electric: one reduction ratio (gears = <ratio> or final_drive)"};
    }
    for (const std::optional<float>& regen : {def_.regen_g, def_.regen_kw, def_.regen_torque_nm}) {
        if (regen && *regen < 0) {
            throw ModCarFault{"[powertrain] regen_g, regen_kw and regen_torque_nm: 0 or more"};
        }
    }
}

// Adds a warning and returns nothing on bad text, so the setters below leave their field as it
// was: unset, or holding an earlier good value.
std::optional<double> ModCarReader::read_number(const std::string& key, const std::string& value) {
    const std::optional<double> number = mod_number(value);
    if (!number) {
        warn("[" + section_ + "] " + key + ": not a number: " + value);
    }
    return number;
}

void ModCarReader::set_float(std::optional<float>& field, const std::string& key,
                             const std::string& value) {
    if (const std::optional<double> number = read_number(key, value)) {
        field = static_cast<float>(*number);
    }
}

void ModCarReader::set_scaled(std::optional<float>& field, const std::string& key,
                              const std::string& value, double scale) {
    // The factor is applied in double, and the result is narrowed to float once.
    if (const std::optional<double> number = read_number(key, value)) {
        field = static_cast<float>(*number * scale);
    }
}

void ModCarReader::set_u16(std::optional<std::uint16_t>& field, const std::string& key,
                           const std::string& value) {
    if (const std::optional<double> number = read_number(key, value)) {
        field = rounded_clamped<std::uint16_t>(*number);
    }
}

void ModCarReader::set_u8(std::optional<std::uint8_t>& field, const std::string& key,
                          const std::string& value) {
    if (const std::optional<double> number = read_number(key, value)) {
        field = rounded_clamped<std::uint8_t>(*number);
    }
}

void ModCarReader::warn(std::string text) {
    if (warnings_) {
        warnings_->push_back(std::move(text));
    }
}

}  // namespace trov::data
