/*
 * Groups the game's shop items into tuning categories and turns item keys into readable labels. A
 * key is read as a category code, an underscore and a stage, so grouping and labelling both cut it
 * at the first underscore. The category list is built on the first call and reused afterwards. It
 * holds pointers to the shop items, so these have to stay in place for as long as the list is
 * used.
 */
#include <cctype>
#include <map>

#include "screens/event_creator/pages/car_entries.h"

namespace trov::event_creator {
namespace {

const std::map<std::string, std::string>& category_names() {
    static const std::map<std::string, std::string> names = {
        {"bkt", "Brakes"},           {"bbl", "Brake balance"},
        {"sus", "Suspension"},       {"muf", "Exhaust"},
        {"nat", "NA tuning"},        {"ptp", "Port polishing"},
        {"egb", "Engine balancing"}, {"dsp", "Displacement"},
        {"cpu", "Racing chip"},      {"clt", "Clutch"},
        {"fly", "Flywheel"},         {"prp", "Driveshaft"},
        {"tms", "Transmission"},     {"lsd", "Limited slip"},
        {"ayc", "Yaw control"},      {"vcd", "Torque split"},
        {"wtr", "Weight reduction"}, {"tbk", "Turbo"},
        {"icl", "Intercooler"},      {"tir", "Tires"},
        {"tcs", "Traction control"}, {"sms", "Stability control"},
    };
    return names;
}

const std::map<std::string, std::string>& stage_names() {
    static const std::map<std::string, std::string> names = {
        {"on", "Fitted"},
        {"semi_racing", "Semi-racing"},
        {"racing_big", "Racing"},
        {"cr_mo", "Cr-Mo"},
        {"light_cr_mo", "Light Cr-Mo"},
        {"super_close", "Super close"},
        {"variable", "Full custom"},
        {"super_hard", "Super hard"},
        {"medium_hard", "Medium hard"},
        {"medium_soft", "Medium soft"},
        {"super_soft", "Super soft"},
        {"control", "Control"},
    };
    return names;
}

// Without an underscore find() gives npos and substr() returns the whole key, so "lsd_15" gives
// "lsd" and "tcs" gives "tcs".
std::string code_of(const std::string& key) {
    return key.substr(0, key.find('_'));
}

}  // namespace

const std::vector<TuneCategory>& tune_categories() {
    static const std::vector<TuneCategory> categories = [] {
        std::vector<TuneCategory> list;
        for (const game::ShopItem& item : game::shop_items()) {
            const std::string code = code_of(item.name);
            // Neighbouring items of one category skip the search. The search below catches a code
            // that comes back later, so bkt, sus, bkt gives two categories, in order of first
            // appearance.
            if (list.empty() || list.back().code != code) {
                bool known = false;
                for (TuneCategory& each : list) {
                    known = known || each.code == code;
                }
                if (!known) {
                    const auto name = category_names().find(code);
                    list.push_back(
                        {code, name == category_names().end() ? code : name->second, {}});
                }
            }
            for (TuneCategory& each : list) {
                if (each.code == code) {
                    each.items.push_back(&item);
                }
            }
        }
        return list;
    }();
    return categories;
}

std::string stage_name(const std::string& key) {
    const std::size_t cut = key.find('_');
    const std::string code = key.substr(0, cut);
    std::string stage = cut == std::string::npos ? key : key.substr(cut + 1);
    // The lsd cases come before the digit test, which would turn "lsd_1" into "Stage 1" instead of
    // "1-way".
    if (code == "lsd" && (stage == "1" || stage == "2")) {
        return stage + "-way";
    }
    if (code == "lsd" && stage == "15") {
        return "1.5-way";
    }
    // isdigit() and toupper() are undefined for negative values, hence the casts to unsigned char
    // here and below.
    if (!stage.empty() && std::isdigit(static_cast<unsigned char>(stage.front()))) {
        return "Stage " + stage;
    }
    if (const auto name = stage_names().find(stage); name != stage_names().end()) {
        return name->second;
    }
    // A stage outside the table is tidied up instead: "extra_hard" becomes "Extra hard", and a
    // bare key such as "tcs" becomes "Tcs".
    for (char& c : stage) {
        c = c == '_' ? ' ' : c;
    }
    if (!stage.empty()) {
        stage.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(stage.front())));
    }
    return stage;
}

}  // namespace trov::event_creator
