/*
 * Steps the palette players of the registered models and sends the pictures they changed to the
 * GPU. Time moves only the players; a texture changes when an upload call collects what the sets
 * report as refreshed. Both the player walk and the uploads follow the order of `models` and of
 * the sets within, and saved states depend on that order because they carry no names.
 */
#include "race/scene/course/clut_animations.h"

#include "render/draw/gpu_model.h"

namespace trov::race {
namespace {

template <typename Models, typename Visit>
void for_each_player(Models& models, Visit visit) {
    for (auto& model : models) {
        for (auto& set : model.sets) {
            visit(set.clut.player);
        }
    }
}

}  // namespace

const std::vector<render::GpuModel::TextureUpdate>& ClutAnimations::changed_pictures(
    std::vector<zvm1::ClutSet>& sets) {
    // Clearing keeps the capacity. The next call overwrites the returned list, so one model's
    // updates must be handed over before the next model is asked.
    updates_.clear();
    for (zvm1::ClutSet& set : sets) {
        for (const std::uint32_t record : set.clut.refresh()) {
            // `refresh` numbers records within its set, and `first` shifts them to the model's
            // numbering: record 3 of a set that starts at 12 becomes 15.
            updates_.push_back({set.first + record, set.clut.rgba(record)});
        }
    }
    return updates_;
}

void ClutAnimations::add(render::GpuModel* model, std::vector<zvm1::ClutSet> sets) {
    if (model && !sets.empty()) {
        models.push_back({model, std::move(sets)});
    }
}

void ClutAnimations::restart(float t) {
    for_each_player(models, [t](ClutPlayer& player) {
        player.reset();
        player.start_signal(t);
    });
}

void ClutAnimations::animate(float dt) {
    for_each_player(models, [dt](ClutPlayer& player) { player.update(dt); });
}

std::vector<ClutPlayer> ClutAnimations::state() const {
    std::vector<ClutPlayer> players;
    for_each_player(models, [&](const ClutPlayer& player) { players.push_back(player); });
    return players;
}

void ClutAnimations::set_state(const std::vector<ClutPlayer>& players) {
    auto saved = players.begin();
    for_each_player(models, [&](ClutPlayer& player) {
        // Players are matched by position alone, and surplus saved ones are ignored.
        if (saved != players.end()) {
            player = *saved++;
        }
    });
}

void ClutAnimations::upload() {
    for (auto& [model, sets] : models) {
        const std::vector<render::GpuModel::TextureUpdate>& updates = changed_pictures(sets);
        if (!updates.empty()) {
            model->update_textures(updates);
        }
    }
}

void ClutAnimations::upload(render::Uploader& uploader) {
    for (auto& [model, sets] : models) {
        const std::vector<render::GpuModel::TextureUpdate>& updates = changed_pictures(sets);
        if (!updates.empty()) {
            model->queue_texture_updates(uploader, updates);
        }
    }
}

}  // namespace trov::race
