#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "render/draw/draw_item.h"
#include "sim/view/vehicle_state.h"

namespace trov::render {
class GpuContext;
class GpuModel;
}  // namespace trov::render

namespace trov::race_screen {

/// One car's drawable model, placed where its car stands. Built and drawn on the main thread;
/// it goes before the GPU context.
class CarModel {
public:
    /// Throws FormatError for a car file that cannot be read.
    CarModel(render::GpuContext& context, ByteSpan car_file, const std::string& name, int paint);
    ~CarModel();

    /// The body's world matrix for a state.
    static render::Mat4 body_matrix(const sim::VehicleState& state);
    void add_items(std::vector<render::DrawItem>& items, const sim::VehicleState& state) const;

    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::unique_ptr<render::GpuModel> model_;
};

}  // namespace trov::race_screen
