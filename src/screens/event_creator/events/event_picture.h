#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <SDL3/SDL_rect.h>

#include "core/bytes/bytes.h"
#include "core/sdl/texture.h"
#include "data/mod_files/mod_event_def.h"

struct SDL_Renderer;

namespace trov::video {
struct PngImage;
}

namespace trov::event_creator {

/// One picture of an event, the full-screen picture (640 by 448) or the league strip's icon
/// (204 by 108), as the event's file names it under the events mod. A newly chosen picture waits
/// in `pending` until the event is saved; a removed one is deleted then. Owns its texture.
/// Main thread only.
class EventPicture {
public:
    using Field = std::string data::ModEventDef::*;

    EventPicture(int width, int height, Field field, const char* suffix)
        : width_(width), height_(height), field_(field), suffix_(suffix) {}

    static EventPicture picture() { return {640, 448, &data::ModEventDef::picture, ""}; }
    static EventPicture icon() { return {204, 108, &data::ModEventDef::icon, "_icon"}; }

    /// "pictures/" + id + the suffix + ".png", relative to the mod folder.
    std::string rel(const std::string& id) const;
    /// Starts showing the event's stored picture, from the mod folder (empty: none).
    void open(const data::ModEventDef& event, const std::string& mod_dir);
    /// Whether the event has this picture now. A file that leaves the mod folder counts as none.
    bool has(const data::ModEventDef& event, const std::string& stored_id) const;
    bool has_pending() const { return !pending_.empty(); }
    /// A picture the player chose, scaled to fill the stored size.
    void set(const video::PngImage& image);
    /// The player removed the picture; the next save deletes its file.
    void remove();
    /// Stores the picture with the event saved under `id`; false when its file cannot be written.
    bool save(data::ModEventDef& event, const std::string& mod_dir, const std::string& id);
    /// Adds the picture to an export archive and points the copy's field at it. A stored file that
    /// leads out of the mod folder is left out, with a line in the log.
    void put(std::vector<std::pair<std::string, Bytes>>& entries, data::ModEventDef& copy,
             const data::ModEventDef& event, const std::string& stored_id,
             const std::string& id) const;
    /// Draws the picture stretched over the rectangle; nothing without one.
    void draw(SDL_Renderer* renderer, const SDL_FRect& rect, const data::ModEventDef& event,
              const std::string& stored_id);
    bool has_texture() const { return texture_ != nullptr; }
    SDL_Texture* texture() const { return texture_.get(); }

    /// The source's middle part that fills `width` by `height`, box-filtered.
    static std::vector<std::uint32_t> scaled(const video::PngImage& image, int width, int height);

private:
    int width_;
    int height_;
    Field field_;
    const char* suffix_;
    std::vector<std::uint32_t> pending_;
    bool removed_ = false;
    bool redraw_ = true;
    std::string stored_path_;
    std::string mod_dir_;  ///< The folder whose files the stored picture may come from.
    sdl::Texture texture_;
};

}  // namespace trov::event_creator
