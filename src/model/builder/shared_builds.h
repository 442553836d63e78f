#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <vector>

#include "model/scene/scene.h"
#include "model/texture/clut_textures.h"

namespace trov::zvm1 {

/// What several model builds may share, each thing built once per content however many threads ask
/// for it. `clear` and destruction must wait until no thread uses it.
class SharedBuilds {
public:
    template <typename Key, typename Value>
    class Once {
    public:
        /// Callers of one key wait for its single build; other keys build meanwhile. A build that
        /// throws is tried again by the next caller. The value never changes until `clear`.
        const Value& get(const Key& key, const std::function<Value()>& build) {
            Slot& slot = slot_of(key);
            const std::lock_guard lock(slot.mutex);
            if (!slot.value) {
                slot.value = build();
            }
            return *slot.value;
        }

        void clear() { slots_.clear(); }

    private:
        struct Slot {
            std::mutex mutex;
            std::optional<Value> value;
        };

        Slot& slot_of(const Key& key) {
            const std::lock_guard lock(mutex_);
            return slots_[key];
        }

        std::mutex mutex_;  ///< Guards the map only.
        std::map<Key, Slot> slots_;
    };

    /// A decoded texture set.
    struct Set {
        std::vector<scene::Texture> textures;
        ClutTextures clut;
    };

    /// The paint, `use_pack` and `no_mips` that a set was decoded with.
    using SetSettings = std::tuple<std::int32_t, bool, bool>;

    void clear() {
        wheels.clear();
        texture_sets.clear();
        colour_cuts.clear();
    }

    /// By the model's bytes, its level of detail and whether it has environment maps.
    Once<std::tuple<ContentHash, std::int32_t, bool>, scene::Model> wheels;
    Once<std::tuple<ContentHash, SetSettings>, Set> texture_sets;
    /// By the pixels, their width and height, and whether each axis wraps.
    Once<std::tuple<ContentHash, std::uint32_t, std::uint32_t, bool, bool>, scene::Texels>
        colour_cuts;
};

}  // namespace trov::zvm1
