#include "model/builder/build_cache.h"
#include "model/car/car_lod.h"
#include "model/car/wheel/rim_light.h"
#include "model/car/wheel/wheel_file.h"

namespace trov {
namespace {

/// Tries the places where a rim may come from, in their order.
class RimSearch {
public:
    RimSearch(const CarSources& car, std::int32_t lod)
        : car_(car), options_(car.options), lod_(lod) {}

    scene::Model run() {
        const ByteSpan wanted = first_choice();
        rim_ = load(wanted, lod_);
        // A coarse level may do without a rim on purpose.
        if (rim_.meshes.empty() && (lod_ == 0 || load(wanted, 0).meshes.empty())) {
            try_counterpart();
            try_stand_in();
        }
        // An error is forgotten once another source has supplied meshes. A rim that is empty
        // without any error is returned as it is.
        if (rim_.meshes.empty() && failure_) {
            throw FormatError(*failure_);
        }
        if (options_.even_rim_light && replacement_ && !is_glb_rim(rim_inside(wanted))) {
            even_rim_light(rim_);
        }
        return std::move(rim_);
    }

private:
    ByteSpan first_choice() {
        const bool other = car_.uses_counterpart(lod_);
        const ByteSpan theirs = other ? counterpart_rim() : ByteSpan{};
        replacement_ = !theirs.empty();
        if (replacement_) {
            return theirs;
        }
        // The car's own wheel is used only when nothing is fitted and the level does not draw on
        // the other model. If it does, an empty span may be returned, which leaves the choice to
        // the fallbacks.
        return options_.wheel_data.empty() && !other ? car_.file.wheel : options_.wheel_data;
    }

    /// The other model's own rim does not stand in for a fitted one.
    ByteSpan counterpart_rim() const {
        // With only wheel_data fitted this returns an empty span, so first_choice goes on to the
        // fitted rim.
        if (!options_.counterpart_wheel.empty() || !options_.wheel_data.empty()) {
            return options_.counterpart_wheel;
        }
        return CarFile::parse(options_.counterpart_file).wheel;
    }

    void try_counterpart() {
        // At level 0 first_choice has already asked for this rim.
        if (!car_.has_counterpart() || car_.uses_counterpart(lod_)) {
            return;
        }
        if (const ByteSpan theirs = counterpart_rim(); !theirs.empty()) {
            rim_ = load(theirs, 0);
            replacement_ = true;
        }
    }

    void try_stand_in() {
        if (!rim_.meshes.empty() || !options_.stand_in_reader) {
            return;
        }
        const std::optional<Bytes>& stand_in = car_.cache.stand_in(options_.stand_in_reader);
        if (stand_in && is_rim(*stand_in)) {
            rim_ = load(*stand_in, 0);
            replacement_ = true;
        }
    }

    scene::Model load(ByteSpan bytes, std::int32_t lod) {
        const zvm1::Options options{.params = {.lod = lod},
                                    .cache = &car_.cache,
                                    .environment_maps = options_.primitive_flag};
        try {
            return load_wheel_model(bytes, options, "wheel");
        } catch (const FormatError& error) {
            // Keeps the first error, so later failures do not hide what was wrong with the earlier
            // source.
            failure_ = failure_.value_or(error.what());
            return {};
        }
    }

    const CarSources& car_;
    const CarModelOptions& options_;
    std::int32_t lod_;
    scene::Model rim_;
    bool replacement_ = false;  ///< The rim was not made for this model.
    std::optional<std::string> failure_;
};

}  // namespace

scene::Model car_rim(const CarSources& car, std::int32_t lod) {
    return RimSearch(car, lod).run();
}

}  // namespace trov
