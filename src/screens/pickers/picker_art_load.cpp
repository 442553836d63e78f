/*
 * Fills a PickerArt's Art from the disc's menu sets, mod courses and course previews.
 * PickerArt::load picks the language and runs an ArtLoader once; the loader opens each set when it
 * is first needed, walks the elements of the chosen pages and hands those with a picture to a rule
 * that files them by name. Dealer pages are read separately, because their logos are tied to
 * makers through links. The scene pointers and Refs lean on the sets kept in the Art, so these
 * must live as long as it does. Missing sets or pages leave their maps empty, and the rest still
 * loads.
 */
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "core/log/log.h"
#include "data/database/car_database.h"
#include "disc/release/language.h"
#include "disc/release/region.h"
#include "disc/vfs.h"
#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"
#include "menu/flow/menu_set.h"
#include "menu/mods/plan/mod_menu_plan.h"
#include "screens/pickers/maker_key.h"
#include "screens/pickers/picker_art.h"

namespace trov {
namespace {

using Art = PickerArt::Art;
using Ref = PickerArt::Ref;
using Rule = std::function<void(const menu::Element&, const Ref&)>;
using menu::flow::MenuSet;

// One more than the five characters of "_mini" and "_logo", so at least one character is left:
// "a_mini" gives "a", while "_mini" alone is no tagged name.
constexpr std::size_t kShortestTagged = 6;

/// The name without `suffix` when it is long enough to have one.
std::optional<std::string> untagged(const std::string& name, std::string_view suffix) {
    if (name.size() < kShortestTagged || !name.ends_with(suffix)) {
        return std::nullopt;
    }
    return name.substr(0, name.size() - suffix.size());
}

// Shop elements are told apart by size alone: 299 to 301 wide and 99 to 101 high.
bool shop_logo_sized(const menu::Element& element) {
    return std::abs(element.w - 300) <= 1 && std::abs(element.h - 100) <= 1;
}

/// Reads the pages of the menu sets into an `Art`, in one pass.
class ArtLoader {
public:
    ArtLoader(Art& art, const Vfs& vfs, std::string language)
        : art_(art), reader_(menu::flow::vfs_reader(vfs)), language_(std::move(language)) {}

    void run(const Vfs& vfs);

private:
    const MenuSet* set(const std::string& name);
    void visit(const std::string& set_name, const std::string& page, const Rule& rule);
    void visit_layers(const menu::Page& layout, int scene, std::size_t pictures,
                      const Rule& rule) const;
    void car_page(const menu::Element& element, const Ref& ref);
    void course_page(const menu::Element& element, const Ref& ref);
    void class_page(const menu::Element& element, const Ref& ref);
    void shop_page(const menu::Element& element, const Ref& ref);
    void add_mod_course_pictures();
    void resolve_course_maps();
    void read_dealer_pages();
    void read_region(const MenuSet& set, const menu::MblItem& region);
    int add_scene(const menu::MenuScene* scene);

