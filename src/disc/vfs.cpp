/*
 * Resolves a path to bytes, a stream or a listing by looking first at the mods and then at the
 * disc's volume. Paths are normalized on entry, and the private helpers expect them in that form.
 * A read tries the synthetic names, then wheels put together from a mod's rim, then plain mod
 * files, then the volume. The mod list and the index built from it change together under the
 * exclusive lock, while lookups take the shared lock, copy out what they need and release it
 * before they read a file.
 */
#include "disc/vfs.h"

#include <algorithm>
#include <mutex>

#include "core/bytes/format_error.h"
#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/files/reader.h"
#include "core/log/log.h"
#include "disc/files/dir_listing.h"
#include "disc/files/volume.h"
#include "disc/mods/mod_file_limit.h"

namespace trov {
namespace {

// Keeps a missing file (none) apart from a file that exists but has no content.
std::optional<Bytes> text_if(bool present, std::string_view text) {
    if (!present) {
        return std::nullopt;
    }
    return to_bytes(text);
}

// The callback shares ownership of the open file, so it stays open until the last copy of the
// stream is gone.
std::optional<Vfs::Stream> host_stream(const std::string& path) {
    const std::shared_ptr<File> file = File::open(path);
    if (!file) {
        return std::nullopt;
    }
    return Vfs::Stream{file->size(), [file](std::uint64_t offset, void* out, std::size_t count) {
                           file->read_at(offset, out, count);
                       }};
}

/// A mod's file in place of `path`, refused with a word in the log when it is no file or larger
/// than any of the game's formats holds.
std::optional<Bytes> read_mod_file(const std::string& path, const std::string& host_path) {
    HostRead read = read_bounded_host_file(host_path, data::kLargestModFile);
    if (!read.bytes) {
        log_message(LogLevel::warning, "Mod file %s (for %s) is not read: %s", host_path.c_str(),
                    path.c_str(), read.reason.c_str());
    }
    // `read.bytes` is a member of a local, which a return does not move by itself; without the
    // move the whole file would be copied.
    return std::move(read.bytes);
}

// std::function needs a copyable callback, so the bytes sit behind a shared pointer and copies of
// the stream share one buffer.
Vfs::Stream memory_stream(Bytes content) {
    const auto bytes = std::make_shared<const Bytes>(std::move(content));
    return {bytes->size(), [bytes](std::uint64_t offset, void* out, std::size_t count) {
                // Must come before the copy, since std::copy_n does no bounds check of its own.
                if (!fits(*bytes, offset, count)) {
                    throw FormatError("stream read out of range");
                }
                std::copy_n(bytes->data() + offset, count, static_cast<std::uint8_t*>(out));
            }};
}

}  // namespace

Vfs::Vfs(const Volume* volume) : volume_(volume) {}

std::optional<Bytes> Vfs::read(const std::string& raw_path) const {
    const std::string path = normalize_vfs_path(raw_path);
    if (path == "disc/.key") {
        return text_if(volume_, disc_key());
    }
    if (path == "disc/.region") {
        return text_if(volume_, region().to_text());
    }
    if (path == "disc/.language") {
        // Without a disc there is normally no language to report, but a language set by the player
        // is still passed on.
        return text_if(volume_ || language_override(), text::language_code(language()));
    }
    if (path == "disc/.core.zv3") {
        return volume_ ? volume_->read_program() : std::nullopt;
    }
    if (path == "mods/.cars") {
        return text_if(true, content_list());
    }
    if (path == "mods/.wheels") {
        return text_if(true, wheel_list());
    }
    // Has to come before the plain read, which does not know the index's rims and would find only
    // the disc's file or nothing.
    if (const std::optional<ModRim> rim = rim_of(path)) {
        return read_rim(*rim);
    }
    return read_plain(path);
}

std::optional<Bytes> Vfs::read_plain(const std::string& path) const {
    // A path that a mod claims never falls back to the disc: if the mod's file is refused, the
    // result is none.
    if (const std::optional<std::string> host_path = host_path_of(path)) {
        return read_mod_file(path, *host_path);
    }
    if (const Volume::Entry* entry = volume_ ? volume_->find(path) : nullptr) {
        return volume_->read(*entry);
    }
    return std::nullopt;
}

std::optional<Bytes> Vfs::read_rim(const ModRim& rim) const {
    // Not through `read`: a wheel may name itself, or one that names it.
    std::optional<Bytes> model =
        rim.disc_path.empty() ? read_mod_file(rim.file, rim.file) : read_plain(rim.disc_path);
    // A rim with the default shape is handed on as it was read; only a changed shape costs a
    // wrapped copy.
    if (model && rim.shape != RimShape()) {
        return wrap_shaped_rim(*model, rim.shape);
    }
    return model;
}

// Returns a copy of the host path, because a reference into the index could dangle once the lock
// is released and the mods are scanned again.
std::optional<std::string> Vfs::host_path_of(const std::string& path) const {
    const std::shared_lock lock(mutex_);
    const auto found = index_.files.find(path);
    if (found == index_.files.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<ModRim> Vfs::rim_of(const std::string& path) const {
    const std::shared_lock lock(mutex_);
    const auto found = index_.mod_rims.find(path);
    // A whole file supplied by a mod wins over a rim at the same path.
    if (found == index_.mod_rims.end() || index_.files.contains(path)) {
        return std::nullopt;
    }
    return found->second;
}

std::string Vfs::content_list() const {
    const std::shared_lock lock(mutex_);
    std::string text;
    for (const ModInfo& mod : mods_) {
        if (!mod.active()) {
            continue;
        }
        // Writes one line for each path, the mod's id and the path with a tab between. Makers come
        // first, then cars, courses and events, and mods keep their priority order.
        for (const auto* paths : {&mod.makers, &mod.cars, &mod.courses, &mod.events}) {
            for (const std::string& path : *paths) {
                text += mod.id + '\t' + path + '\n';
            }
        }
    }
    return text;
}

std::string Vfs::wheel_list() const {
    const std::shared_lock lock(mutex_);
    std::string text;
    for (const ModWheelDef& wheel : index_.wheel_defs) {
        // The folder is left empty when no listed mod has the wheel's id, so each line still has
        // its four fields.
        const auto mod = std::ranges::find(mods_, wheel.mod, &ModInfo::id);
        const std::string dir = mod == mods_.end() ? "" : mod->dir;
        text += wheel.mod + '\t' + wheel.path + '\t' + dir + '\t' + wheel.error + '\n';
    }
    return text;
}

// Captures a bare `this`, unlike the streams below, which try to hold a shared owner.
ReadFn Vfs::reader() const {
    return [this](const std::string& path) { return read(path); };
}

std::optional<Vfs::Stream> Vfs::open_stream(const std::string& raw_path) const {
    // `path` is a reference that may refer to `room`, so `room` must live as long as `path` is
    // used.
    std::string room;
    const std::string& path = normal_vfs_path(raw_path, room);
    if (const std::optional<std::string> host_path = host_path_of(path)) {
        return host_stream(*host_path);
    }
    const Volume::Entry* entry = volume_ ? volume_->find(path) : nullptr;
    if (!entry) {
        return std::nullopt;
    }
    // A compressed entry cannot be read from an arbitrary offset, so it is unpacked whole and
    // served from memory.
    if (entry->compressed) {
        return memory_stream(volume_->read(*entry));
    }
    // weak_from_this().lock() gives null, not an exception, when no shared pointer owns this
    // object; the caller must then keep it alive. The entry is captured by value, so the stream
    // does not depend on the pointer found above.
    auto read_range = [owner = weak_from_this().lock(), volume = volume_, file = *entry](
                          std::uint64_t offset, void* out, std::size_t count) {
        volume->read_range(file, offset, out, count);
    };
    return Stream{entry->size, std::move(read_range)};
}

bool Vfs::exists(const std::string& raw_path) const {
    std::string room;
    const std::string& path = normal_vfs_path(raw_path, room);
    const std::shared_lock lock(mutex_);
    return index_.holds(path, volume_);
}

const Volume::Entry* Vfs::file_in_place(const std::string& raw_path) const {
    std::string room;
    const std::string& path = normal_vfs_path(raw_path, room);
    // `volume_` is set once in the constructor, so it needs no lock; only the mod tables below do.
    const Volume::Entry* entry = volume_ ? volume_->find(path) : nullptr;
    if (!entry || entry->compressed) {
        return nullptr;
    }
    const std::shared_lock lock(mutex_);
    // A path in either mod table may have other content than the disc's, so reading in place is
    // refused for both.
    return index_.files.contains(path) || index_.sources.contains(path) ? nullptr : entry;
}

std::string Vfs::source_of(const std::string& raw_path) const {
    std::string room;
    const std::string& path = normal_vfs_path(raw_path, room);
    const std::shared_lock lock(mutex_);
    // Mods are asked first because they lie over the disc. Synthetic files are in neither place
    // and give an empty string.
    if (const auto found = index_.sources.find(path); found != index_.sources.end()) {
        return found->second;
    }
    return volume_ && volume_->find(path) ? "disc" : "";
}

std::vector<std::string> Vfs::list_dir(const std::string& raw_dir) const {
    const std::string dir = normalize_vfs_path(raw_dir);
    DirListing listing(dir);
    // The volume is listed before the lock is taken, so writers wait only while the mods' paths
    // are merged in.
    if (volume_) {
        for (const std::string& name : volume_->list_dir(dir)) {
            listing.add(name);
        }
    }
    const std::shared_lock lock(mutex_);
    listing.add_keys(index_.files);
    listing.add_keys(index_.mod_rims);
    return listing.names();
}

const RegionData& Vfs::region() const {
    // Static, so the returned reference stays valid when there is no volume.
    static const RegionData kWithoutDisc;
    return volume_ ? volume_->region : kWithoutDisc;
}

std::string Vfs::disc_key() const {
    // Without a volume the key comes from the default region, so mod switches still have a section
    // to live in.
    return volume_ ? volume_->disc_key() : region_key(region().region);
}

text::Language Vfs::language() const {
    return language_override().value_or(region().default_language());
}

std::optional<text::Language> Vfs::language_override() const {
    const std::shared_lock lock(mutex_);
    return language_override_;
}

void Vfs::set_language_override(std::optional<text::Language> language) {
    const std::unique_lock lock(mutex_);
    language_override_ = language;
}

std::vector<ModInfo> Vfs::mods() const {
    const std::shared_lock lock(mutex_);
    return mods_;
}

std::vector<ModWheelDef> Vfs::wheel_defs() const {
    const std::shared_lock lock(mutex_);
    return index_.wheel_defs;
}

WheelDirs Vfs::wheel_dirs() const {
    const std::shared_lock lock(mutex_);
    return wheel_dirs_;
}

std::shared_ptr<const texture_pack::PackFiles> Vfs::mod_pack() const {
    const std::shared_lock lock(mutex_);
    return index_.mod_pack;
}

std::string Vfs::mods_section() const {
    return mods_section_of(disc_key());
}

void Vfs::scan_mods(const std::string& mods_dir, const IniDocument* config) {
    // The folders are scanned before the lock is taken, so lookups go on meanwhile with the old
    // mods.
    std::vector<ModInfo> found =
        scan_mod_folders(mods_dir, config, disc_key(), volume_ ? volume_->serial : "");
    const std::unique_lock lock(mutex_);
    mods_ = std::move(found);
    // Built from the new `mods_` under the same lock, so no lookup sees a new list with an old
    // index.
    index_ = ModIndex::build(mods_, volume_, wheel_dirs_);
}

void Vfs::set_mod_enabled(const std::string& id, bool enabled) {
    const std::unique_lock lock(mutex_);
    // An unknown id changes no mod; the index is rebuilt all the same.
    for (ModInfo& mod : mods_) {
        if (mod.id == id) {
            mod.enabled = enabled;
        }
    }
    index_ = ModIndex::build(mods_, volume_, wheel_dirs_);
}

void Vfs::set_wheel_dirs(WheelDirs dirs) {
    const std::unique_lock lock(mutex_);
    wheel_dirs_ = std::move(dirs);
    // The index is built from these folders as well, so a change to them needs a rebuild.
    index_ = ModIndex::build(mods_, volume_, wheel_dirs_);
}

void Vfs::rebuild_index() {
    const std::unique_lock lock(mutex_);
    index_ = ModIndex::build(mods_, volume_, wheel_dirs_);
}

}  // namespace trov
