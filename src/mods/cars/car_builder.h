#pragma once

// The steps of building a mod car on its donor. One builder builds one car in one database.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/database/car_database.h"
#include "data/mod_files/mod_car_def.h"
#include "text/jis_table.h"

namespace trov::data {

/// A record being made, whose reads past its end give 0 and whose writes past it are dropped.
struct MadeRecord {
    TableId table;
    Bytes bytes;

    RawRecord read() const { return RawRecord(bytes); }
    std::uint8_t u8(std::size_t at) const { return read().u8(at); }
    std::uint16_t u16(std::size_t at) const { return read().u16(at); }
    float f32(std::size_t at) const;

    /// False, writing nothing, when the field does not fit.
    template <typename T>
    bool put(std::size_t at, std::type_identity_t<T> value) {
        if (at + sizeof(T) > bytes.size()) {
            return false;
        }
        store_le<T>(bytes, at, value);
        return true;
    }
};

/// Thrown inside the builder for a check that fails; `add_mod_car` turns it into its answer.
struct BuildFault {
    std::string text;
};

/// Applies the definition's raw changes to the car's own records; `own_record` gives the record of
/// a table's first slot that the car has of its own, or null.
void apply_pokes(const ModCarDef& def, const std::function<MadeRecord*(TableId)>& own_record);

/// The fields of a mod car that come straight from its file.
void fill_dealer_fields(const ModCarDef& def, const text::JisTable* jis, ModCar& car);

/// The names, label and maker of a mod car's record, and its plain fields that every mod car
/// sets alike; the texts go into the database's pools.
void put_car_texts(CarDatabase& db, const ModCarDef& def, const text::JisTable* jis,
                   const std::string& maker, std::uint16_t maker_code, MadeRecord& car);

/// The car records file's car, added under its own ids. Throws BuildFault or FormatError.
void add_exported_car(CarDatabase& db, const ModCarDef& def, const text::JisTable* jis);

class CarBuilder {
public:
    CarBuilder(CarDatabase& db, const ModCarDef& def, const text::JisTable* jis);

    /// Throws BuildFault or FormatError.
    void build();

private:
    // Records of the donor under the new car's ids.
    void clone_donor_parts();
    void fill_slots();
    void clone(TableId table, std::uint64_t id, ByteSpan bytes, const std::string& label);
    MadeRecord* slot_clone(TableId table);
    void require_stock_records();
    // The body, its suspension, tyres and brakes.
    void change_body();
    void change_suspension();
    void change_tires();
    void change_grip();
    void change_brakes();
    // The engine or motor and what drives the wheels.
    void choose_curve();
    void write_curve();
    void change_engine_limits();
    void write_engine_texts();
    void change_drivetrain();
    void change_gearbox();
    void apply_pokes();
    // The car's own records and entry.
    Bytes car_record();
    std::optional<Bytes> arcade_record() const;
    void store(Bytes car, std::optional<Bytes> arcade);
    ModCar mod_car();
    void fill_electric(ModCar& car) const;

    std::uint16_t unistring(std::string_view text);
    std::uint16_t plain_string(std::string_view text);
    std::string game(std::string_view text) const;

    CarDatabase& db_;
    const ModCarDef& def_;
    const text::JisTable* jis_;
    const Car* donor_ = nullptr;
    std::uint64_t car_id_ = 0;
    std::vector<MadeRecord> clones_;
    std::map<std::uint64_t, std::size_t> clone_of_;  ///< Donor record id to its clone.
    PartIds slots_{};

    // Body figures, stock and new.
    std::uint16_t stock_weight_ = 0;
    std::uint16_t weight_ = 0;
    std::uint8_t stock_front_ = 0;
    std::uint8_t front_ = 0;
    std::uint16_t stock_length_ = 0, length_ = 0;
    std::uint16_t stock_width_ = 0, width_ = 0;
    std::uint16_t stock_height_ = 0, height_ = 0;
    std::uint16_t stock_wheelbase_ = 0, wheelbase_ = 0;

    // The engine's curve and what came of it.
    std::vector<std::pair<float, float>> curve_;
    float peak_kw_ = 0;
    float peak_torque_nm_ = 0;
    float power_kw_ = 0;  ///< The car's power, for its class.
    std::uint8_t drive_ = 0;
    float effective_final_ = 0;
};

}  // namespace trov::data
