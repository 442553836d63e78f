#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace trov::race {

/// A cache of the models built for one race, from one field build to the next, so that a restart
/// builds only what changed. They stay valid only while the custom paints and the texture pack that
/// they were built with are still the current ones; those are compared by identity and never read.
/// Main thread only.
template <typename Model>
class KeptModels {
public:
    /// A model's key text (its car and wheels) and its paint.
    using Key = std::pair<std::string, std::int32_t>;
    /// Null entries stand for models that could not be built.
    using Map = std::map<Key, std::shared_ptr<Model>>;

    /// The cached models of the wanted keys, when built with these paints and this pack; the rest
    /// are let go. Leaves the cache empty.
    Map take(const std::shared_ptr<const void>& paints, const std::shared_ptr<const void>& pack,
             const std::set<Key>& wanted) {
        Map cached = std::move(models_);
        models_.clear();
        Map taken;
        if (!same(paints, paints_ref_) || !same(pack, pack_ref_)) {
            return taken;
        }
        for (auto& [key, model] : cached) {
            if (wanted.contains(key)) {
                taken.emplace(key, std::move(model));
            }
        }
        return taken;
    }

    void keep(Map models, const std::shared_ptr<const void>& paints,
              const std::shared_ptr<const void>& pack) {
        models_ = std::move(models);
        paints_ref_ = paints;
        pack_ref_ = pack;
    }

    void clear() {
        models_.clear();
        paints_ref_.reset();
        pack_ref_.reset();
    }

    bool empty() const { return models_.empty(); }

private:
    /// The same object, or none both times: compared by the owner, not by the address alone.
    static bool same(const std::shared_ptr<const void>& now,
                     const std::weak_ptr<const void>& then) {
        return !now.owner_before(then) && !then.owner_before(now);
    }

    Map models_;
    std::weak_ptr<const void> paints_ref_;
    std::weak_ptr<const void> pack_ref_;
};

}  // namespace trov::race
