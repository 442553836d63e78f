#pragma once

// The steps of `load_car_model` that build one level of detail.

#include "model/car/car_file.h"
#include "model/car/car_model.h"
#include "model/car/wheel/tyre_builder.h"

namespace trov {

struct CarSources {
    const CarFile& file;
    const zvm1::Zvm1& body;
    const CarModelOptions& options;
    zvm1::BuildCache& cache;

    bool has_counterpart() const { return CarFile::is_car(options.counterpart_file); }
    /// Whether a level takes its rim and tyre from the car's other model.
    bool uses_counterpart(std::int32_t lod) const { return lod == 0 && has_counterpart(); }
};

/// Each is filled when it is given.
struct CarLodOutputs {
    zvm1::MorphDraws* morph_draws = nullptr;
    std::vector<zvm1::ClutSet>* clut_sets = nullptr;
    scene::Model* second_model = nullptr;
};

/// The body with its four rims, brakes and tyres.
scene::Model car_lod(const CarSources& car, std::int32_t lod, const std::string& name,
                     const CarLodOutputs& outputs);

/// The rim that a level wears, of radius 1; it may have no meshes. Throws FormatError when the
/// car's wheel cannot be read and nothing stands in for it.
scene::Model car_rim(const CarSources& car, std::int32_t lod);

struct CarTyre {
    TyreShape shape;  ///< Without its sizes.
    TyreDetail detail;
    std::int32_t texture = -1;
};

/// How a level's tyres look. Their pictures are appended to `textures`.
CarTyre car_tyre(const CarSources& car, std::int32_t lod, std::vector<scene::Texture>& textures);

}  // namespace trov
