#pragma once

// Whole cars. A model is in metres with y up, its front toward -z and its left side toward -x;
// mesh_names.h says what its meshes are called.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/builder/options.h"
#include "model/car/body_mod.h"
#include "model/car/wheel/wheel_spec.h"
#include "model/texture/decode/paint.h"

namespace trov {

namespace zvm1 {
struct Zvm1;
}

/// Reads something that is needed only now and then.
using LazyBytes = std::function<std::optional<Bytes>()>;

/// The spans and pointers belong to the caller and must outlive the build.
struct CarModelOptions {
    std::int32_t lod = 0;        ///< Negative: every level, merged.
    bool all_nodes = false;      ///< Keep the shadows and every other node.
    bool keep_node6 = false;     ///< Keep the shadow under the car.
    bool primitive_flag = true;  ///< Keep the reflections.
    std::int32_t paint = 0;
    std::optional<zvm1::ComputedPaint> computed_paint{};
    std::shared_ptr<const texture_pack::Pack> paint_pack{};  ///< A livery.
    bool use_resolver = true;
    bool wheels = true;
    bool menu_model = false;  ///< A showroom model, which carries its brakes as nodes.
    ByteSpan wheel_data{};    ///< A rim in place of the car's own.
    /// The same car's other model, race or showroom: level 0 takes its rim and tyre.
    ByteSpan counterpart_file{};
    ByteSpan counterpart_wheel{};
    LazyBytes stand_in_reader{};  ///< A rim for a car that has none.
    /// The other model's tyre section, under whose pictures a texture pack may file the tyre.
    LazyBytes counterpart_tyre_reader{};
    bool even_rim_light = false;              ///< Take the baked light out of a rim from elsewhere.
    std::optional<WheelSpec> wheel_layout{};  ///< Without it, estimated from the body.
    std::uint8_t run_variant = 0;
    scene::Model* second_model = nullptr;  ///< Receives the body's other form.
    bool body = true;
    zvm1::BuildCache* cache = nullptr;
    CarBodyMod body_mod{};
    std::vector<zvm1::MorphDraws>* morph_draws = nullptr;  ///< Per level that has any.
    std::vector<zvm1::ClutSet>* clut_sets = nullptr;
};

/// Any thread, each with its own cache. Throws FormatError.
scene::Model load_car_model(ByteSpan bytes, const CarModelOptions& options,
                            const std::string& name);

/// How many levels of detail differ in what the node draws: 1 to 8.
std::uint32_t zvm1_lod_count(const zvm1::Zvm1& model, std::uint32_t root);

}  // namespace trov
