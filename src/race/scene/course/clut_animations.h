#pragma once

#include <vector>

#include "model/builder/options.h"
#include "render/draw/gpu_model.h"

namespace trov::render {
class Uploader;
}  // namespace trov::render

namespace trov::race {

/// The palette animations of some GPU models, which must outlive their entries here.
struct ClutAnimations {
    struct Model {
        render::GpuModel* model = nullptr;
        std::vector<zvm1::ClutSet> sets;
    };

    /// Does nothing without a model or without sets.
    void add(render::GpuModel* model, std::vector<zvm1::ClutSet> sets);

    /// From the beginning, with the start lights timed to wait for the start in `t` seconds.
    void restart(float t);
    void animate(float dt);

    std::vector<ClutPlayer> state() const;
    /// Sets beyond the given players keep their own.
    void set_state(const std::vector<ClutPlayer>& players);

    /// Sends the pictures that changed to the GPU. Main thread only.
    void upload();
    /// Queues them on `uploader`, which the caller submits.
    void upload(render::Uploader& uploader);

    std::vector<Model> models;

private:
    /// The pictures of a model's sets whose colours moved since they were last asked, in room
    /// reused from frame to frame.
    const std::vector<render::GpuModel::TextureUpdate>& changed_pictures(
        std::vector<zvm1::ClutSet>& sets);

    std::vector<render::GpuModel::TextureUpdate> updates_;
};

}  // namespace trov::race
