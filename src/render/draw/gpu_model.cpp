/*
 * Puts a model's geometry and textures on the GPU and replaces them later. Construction assembles
 * the meshes and uploads at once, or queues the upload when the thread has a DeferredUploads list.
 * Later changes take two routes: vertices and whole geometry go through the model's own staging
 * buffer in `stage`, textures through an Uploader. The mesh list, node index and vertex count
 * change together in `set_meshes`, and `keep` swaps the vertex and index lists away, so it has to
 * come after any use of them.
 */
#include "render/draw/gpu_model.h"

#include <algorithm>

#include "core/log/log.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/uploads/uploader.h"

namespace trov::render {

GpuModel::GpuModel(GpuContext& context, const scene::Model& model, bool keep_cpu_copy)
    : context_(context), keep_cpu_copy_(keep_cpu_copy) {
    ModelGeometry geometry = assemble(model.meshes, model.textures.size(), true);
    set_meshes(geometry);
    for (const scene::Texture& texture : model.textures) {
        texture_slots_.push_back({nullptr, texture.clamp_u, texture.clamp_v, texture.no_mips});
    }

    DeferredUploads* deferred = DeferredUploads::current();
    if (!deferred) {
        upload(geometry, model.textures);
        keep(geometry);
        return;
    }
    // The job below takes the geometry itself, so the CPU copy needs a duplicate. This makes it
    // readable before the upload has run.
    if (keep_cpu_copy_) {
        ModelGeometry copy = geometry;
        keep(copy);
    }
    alive_ = std::make_shared<bool>();
    // The job holds a bare `this`, which stays valid because the model cannot be copied or moved.
    // Destroying the model first expires the weak pointer, and the job then does nothing.
    deferred->jobs.emplace_back([this, alive = std::weak_ptr(alive_),
                                 geometry = std::move(geometry), textures = model.textures] {
        if (!alive.expired()) {
            alive_.reset();
            upload(geometry, textures);
        }
    });
}

GpuModel::GpuModel(GpuContext& context, const GpuModel& source, bool keep_cpu_copy)
    : context_(context), source_(&source), keep_cpu_copy_(keep_cpu_copy) {}

GpuModel::~GpuModel() {
    // A model that borrows textures has no slots of its own, so the source's textures are left
    // alone.
    for (const TextureSlot& slot : texture_slots_) {
        context_.textures().release(slot.texture);
    }
}

const std::vector<GpuModel::TextureSlot>& GpuModel::texture_slots() const {
    return source_ ? source_->texture_slots() : texture_slots_;
}

void GpuModel::set_meshes(ModelGeometry& geometry) {
    meshes_.swap(geometry.meshes);
    // The index is built from the new meshes, so the swap must come first.
    nodes_.rebuild(meshes_);
    vertex_count_ = geometry.vertices.size();
}

void GpuModel::keep(ModelGeometry& geometry) {
    if (keep_cpu_copy_) {
        cpu_vertices_.swap(geometry.vertices);
        cpu_indices_.swap(geometry.indices);
    }
}

void GpuModel::upload(const ModelGeometry& geometry, std::span<const scene::Texture> textures) {
    Uploader uploader(context_.device());
    // Without vertices or indices no buffers are made here, and drawable() stays false.
    if (!geometry.vertices.empty() && !geometry.indices.empty()) {
        vertex_buffer_.adopt(uploader.buffer(SDL_GPU_BUFFERUSAGE_VERTEX, geometry.vertices.data(),
                                             byte_size(std::span(geometry.vertices))));
        index_buffer_.adopt(uploader.buffer(SDL_GPU_BUFFERUSAGE_INDEX, geometry.indices.data(),
                                            byte_size(std::span(geometry.indices))));
    }
    for (std::size_t index = 0; index < textures.size(); ++index) {
        upload_texture(uploader, textures[index], texture_slots_[index]);
    }
    if (!uploader.submit()) {
        log_message(LogLevel::warning, "Model upload failed: %s", SDL_GetError());
    }
}

void GpuModel::upload_texture(Uploader& uploader, const scene::Texture& texture,
                              TextureSlot& slot) {
    const std::vector<std::uint32_t>& pixels = texture.texels.pixels();
    // Widened before multiplying: 65536 by 65536 would wrap to 0 in 32 bits.
    const std::uint64_t area = std::uint64_t{texture.width} * texture.height;
    if (area > 0 && pixels.size() >= area) {
        // The texture's own hash covers all its pixels, so it serves only when there are no
        // surplus ones. Otherwise just the uploaded part is hashed, at four bytes a pixel.
        const ContentHash hash =
            pixels.size() == area ? texture.texels.hash() : content_hash(pixels.data(), area * 4);
        slot.texture = context_.textures().acquire(uploader, texture.width, texture.height,
                                                   pixels.data(), &hash);
        slot.width = texture.width;
        slot.height = texture.height;
    }
    if (!slot.texture) {
        log_message(LogLevel::warning, "Texture '%s' (%ux%u) not uploaded", texture.name.c_str(),
                    texture.width, texture.height);
    }
}

bool GpuModel::stage(std::span<const BufferUpload> uploads) {
    SDL_GPUDevice* device = context_.device();
    // Staging is filled first, so that a failure there leaves no acquired command buffer behind.
    SDL_GPUCommandBuffer* commands =
        staging_.fill(device, uploads) ? SDL_AcquireGPUCommandBuffer(device) : nullptr;
    if (!commands) {
        return false;
    }
    staging_.record(commands, uploads);
    if (!SDL_SubmitGPUCommandBuffer(commands)) {
        return false;
    }
    note_gpu_submits(device, 1, 0);
    return true;
}

bool GpuModel::update_vertices(std::span<const scene::Vertex> vertices) {
    // The indices in use refer to the present vertices, so a different count is refused.
    if (!vertex_buffer() || vertices.size() != vertex_count_) {
        return false;
    }
    // A caller may pass the CPU copy itself, which then needs no copying.
    if (keep_cpu_copy_ && vertices.data() != cpu_vertices_.data()) {
        cpu_vertices_.assign(vertices.begin(), vertices.end());
    }
    // A model whose meshes lost all their triangles keeps a buffer that may be too small.
    if (std::ranges::all_of(meshes_, [](const MeshInfo& mesh) { return mesh.ranges.empty(); })) {
        return true;
    }
    const BufferUpload upload{vertex_buffer(), vertices.data(), byte_size(vertices)};
    return stage({&upload, 1});
}

bool GpuModel::update_textures(std::span<const TextureUpdate> updates) {
    Uploader uploader(context_.device());
    const bool updated = queue_texture_updates(uploader, updates);
    // Submitting comes first in the condition, so that the valid updates still go out when another
    // was refused.
    return uploader.submit() && updated;
}

bool GpuModel::queue_texture_updates(Uploader& uploader, std::span<const TextureUpdate> updates) {
    bool updated = true;
    for (const TextureUpdate& update : updates) {
        // The call stands left of `&&` so that one failure does not skip the remaining updates.
        updated = update_texture(uploader, update) && updated;
    }
    return updated;
}

bool GpuModel::update_texture(Uploader& uploader, const TextureUpdate& update) {
    // Looks at the model's own slots, so a model that borrows its textures refuses every index.
    if (update.index >= texture_slots_.size() || !update.pixels) {
        return false;
    }
    TextureSlot& slot = texture_slots_[update.index];
    if (!slot.texture || update.pixels->size() != std::size_t{slot.width} * slot.height) {
        return false;
    }
    const std::uint32_t* pixels = update.pixels->data();
    // When the cache hands the texture over, it is rewritten in place. Otherwise other models keep
    // the old picture and this slot gets a private texture.
    if (context_.textures().take(slot.texture)) {
        uploader.update_rgba(slot.texture, slot.width, slot.height, pixels, true, true);
        return true;
    }
    auto own_copy = uploader.texture_rgba(slot.width, slot.height, pixels, true);
    if (!own_copy) {
        return false;
    }
    // Released only once the replacement exists, so a failure above leaves the slot as it was.
    context_.textures().release(slot.texture);
    slot.texture = own_copy.release();
    return true;
}

// The meshes are joined over the last ones' room, and the model's own lists trade places with it,
// so that a model whose meshes change every frame allocates only while they grow.
bool GpuModel::update_geometry(std::span<const scene::Mesh> meshes) {
    ModelGeometry& geometry = assembled_;
    // The slot count comes through texture_slots(), so a borrowing model is assembled against its
    // source's textures.
    assemble_into(geometry, meshes, texture_slots().size(), false);
    set_meshes(geometry);
    // Geometry without indices succeeds without touching the buffers.
    const bool staged = geometry.indices.empty() || stage_geometry(geometry);
    if (!staged) {
        // After a failure the emptied geometry is swapped in, clearing the meshes, node index and
        // vertex count, and `keep` below does the same for the CPU copy. Forgetting the sent
        // indices makes the next update send them again.
        geometry = {};
        set_meshes(geometry);
        uploaded_indices_.clear();
    }
    keep(geometry);
    return staged;
}

bool GpuModel::stage_geometry(const ModelGeometry& geometry) {
    const std::uint32_t vertex_bytes = byte_size(std::span(geometry.vertices));
    const std::uint32_t index_bytes = byte_size(std::span(geometry.indices));
    // Must be worked out before the buffers are reserved below. When just the vertices move, the
    // index upload is given a size of 0.
    const bool same_indices =
        index_buffer_.holds(index_bytes) && geometry.indices == uploaded_indices_;
    if (!vertex_buffer_.reserve(context_.device(), vertex_bytes) ||
        !index_buffer_.reserve(context_.device(), index_bytes)) {
        return false;
    }
    const BufferUpload uploads[] = {
        {vertex_buffer(), geometry.vertices.data(), vertex_bytes},
        {index_buffer(), geometry.indices.data(), same_indices ? 0 : index_bytes},
    };
    if (!stage(uploads)) {
        return false;
    }
    // Recorded only after staging succeeded, since the next call compares against it to decide
    // whether to send indices.
    if (!same_indices) {
        uploaded_indices_ = geometry.indices;
    }
    return true;
}

}  // namespace trov::render
