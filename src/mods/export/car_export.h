#pragma once

// Copying a disc car, with every record, model and sound of its disc that it needs, into a mod
// that the player's other discs load. Runs on the calling thread; nothing is shared between calls.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/read_fn.h"

namespace trov {
struct DiscInfo;
}  // namespace trov

namespace trov::data {

class CarDatabase;

struct ExportOptions {
    /// Whether a car that its disc sells no tuning parts for gets those of the most alike car.
    enum class Shop : std::uint8_t { Auto = 0, Fill = 1, Keep = 2 };
    Shop shop = Shop::Auto;
};

struct CarExport {
    std::string id;                  ///< The exported car's label and the stem of its files.
    std::vector<std::string> files;  ///< Every file written, relative to the mod folder.
    std::vector<std::string> notes;  ///< What does not carry over.
    std::string shop_donor;          ///< The car whose tuning parts it was given; empty for none.
    int shop_parts = 0;
};

/// The disc key lower-cased, with only its letters and digits; "disc" when none are left.
std::string export_suffix(std::string_view disc_key);
/// The mod that a disc's exported cars go to: "cars_" and the suffix.
std::string export_mod_id(std::string_view disc_key);

/// What names a disc in the files that its exports write: its title, else its serial, else its key.
std::string export_source(const DiscInfo& disc);

/// Exports one disc car into `mod_dir`. `read` gives the disc's files; `source` names the disc in
/// the written files. The car's files join the folder together, or none of them do: nothing, with
/// the reason in `error`, on failure.
std::optional<CarExport> export_car(const CarDatabase& database, const ReadFn& read,
                                    const std::string& label, const std::string& mod_dir,
                                    std::string_view disc_key, const std::string& source,
                                    std::string* error, ExportOptions options = {});

}  // namespace trov::data