    Art& art_;
    ReadFn reader_;
    std::string language_;
    // Course page pictures without a known suffix, held back until the course names are known.
    PickerArt::RefMap other_course_pictures_;
};

void ArtLoader::run(const Vfs& vfs) {
    using namespace std::placeholders;
    visit("arcade", menu::page::kSelectCar, std::bind(&ArtLoader::car_page, this, _1, _2));
    visit("arcade", menu::page::kSelectCourse, std::bind(&ArtLoader::course_page, this, _1, _2));
    // Both this and the course page have to come before resolve_course_maps, which accepts a
    // picture as a map only if its name is already a known course.
    add_mod_course_pictures();
    resolve_course_maps();
    visit("arcade", menu::page::kSelectClass, std::bind(&ArtLoader::class_page, this, _1, _2));
    // The empty rule takes no pictures: the visit opens the set, registers the scene and logs a
    // missing page, which read_dealer_pages passes over silently.
    visit("zv_mode", menu::page::kDealerCountries, {});
    read_dealer_pages();
    visit("zv_mode", menu::page::kTuneShop, std::bind(&ArtLoader::shop_page, this, _1, _2));
    art_.previews_loaded = art_.previews.load(vfs);
}

// Opens a set once and reuses it. The returned pointer stays good while more sets are added, since
// the list holds unique_ptrs and only those move.
const MenuSet* ArtLoader::set(const std::string& name) {
    for (const auto& open : art_.sets) {
        if (open->set() == name) {
            return open.get();
        }
    }
    try {
        art_.sets.push_back(std::make_unique<MenuSet>(reader_, name, language_));
        return art_.sets.back().get();
    } catch (const std::exception& failure) {
        log_message(LogLevel::warning, "online pickers: menu set %s: %s", name.c_str(),
                    failure.what());
        return nullptr;
    }
}

// The position in the list is the scene number that Refs and the texture cache use, so scenes are
// only appended, never removed or reordered.
int ArtLoader::add_scene(const menu::MenuScene* scene) {
    art_.scenes.push_back(scene);
    return static_cast<int>(art_.scenes.size()) - 1;
}

void ArtLoader::visit(const std::string& set_name, const std::string& page, const Rule& rule) {
    const MenuSet* open = set(set_name);
    if (!open) {
        return;
    }
    const MenuSet::PageRef found = open->page(page);
    // The layout is only asked for once the scene and page number have proved valid.
    if (!found.scene || found.page < 0) {
        log_message(LogLevel::warning, "online pickers: no menu page %s", page.c_str());
        return;
    }
    const int scene = add_scene(found.scene);
    if (rule) {
        visit_layers(*found.layout(), scene, found.scene->images.size(), rule);
    }
}

void ArtLoader::visit_layers(const menu::Page& layout, int scene, std::size_t pictures,
                             const Rule& rule) const {
    for (const menu::Layer& layer : layout.layers) {
        for (const menu::Element& element : layer.elements) {
            if (const std::optional<Ref> ref = picker_ref(element, scene, pictures)) {
                rule(element, *ref);
            }
        }
    }
}

void ArtLoader::car_page(const menu::Element& element, const Ref& ref) {
    if (const auto icon = untagged(element.name, "_mini")) {
        // A name that occurs twice keeps its last picture.
        art_.car_icons[*icon] = ref;
    } else if (element.name == "car") {
        art_.reflection = ref;
    }
}

void ArtLoader::course_page(const menu::Element& element, const Ref& ref) {
    if (const auto icon = untagged(element.name, "_mini")) {
        art_.course_icons[*icon] = ref;
    } else if (const auto logo = untagged(element.name, "_logo")) {
        art_.course_logos[*logo] = ref;
    } else {
        other_course_pictures_[element.name] = ref;
    }
}

void ArtLoader::class_page(const menu::Element& element, const Ref& ref) {
    if (const auto logo = untagged(element.name, "_logo")) {
        art_.class_logos[*logo] = ref;
    }
}

void ArtLoader::shop_page(const menu::Element& element, const Ref& ref) {
    if (shop_logo_sized(element)) {
        // Here the first picture of a name stays, unlike in the other rules.
        art_.shop_logos.try_emplace(maker_key(element.name), ref);
    }
}

void ArtLoader::add_mod_course_pictures() {
    const data::CarDatabase* with_mods = game::mod_menu::database(reader_);
    if (!with_mods) {
        return;
    }
    for (const data::ModCourse& course : with_mods->mod_courses) {
        // An empty picture path is stored as well: the entry still marks the id as a course for
        // resolve_course_maps, and the still then comes from the previews.
        art_.course_pictures[course.id] = course.picture;
    }
}

void ArtLoader::resolve_course_maps() {
    for (const auto& [name, ref] : other_course_pictures_) {
        // If "abc_mini" gave the icon "abc", an element named plainly "abc" is that course's map.
        // The names must match exactly; pictures that match no course are dropped.
        if (art_.course_icons.contains(name) || art_.course_pictures.contains(name)) {
            art_.course_maps[name] = ref;
        }
    }
}

void ArtLoader::read_dealer_pages() {
    const MenuSet* dealer = set("zv_mode");
    if (!dealer) {
        return;
    }
    const MenuSet::PageRef top = dealer->page(menu::page::kDealerCountries);
    if (!top.mbl) {
        return;
    }
    for (const menu::MblItem& region : top.mbl->items) {
        read_region(*dealer, region);
    }
}

void ArtLoader::read_region(const MenuSet& set, const menu::MblItem& region) {
    const MenuSet::PageRef page = set.page(region.link);
    // A region that is skipped here takes no number, so region numbers count the pages read, not
    // the items of the countries page.
    if (!page.mbl || !page.scene || page.page < 0) {
        return;
    }
    const int scene = add_scene(page.scene);
    const std::size_t pictures = page.scene->images.size();
    const menu::Page& layout = *page.layout();
    Ref flag;
    for (const menu::Layer& layer : layout.layers) {
        for (const menu::Element& element : layer.elements) {
            if (element.name == "flag") {
                // A flag element without a usable picture leaves an earlier one in place.
                flag = picker_ref(element, scene, pictures).value_or(flag);
            }
        }
    }
    const int index = static_cast<int>(art_.flags.size());
    // Added even when no flag was found, so that the index stays right for this region's makers;
    // the default Ref then draws nothing.
    art_.flags.push_back(flag);
    for (const menu::MblItem& maker : page.mbl->items) {
        // A maker's link is the region's link, one separator character and the maker's name. With
        // a region link of 5 characters, a link of 9 leaves the last 3 as the name; one of 6 or
        // fewer has no name and is skipped, which also keeps substr in range.
        if (maker.link.size() <= region.link.size() + 1) {
            continue;
        }
        const std::string key = maker_key(maker.link.substr(region.link.size() + 1));
        for (const menu::Layer& layer : layout.layers) {
            // The layer that the menu item focuses holds that maker's logo, which is how a logo
            // gets its maker.
            if (layer.name != maker.focus_layer) {
                continue;
            }
            for (const menu::Element& element : layer.elements) {
                const std::optional<Ref> ref = picker_ref(element, scene, pictures);
                if (ref && element.name.starts_with("logo")) {
                    art_.maker_logos[key] = *ref;
                    // Set together with the logo, so a maker without a logo here gets no region,
                    // and one listed in two regions has both from the later.
                    art_.maker_regions[key] = index;
                }
            }
        }
    }
}

/// The menus' language: the player's, when the disc has arcade menus in it, else the region's.
std::string menu_language(const Vfs& vfs, const std::string& wanted) {
    if (vfs.exists("menu/" + wanted + "/arcade1.pmb")) {
        return wanted;
    }
    return text::language_code(vfs.region().default_language());
}

}  // namespace

void PickerArt::load(const Vfs* vfs, const std::string& language) {
    if (loaded_) {
        return;
    }
    // Set before reading, so a null vfs also counts as loaded and later calls do not try again.
    loaded_ = true;
    // Replaces the constructor's empty Art, so a reference taken from art() before this point is
    // no longer valid.
    art_ = std::make_unique<Art>();
    if (!vfs) {
        return;
    }
    ArtLoader(*art_, *vfs, menu_language(*vfs, language)).run(*vfs);
    const std::size_t stills = art_->previews_loaded ? art_->previews.entries().size() : 0;
    log_message(LogLevel::info,
                "online pickers: %zu car icons, %zu maker logos, %zu course icons, %zu course "
                "stills",
                art_->car_icons.size(), art_->maker_logos.size(), art_->course_icons.size(),
                stills);
}

}  // namespace trov
