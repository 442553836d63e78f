#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/read_fn.h"
#include "disc/files/vfs_path.h"
#include "disc/files/volume.h"
#include "disc/mods/mod_index.h"
#include "disc/release/region.h"

namespace trov {

/// The one view of the game's files: the disc's volume, the active mods laid over it, and a few
/// synthetic files ("disc/.key", "disc/.region", "disc/.language", "disc/.core.zv3", "mods/.cars",
/// "mods/.wheels") that carry facts to loaders which only have a reader function.
///
/// Any thread may look things up while another changes the mods or the language; a lookup sees the
/// state from before or after the change. Failures of the volume arrive as FormatError.
class Vfs : public std::enable_shared_from_this<Vfs> {
public:
    using WheelDirs = trov::WheelDirs;

    /// Random access to a large file. `read` throws when out of range, and keeps alive whatever it
    /// needs, the `Vfs` included if a shared pointer owns that.
    struct Stream {
        std::uint64_t size = 0;
        std::function<void(std::uint64_t offset, void* out, std::size_t count)> read;
    };

    /// `volume` is not owned and may be null, which leaves the mods alone.
    explicit Vfs(const Volume* volume);

    std::optional<Bytes> read(const std::string& path) const;
    /// `read` as a function; it must not outlive this `Vfs`.
    ReadFn reader() const;
    /// Synthetic files and wheels that are put together on reading have no stream.
    std::optional<Stream> open_stream(const std::string& path) const;
    /// False for synthetic files.
    bool exists(const std::string& path) const;
    /// The disc's own file at `path`, when it is stored whole and no mod replaces it, so that it
    /// can be read in place (`Volume::read_range`) for as long as the volume lasts; else null.
    const Volume::Entry* file_in_place(const std::string& path) const;
    /// The id of the mod that supplies the file, "disc", or empty.
    std::string source_of(const std::string& path) const;
    /// Subfolders (ending in '/') first, then files; each group sorted.
    std::vector<std::string> list_dir(const std::string& dir) const;

    const Volume* volume() const { return volume_; }
    /// The volume's region data, or the default without a volume.
    const RegionData& region() const;
    std::string disc_key() const;

    text::Language language() const;
    std::optional<text::Language> language_override() const;
    void set_language_override(std::optional<text::Language> language);

    /// Copies of the current state. Mods come lowest priority first.
    std::vector<ModInfo> mods() const;
    std::vector<ModWheelDef> wheel_defs() const;
    WheelDirs wheel_dirs() const;
    /// The active mods' texture replacements; null when they have none.
    std::shared_ptr<const texture_pack::PackFiles> mod_pack() const;

    /// The configuration section with this disc's mod switches.
    std::string mods_section() const;
    /// `config` holds the player's switches and may be null.
    void scan_mods(const std::string& mods_dir, const IniDocument* config);
    /// Leaves the configuration to the caller.
    void set_mod_enabled(const std::string& id, bool enabled);
    void set_wheel_dirs(WheelDirs dirs);
    /// Reads the mods' wheel files again.
    void rebuild_index();

private:
    std::optional<Bytes> read_plain(const std::string& path) const;
    std::optional<Bytes> read_rim(const ModRim& rim) const;
    std::optional<std::string> host_path_of(const std::string& path) const;
    std::optional<ModRim> rim_of(const std::string& path) const;
    std::string content_list() const;
    std::string wheel_list() const;

    const Volume* const volume_;

    /// Guards the members below. Lookups hold it only to search, never while they read a file.
    mutable std::shared_mutex mutex_;
    WheelDirs wheel_dirs_;
    std::optional<text::Language> language_override_;
    std::vector<ModInfo> mods_;
    ModIndex index_;
};

}  // namespace trov
