/*
 * Carries one picture of an event through choosing, saving, exporting and drawing. A pending image
 * comes before the removed flag, and that before the stored file; the methods that ask which
 * picture counts keep this order. open starts afresh from the event's field, set and remove change
 * memory only, and save writes or deletes the file. Changes just mark the texture as stale, and
 * the next draw, which has the renderer, rebuilds it.
 */
#include "screens/event_creator/events/event_picture.h"

#include <algorithm>

#include <SDL3/SDL_render.h>

#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "disc/mods/inside_read.h"
#include "disc/mods/mod_file_limit.h"
#include "video/png.h"

namespace trov::event_creator {
namespace {

constexpr std::uint32_t kDrawnSide = 4096;

/// The host path of an event's picture field, or empty when the field is empty or leaves the mod
/// folder: a hand-written "../x" must not reach, or export, any other file.
std::string field_path(const std::string& mod_dir, const std::string& field) {
    if (mod_dir.empty() || field.empty()) {
        return {};
    }
    return safe_join(mod_dir, field).value_or(std::string());
}

/// The source rows or columns that target line `i` of `count` takes.
std::pair<int, int> box(int i, double step, double offset, int size) {
    int from = static_cast<int>(i * step + offset);
    int to = static_cast<int>((i + 1) * step + offset);
    from = std::clamp(from, 0, size - 1);
    // When a small image is enlarged the step is below 1 and both ends can fall on the same line.
    // At least one line is kept, so average does not divide by zero. The size must be 1 or more
    // for the clamp ranges to hold.
    to = std::clamp(std::max(to, from + 1), from + 1, size);
    return {from, to};
}

// Each 8-bit channel is averaged by itself, so none carries into its neighbour. The division drops
// the fraction: 10 and 13 give 11.
std::uint32_t average(const video::PngImage& image, std::pair<int, int> rows,
                      std::pair<int, int> cols) {
    std::uint64_t sums[4] = {};
    for (int y = rows.first; y < rows.second; ++y) {
        for (int x = cols.first; x < cols.second; ++x) {
            const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(y) * image.width +
                                                     static_cast<std::size_t>(x)];
            for (int c = 0; c < 4; ++c) {
                sums[c] += (pixel >> (8 * c)) & 0xFF;
            }
        }
    }
    const auto count = static_cast<std::uint64_t>(rows.second - rows.first) *
                       static_cast<std::uint64_t>(cols.second - cols.first);
    std::uint32_t pixel = 0;
    for (int c = 0; c < 4; ++c) {
        pixel |= static_cast<std::uint32_t>(sums[c] / count) << (8 * c);
    }
    return pixel;
}

}  // namespace

std::string EventPicture::rel(const std::string& id) const {
    return "pictures/" + id + suffix_ + ".png";
}

void EventPicture::open(const data::ModEventDef& event, const std::string& mod_dir) {
    // The member pointer selects the event's picture or icon field, which lets one class serve
    // both.
    stored_path_ = field_path(mod_dir, event.*field_);
    mod_dir_ = mod_dir;
    pending_.clear();
    removed_ = false;
    redraw_ = true;
}

bool EventPicture::has(const data::ModEventDef& event, const std::string& stored_id) const {
    if (!pending_.empty()) {
        return true;
    }
    if (removed_) {
        return false;
    }
    // An event that was never saved has an empty id and so no stored picture. The path is also
    // empty when the field leads out of the mod folder.
    return !stored_id.empty() && !(event.*field_).empty() && !stored_path_.empty() &&
           host_path_exists(stored_path_);
}

void EventPicture::set(const video::PngImage& image) {
    // Scaling here means that pending holds exactly width by height pixels, the size that save,
    // put and draw pass along with it.
    pending_ = scaled(image, width_, height_);
    removed_ = false;
    redraw_ = true;
}

void EventPicture::remove() {
    pending_.clear();
    removed_ = true;
    redraw_ = true;
}

