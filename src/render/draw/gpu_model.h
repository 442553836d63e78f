#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/scene/scene.h"
#include "render/draw/model_geometry.h"
#include "render/gpu/uploads/resources.h"

namespace trov::render {

class GpuContext;
class Uploader;

/// A `scene::Model` made drawable. Its textures are shared with every model that shows the same
/// pictures.
///
/// A thread with `DeferredUploads::current()` set may construct one; it then draws nothing until
/// that list has run. Everything else, destruction included, happens on the main thread and
/// before the context goes.
class GpuModel {
public:
    using MeshInfo = render::MeshInfo;

    struct TextureSlot {
        SDL_GPUTexture* texture = nullptr;  ///< Null until uploaded.
        bool clamp_u = false;
        bool clamp_v = false;
        bool no_mips = false;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };

    struct TextureUpdate {
        std::size_t index = 0;
        const std::vector<std::uint32_t>* pixels = nullptr;  ///< As many as the slot has.
    };

    /// `keep_cpu_copy` keeps the geometry readable, for clipping and line-of-sight tests.
    GpuModel(GpuContext& context, const scene::Model& model, bool keep_cpu_copy = false);
    /// An empty model that draws with the textures of `source`, which must outlive it. Its
    /// geometry comes through `update_geometry`.
    GpuModel(GpuContext& context, const GpuModel& source, bool keep_cpu_copy = false);
    ~GpuModel();
    GpuModel(const GpuModel&) = delete;
    GpuModel& operator=(const GpuModel&) = delete;

    /// Replaces all vertices by as many others. The bounding spheres stay.
    bool update_vertices(std::span<const scene::Vertex> vertices);
    /// A texture that other models share is replaced by a private one.
    bool update_textures(std::span<const TextureUpdate> updates);
    /// As `update_textures`, but the pixels only wait in `uploader` until its owner submits it,
    /// so that several models' changes go to the GPU together.
    bool queue_texture_updates(Uploader& uploader, std::span<const TextureUpdate> updates);
    /// Replaces the meshes. A failure leaves the model empty.
    bool update_geometry(std::span<const scene::Mesh> meshes);

    bool drawable() const { return vertex_buffer() && index_buffer(); }
    SDL_GPUBuffer* vertex_buffer() const { return vertex_buffer_.get(); }
    SDL_GPUBuffer* index_buffer() const { return index_buffer_.get(); }
    std::size_t vertex_count() const { return vertex_count_; }
    const std::vector<MeshInfo>& meshes() const { return meshes_; }
    const NodeIndex& nodes() const { return nodes_; }
    const std::vector<TextureSlot>& texture_slots() const;

    bool keep_cpu_copy() const { return keep_cpu_copy_; }
    const std::vector<scene::Vertex>& cpu_vertices() const { return cpu_vertices_; }
    const std::vector<std::uint32_t>& cpu_indices() const { return cpu_indices_; }

private:
    /// Takes the geometry's meshes, leaving it those the model had.
    void set_meshes(ModelGeometry& geometry);
    /// Takes the geometry's lists as the CPU copy, when the model keeps one.
    void keep(ModelGeometry& geometry);
    void upload(const ModelGeometry& geometry, std::span<const scene::Texture> textures);
    void upload_texture(Uploader& uploader, const scene::Texture& texture, TextureSlot& slot);
    bool update_texture(Uploader& uploader, const TextureUpdate& update);
    bool stage_geometry(const ModelGeometry& geometry);
    bool stage(std::span<const BufferUpload> uploads);

    GpuContext& context_;
    GrowingBuffer vertex_buffer_{SDL_GPU_BUFFERUSAGE_VERTEX};
    GrowingBuffer index_buffer_{SDL_GPU_BUFFERUSAGE_INDEX};
    FrameStaging staging_;
    std::vector<MeshInfo> meshes_;
    NodeIndex nodes_;
    std::vector<TextureSlot> texture_slots_;
    const GpuModel* source_ = nullptr;
    std::size_t vertex_count_ = 0;
    std::vector<std::uint32_t> uploaded_indices_;  ///< What `update_geometry` last sent.
    ModelGeometry assembled_;                      ///< `update_geometry`'s room.
    bool keep_cpu_copy_ = false;
    std::vector<scene::Vertex> cpu_vertices_;
    std::vector<std::uint32_t> cpu_indices_;
    std::shared_ptr<bool> alive_;  ///< Watched by a deferred upload.
};

}  // namespace trov::render
