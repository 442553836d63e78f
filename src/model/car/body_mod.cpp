#include "model/car/body_mod.h"

#include <cmath>

#include "data/car_database.h"
#include "data/part_layout.h"
#include "model/car/mesh_names.h"
#include "model/scene/transform.h"

namespace trov {
namespace {

class BodyStretch {
public:
    explicit BodyStretch(const BodyFit& fit)
        : from_axle_(fit.from_wheelbase * 0.0005f),
          to_axle_(fit.to_wheelbase * 0.0005f),
          inner_{fit.to_width / fit.from_width, fit.to_height / fit.from_height,
                 to_axle_ / from_axle_},
          overhang_(inner_.z) {
        const float from = fit.from_length - fit.from_wheelbase;
        const float to = fit.to_length - fit.to_wheelbase;
        if (from > 1 && to > 1) {
            overhang_ = to / from;
        }
    }

    void apply(scene::Vertex& vertex) const {
        auto& [x, y, z] = vertex.position;
        const bool overhangs = std::abs(z) > from_axle_;
        x *= inner_.x;
        y *= inner_.y;
        z = overhangs ? std::copysign((std::abs(z) - from_axle_) * overhang_ + to_axle_, z)
                      : inner_.z * z;
        const Vec3 normal{vertex.normal[0] / inner_.x, vertex.normal[1] / inner_.y,
                          vertex.normal[2] / (overhangs ? overhang_ : inner_.z)};
        vertex.normal = scene::to_array(normalize(normal));
    }

private:
    float from_axle_;
    float to_axle_;
    Vec3 inner_;
    float overhang_;
};

}  // namespace

void fit_body(scene::Model& model, const BodyFit& fit) {
    // A size of 0 (or one that is not a number) would flatten the body and its normals.
    if (!(fit.from_wheelbase > 0 && fit.to_wheelbase > 0 && fit.from_width > 0 &&
          fit.from_height > 0 && fit.to_width > 0 && fit.to_height > 0)) {
        return;
    }
    const BodyStretch stretch(fit);
    for (scene::Mesh& mesh : model.meshes) {
        if (car_mesh::is_wheel_part(mesh)) {
            continue;
        }
        for (scene::Vertex& vertex : mesh.vertices) {
            stretch.apply(vertex);
        }
    }
    model.compute_bounds();
}

float body_frame_height(const data::CarDatabase& database, std::string_view label) {
    constexpr data::TableId kTable = data::TableId::suspension;
    constexpr std::size_t kHeight = data::suspension_field::kFront.height.stock;
    const data::Car* car = database.car(label);
    const ByteSpan* record = car ? database.record(kTable, part_id(car->parts, kTable)) : nullptr;
    return record && fits(*record, kHeight, 2) ? read_u16(*record, kHeight) * 0.001f : 0;
}

}  // namespace trov
