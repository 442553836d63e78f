/*
 * Keeps the names and default bindings of the extra controls in one shared registry, reached
 * through `registry()`. Changes to the defaults raise the generation count; changes to the names
 * do not, so a cache that watches the count does not notice a rename.
 */
#include "input/bindings/extra_controls.h"

#include <array>
#include <utility>

#include "input/bindings/pad_target.h"

namespace trov {
namespace {

struct Registry {
    std::array<std::string, kExtraControlCount> names;
    std::vector<ExtraDefault> defaults;
    int generation = 0;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

void name_extra_control(std::size_t n, std::string name) {
    if (n < kExtraControlCount) {
        registry().names[n] = std::move(name);
    }
}

// The view points into the registry and does not outlast a rename or a clear.
std::string_view extra_control_name(std::size_t n) {
    return n < kExtraControlCount ? registry().names[n] : std::string_view();
}

void add_extra_control_default(std::size_t n, std::string preset, bool race, std::string binding) {
    if (n < kExtraControlCount) {
        registry().defaults.push_back({n, std::move(preset), race, std::move(binding)});
        ++registry().generation;
    }
}

const std::vector<ExtraDefault>& extra_control_defaults() {
    return registry().defaults;
}

void clear_extra_controls() {
    Registry& extras = registry();
    // Clearing an empty list leaves the count alone, so caches are not rebuilt for nothing.
    if (!extras.defaults.empty()) {
        ++extras.generation;
    }
    extras.defaults.clear();
    extras.names = {};
}

int extra_controls_generation() {
    return registry().generation;
}

}  // namespace trov
