#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "disc/files/volume.h"
#include "disc/image/iso9660.h"
#include "disc/release/region.h"
#include "disc/release/releases.h"

namespace trov {

/// What identifies a disc.
struct DiscInfo {
    std::string serial;
    std::string version;
    std::string video_mode;
    std::string volume_id;
    bool verified = false;
    bool reported_working = false;
    std::string title;
    Region region = Region::ntsc_u;
    RegionData region_data;
    std::string warning;        ///< set when the image is shorter than its file system says
    std::string files;          ///< fingerprint of the program and the tables of contents
    bool files_differ = false;  ///< a known release, but not its fingerprint
    std::string key;            ///< see `disc_key`
};

/// An open ISO or CHD image of the game. Immutable, so any thread may read it. It must outlive
/// everything that uses its volume.
class Disc {
public:
    /// Throws FormatError with a text fit to show the player.
    static std::unique_ptr<Disc> open(const std::string& path);
    /// The same for an image that is already open, as plain sectors.
    static std::unique_ptr<Disc> open(std::unique_ptr<Reader> image);

    Disc(const Disc&) = delete;
    Disc& operator=(const Disc&) = delete;
    ~Disc();

    const DiscInfo& info() const { return info_; }
    Volume& volume() const { return *volume_; }
    Reader& image() const { return *image_; }

    /// A file outside the volume, with the layer that holds it.
    std::optional<std::pair<const Iso9660*, Iso9660::Entry>> find_file(
        const std::string& path) const;
    std::vector<const Iso9660*> file_systems() const;
    /// The program file, still packed.
    Bytes read_core_zv3() const;

private:
    struct Vol;

    explicit Disc(std::unique_ptr<Reader> image);
    void check_completeness();
    void read_system_cnf();
    std::vector<Vol> find_volume_parts() const;
    std::string fingerprint(ByteSpan program, const std::vector<Vol>& parts) const;
    void open_volume(const std::vector<Vol>& parts);

    std::unique_ptr<Reader> image_;
    std::vector<std::unique_ptr<Iso9660>> layers_;
    std::unique_ptr<Volume> volume_;
    DiscInfo info_;
};

/// Names the release in the configuration, the mod switches and the replay folders.
std::string disc_key(const DiscInfo& info);

/// The message about an image that is too short; empty when it is not.
std::string incomplete_image(std::uint64_t image_bytes, std::uint64_t expected_bytes);

}  // namespace trov
