// The paints a car can be chosen in: the career's colours, a mod car's own paints or the disc's
// colour table, then the custom paints that go with them.

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/app.h"
#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "game/paints/car_colors.h"
#include "game/paints/paint_registry.h"
#include "menu/career/zv_mode_session.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/picker_text.h"
#include "screens/pickers/same_disc.h"

namespace trov {
namespace {

constexpr std::uint32_t kGrey = 0x808080;

/// The disc's colour table, read from the disc that is open when it is first needed and again
/// once another disc is open.
struct DiscColors {
    std::weak_ptr<const Vfs> source;
    race::CarColors table;
    bool read = false;
    bool usable = false;
};

const race::CarColors* disc_colors(const std::shared_ptr<Vfs>& vfs) {
    static DiscColors shared;
    if (!shared.read || !same_disc(shared.source, vfs)) {
        shared.source = vfs;
        shared.table = {};
        shared.usable = shared.table.load(*vfs);
        shared.read = true;
    }
    return shared.usable ? &shared.table : nullptr;
}

PaintInfo career_paint(const game::ZvData& data, std::uint32_t id) {
    std::string name = printable_ascii(data.color_name_latin(id));
    if (name.starts_with("-")) {
        name.clear();
    }
    return {data.color_rgb(id), std::move(name)};
}

std::vector<PaintInfo> career_paints(const game::ZvData& data, const PickerCar& car) {
    std::vector<PaintInfo> list;
    if (car.garage_index >= 0) {
        if (const int id = data.color_id(car.id, car.paint); id != -1) {
            list.push_back(career_paint(data, static_cast<std::uint32_t>(id)));
        }
        return list;
    }
    const int count = data.color_count(car.id);
    for (int i = 0; i < count; ++i) {
        list.push_back(career_paint(data, static_cast<std::uint32_t>(data.color_id(car.id, i))));
    }
    return list;
}

std::uint32_t channel(float value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

PaintInfo mod_paint(const data::ModCar::Paint& paint) {
    return {channel(paint.color[0]) | channel(paint.color[1]) << 8 | channel(paint.color[2]) << 16,
            {}};
}

/// None unless the car is a mod car with paints of its own; a garage car then keeps to them, even
/// when its colour number is past their end.
std::optional<std::vector<PaintInfo>> mod_car_paints(const data::CarDatabase* database,
                                                     const PickerCar& car) {
    const data::ModCar* mod = database ? database->mod_car(car.id) : nullptr;
    if (!mod || mod->paints.empty()) {
        return std::nullopt;
    }
    std::vector<PaintInfo> list;
    for (std::size_t i = 0; i < mod->paints.size(); ++i) {
        if (car.garage_index < 0 || static_cast<int>(i) == car.paint) {
            list.push_back(mod_paint(mod->paints[i]));
        }
    }
    return list;
}

/// The key under which the colour table and the custom paints file the car's paints.
std::string car_paint_key(const data::CarDatabase* database, const PickerCar& car) {
    return database ? race::paint_key(*database, car.id, car.model) : car.model;
}

std::vector<PaintInfo> table_paints(const App& app, const data::CarDatabase* database,
                                    const PickerCar& car) {
    if (!app.vfs) {
        return {};
    }
    const race::CarColors* table = disc_colors(app.vfs);
    const std::vector<std::uint32_t>* ids =
        table ? table->ids(car_paint_key(database, car)) : nullptr;
    if (!ids) {
        return {};
    }
    std::vector<PaintInfo> list;
    for (std::size_t i = 0; i < ids->size(); ++i) {
        if (car.garage_index < 0 || static_cast<int>(i) == car.paint) {
            list.push_back({table->rgb((*ids)[i]), {}});
        }
    }
    return list;
}

void add_custom_paints(const data::CarDatabase* database, const PickerCar& car,
                       std::vector<PaintInfo>& list) {
    const std::string key = car_paint_key(database, car);
    const std::shared_ptr<const race::CustomPaints> custom = race::custom_paints();
    if (custom->disc_count(key) != list.size()) {
        return;
    }
    for (const race::CustomPaint& paint : custom->of(key)) {
        if (!paint.file.empty()) {
            list.push_back({paint.color, paint.name});
        }
    }
}

}  // namespace

std::vector<PaintInfo> CarPicker::paints(App& app, const PickerCar& car) const {
    const game::ZvModeSession* session = game::zv_mode_session();
    std::vector<PaintInfo> list;
    if (session && session->mode.data) {
        list = career_paints(*session->mode.data, car);
    } else if (std::optional<std::vector<PaintInfo>> own = mod_car_paints(db_, car)) {
        list = std::move(*own);
    } else {
        list = table_paints(app, db_, car);
    }
    if (list.empty()) {
        list.push_back({kGrey, {}});
    }
    if (car.garage_index < 0) {
        add_custom_paints(db_, car, list);
    }
    return list;
}

}  // namespace trov
