/*
 * Loads a car file with its paint into one GPU model and adds it to a draw list at a vehicle
 * state's place.
 */
#include "race/screen/car_models.h"

#include "model/car/car_model.h"
#include "render/draw/gpu_model.h"

namespace trov::race_screen {

CarModel::CarModel(render::GpuContext& context, ByteSpan car_file, const std::string& name,
                   int paint)
    : name_(name) {
    CarModelOptions options;
    options.paint = paint;
    const scene::Model model = load_car_model(car_file, options, name);
    model_ = std::make_unique<render::GpuModel>(context, model);
}

// Defined here because the header only declares GpuModel, and the unique_ptr needs the full type
// to delete it.
CarModel::~CarModel() = default;

render::Mat4 CarModel::body_matrix(const sim::VehicleState& state) {
    const Quat& q = state.orientation;
    return render::translate(state.position) * render::rotate_quat(q.w, q.x, q.y, q.z);
}

void CarModel::add_items(std::vector<render::DrawItem>& items,
                         const sim::VehicleState& state) const {
    render::DrawItem item;
    // The item holds a plain pointer, so this CarModel must outlive the list's drawing.
    item.model = model_.get();
    item.matrix = body_matrix(state);
    item.env_maps = true;
    items.push_back(item);
}

}  // namespace trov::race_screen
