#pragma once

#include <memory>
#include <span>

namespace trov::race {

class CarVisual;

/// A list of car models that another owns, handed out to be read: car `i`'s model, or null for a
/// car drawn with none. Valid while the owner's list is unchanged.
class CarVisualsView {
public:
    CarVisualsView() = default;
    explicit CarVisualsView(std::span<const std::shared_ptr<CarVisual>> models) : models_(models) {}

    int size() const { return static_cast<int>(models_.size()); }
    /// Car `i`'s model; null when it has none or `i` is outside the list.
    const CarVisual* at(int i) const {
        if (i < 0 || i >= size()) {
            return nullptr;
        }
        return models_[static_cast<std::size_t>(i)].get();
    }

private:
    std::span<const std::shared_ptr<CarVisual>> models_;
};

}  // namespace trov::race