std::vector<std::uint32_t> EventPicture::scaled(const video::PngImage& image, int width,
                                                int height) {
    const double iw = image.width;
    const double ih = image.height;
    const double aspect = static_cast<double>(width) / height;
    double used_w = iw;
    double used_h = ih;
    double off_x = 0;
    double off_y = 0;
    // A source wider than the target loses columns at both sides, otherwise rows at top and
    // bottom. For 1920 by 1080 into 640 by 448, the used width is about 1543 and about 189 columns
    // go from each side; both steps are then about 2.41, so nothing is stretched.
    if (iw / ih > aspect) {
        used_w = aspect * ih;
        off_x = (iw - aspect * ih) / 2;
    } else {
        used_h = iw / aspect;
        off_y = (ih - iw / aspect) / 2;
    }
    const double sx = used_w / width;
    const double sy = used_h / height;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int i = 0; i < height; ++i) {
        const auto rows = box(i, sy, off_y, static_cast<int>(image.height));
        for (int j = 0; j < width; ++j) {
            pixels.push_back(
                average(image, rows, box(j, sx, off_x, static_cast<int>(image.width))));
        }
    }
    return pixels;
}

bool EventPicture::save(data::ModEventDef& event, const std::string& mod_dir,
                        const std::string& id) {
    std::string& field = event.*field_;
    if (!pending_.empty()) {
        host_make_dir(mod_dir + "/pictures");
        const Bytes png = video::encode_png(static_cast<std::uint32_t>(width_),
                                            static_cast<std::uint32_t>(height_), pending_);
        // On failure the field and the pending image are still as they were, so the player can
        // save again without choosing the picture anew.
        if (!write_host_file(mod_dir + "/" + rel(id), png)) {
            return false;
        }
        field = rel(id);
        pending_.clear();
        removed_ = false;
        // The texture is built again, this time from the file just written.
        redraw_ = true;
    } else if (removed_) {
        host_remove(mod_dir + "/" + rel(id));
        // The removed flag stays set, so has goes on answering no until another picture is set or
        // an event is opened.
        field.clear();
    } else if (has(event, id)) {
        removed_ = false;  // a stored file keeps its name
    } else {
        field.clear();
    }
    // The field may have changed above, and has, put and draw look at this path, not at the field
    // alone.
    stored_path_ = field_path(mod_dir, field);
    mod_dir_ = mod_dir;
    return true;
}

void EventPicture::put(std::vector<std::pair<std::string, Bytes>>& entries, data::ModEventDef& copy,
                       const data::ModEventDef& event, const std::string& stored_id,
                       const std::string& id) const {
    // Only the copy's field is written. The event and this picture stay unchanged, so unsaved
    // edits can be exported and are still pending afterwards.
    std::string& field = copy.*field_;
    if (!pending_.empty()) {
        entries.emplace_back(id + "/" + rel(id),
                             video::encode_png(static_cast<std::uint32_t>(width_),
                                               static_cast<std::uint32_t>(height_), pending_));
        field = rel(id);
        return;
    }
    if (has(event, stored_id)) {
        if (InsideRead read = read_inside_folder(mod_dir_, stored_path_, data::kLargestModFile);
            read.bytes) {
            // A stored file goes in byte for byte, under the name made from the export id,
            // whatever its name in the mod folder was.
            entries.emplace_back(id + "/" + rel(id), std::move(*read.bytes));
            field = rel(id);
            return;
        }
    }
    // Reached without a picture or when its file gave no bytes. Clearing the field keeps the
    // exported event from naming a file that the archive does not hold.
    field.clear();
}

void EventPicture::draw(SDL_Renderer* renderer, const SDL_FRect& rect,
                        const data::ModEventDef& event, const std::string& stored_id) {
    if (redraw_) {
        // Cleared before the work, so a change costs one read and decode and not one in each
        // frame, even if decoding fails.
        redraw_ = false;
        // The old texture goes first, so a removed or unreadable picture leaves nothing to draw.
        texture_.reset();
        if (!pending_.empty()) {
            texture_ = sdl::upload_texture(renderer, static_cast<std::uint32_t>(width_),
                                           static_cast<std::uint32_t>(height_), pending_);
        } else if (has(event, stored_id)) {
            if (const auto bytes = read_regular_host_file(stored_path_, data::kLargestModFile)) {
                try {
                    const video::PngImage image = video::decode_png(*bytes, kDrawnSide);
                    texture_ =
                        sdl::upload_texture(renderer, image.width, image.height, image.pixels);
                } catch (const std::exception&) {
                    // an unreadable file draws nothing until something changes
                }
            }
        }
    }
    if (texture_) {
        SDL_RenderTexture(renderer, texture_.get(), nullptr, &rect);
    }
}

}  // namespace trov::event_creator
