/*
 * Opens a disc image and works out which release it holds. Both `open` functions end in the
 * private constructor, which reads the boot configuration, finds the volume's part files,
 * fingerprints them with the program, and matches the result against the known releases. From that
 * follow the region, the title and the key, and last the volume is opened with them. The steps
 * pass their results on through `info_`, so their order matters.
 */
#include "disc/disc.h"

#include <algorithm>

#include "core/bytes/format_error.h"
#include "core/bytes/sha256.h"
#include "core/documents/ini.h"
#include "core/files/reader.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "disc/files/core_image.h"
#include "disc/image/chd_image.h"

namespace trov {
namespace {

constexpr const char* kProgramFile = "CORE.ZV3";
// Eight bytes of the digest make a fingerprint of sixteen hex digits.
constexpr std::size_t kFingerprintBytes = 8;
constexpr std::size_t kMaxKeyLength = 32;

/// "cdrom0:\ABCD_123.45;1" gives "ABCD_123.45".
std::string serial_of_boot_path(std::string_view path) {
    // Without a separator the search gives npos, and adding 1 wraps to 0, so a bare file name is
    // kept whole. A missing ';' likewise keeps everything to the end.
    path.remove_prefix(path.find_last_of("/:\\") + 1);
    return std::string(path.substr(0, path.find(';')));
}

void match_release(DiscInfo& info) {
    for (const KnownDisc& known : known_discs()) {
        // Serial and version must both match. There is no early exit, so if two entries matched,
        // the later one would win.
        if (info.serial == known.serial && info.version == known.version) {
            info.verified = known.verified;
            info.reported_working = !known.verified;
            info.title = known.title;
            // An entry without a recorded fingerprint cannot differ.
            info.files_differ = known.files && info.files != known.files;
        }
    }
    const char* serial = info.serial.c_str();
    const char* version = info.version.c_str();
    // Tested first because a modified copy also has one of the other flags set: it keeps the title
    // and status of the release it claims to be.
    if (info.files_differ) {
        log_message(LogLevel::warning,
                    "Disc %s v%s: files differ from the release's (a modified copy)", serial,
                    version);
    } else if (info.reported_working) {
        log_message(LogLevel::info, "Disc %s v%s: reported working", serial, version);
    } else if (!info.verified) {
        info.title = "Unverified Duvaro 3 disc";
        log_message(LogLevel::warning, "Disc %s v%s has not been verified; continuing", serial,
                    version);
    }
}

Region region_without_program(const DiscInfo& info) {
    if (const std::optional<Region> region = region_of_serial(info.serial)) {
        return *region;
    }
    // Only PAL is decided by the video mode; any other value, even an empty one, ends in the
    // default below.
    if (info.video_mode == "PAL") {
        return Region::pal;
    }
    log_message(LogLevel::warning, "Disc %s: region not recognised; using the NTSC-U data set",
                info.serial.c_str());
    return Region::ntsc_u;
}

void identify_region(DiscInfo& info, ByteSpan program) {
    std::optional<Region> region;
    ProgramFiles files;
    // A program that cannot be decoded does not stop the disc from opening. The region is then
    // guessed from the serial and video mode, and `files` stays at its defaults.
    try {
        const CoreImage image = CoreImage::decode(program);
        region = region_of_program(image.bytes);
        // Comes after the region is stored, so a failure here still leaves the region found in the
        // program.
        files = files_of_program(image.bytes);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "CORE.ZV3: %s", error.what());
    }
    info.region = region ? *region : region_without_program(info);
    info.region_data = RegionData::of_program(info.region, files);
}

void name_vexlin_release(DiscInfo& info) {
    // Releases in the known list keep their listed title. The game comes from `region_data`, so
    // this must run after `identify_region`.
    if (info.verified || info.reported_working || info.region_data.game != GameKind::vexlin) {
        return;
    }
    const char* release = vexlin_release(info.serial);
    info.title =
        release ? std::string("Duvaro Vexlin ") + release : "Unverified Duvaro Vexlin disc";
}

void log_opened(const std::string& path, const DiscInfo& info) {
    log_message(LogLevel::info, "Opened %s (%s v%s, %s, %s data, files %s, key %s)", path.c_str(),
                info.serial.c_str(), info.version.c_str(), info.video_mode.c_str(),
                region_name(info.region), info.files.c_str(), info.key.c_str());
    const RegionData& data = info.region_data;
    if (data.db || data.gcf) {
        log_message(LogLevel::info, "%s: its program's files: database/paramdb%s.db, %s",
                    game_name(data.game), data.db_suffix().c_str(), data.gcf_path().c_str());
    }
}

}  // namespace

/// One part file of the volume.
struct Disc::Vol {
    // Counted in bytes from the start of the image, not of the layer.
    std::uint64_t offset;
    std::uint64_t size;
    std::uint32_t toc_size;
    bool main;
};

std::unique_ptr<Disc> Disc::open(const std::string& path) {
    std::unique_ptr<File> file = File::open(path);
    if (!file) {
        throw FormatError("Could not open file: " + path);
    }
    if (ChdImage::is_chd(*file)) {
        // The CHD reader takes the place of the file as the image, so the rest of the code handles
        // both formats alike.
        return open(ChdImage::open(std::move(file)));
    }
    return open(std::move(file));
}

std::unique_ptr<Disc> Disc::open(std::unique_ptr<Reader> image) {
    return std::unique_ptr<Disc>(new Disc(std::move(image)));
}

// Members are initialised in the order the class declares them, so `image_` must stay declared
// before `layers_`, which is built by reading through it. That order also destroys the volume and
// the layers before the image they use.
Disc::Disc(std::unique_ptr<Reader> image) : image_(std::move(image)), layers_(iso_layers(*image_)) {
    info_.volume_id = layers_.front()->volume_id();
    check_completeness();
    read_system_cnf();

    const bool has_program = find_file(kProgramFile).has_value();
    const std::vector<Vol> parts = find_volume_parts();
    if (!has_program || parts.empty()) {
        throw FormatError(
            "This does not look like a Duvaro 3 disc image (CORE.ZV3 / ZV3.VOL missing).");
    }
    const Bytes program = read_core_zv3();
    // From here each step needs the ones before: matching uses the fingerprint, the region falls
    // back on the serial and video mode, the Vexlin title needs the game, and the key needs the
    // region and fingerprint.
    info_.files = fingerprint(program, parts);
    match_release(info_);
    identify_region(info_, program);
    name_vexlin_release(info_);
    info_.key = disc_key(info_);
    open_volume(parts);
    log_opened(image_->path(), info_);
}

Disc::~Disc() = default;

void Disc::check_completeness() {
    std::uint64_t expected = 0;
    for (const auto& layer : layers_) {
        // The end of the furthest layer counts, not the sum of the sizes. A layer of 4 GB at 0 and
        // one of 3 GB starting at 4 GB expect 7 GB.
        expected = std::max(expected, layer->offset_of(0) + layer->volume_bytes());
    }
    // A short image is only warned about; opening goes on, and fails later if something needed
    // cannot be read.
    info_.warning = incomplete_image(image_->size(), expected);
    if (!info_.warning.empty()) {
        log_message(LogLevel::warning, "%s (%s)", info_.warning.c_str(), image_->path().c_str());
    }
}

void Disc::read_system_cnf() {
    const auto file = find_file("SYSTEM.CNF");
    // The serial, version and video mode then stay empty, and later steps use their fallbacks.
    if (!file) {
        return;
    }
    const IniDocument config = IniDocument::parse(as_text(file->first->read(file->second)));
    info_.serial = serial_of_boot_path(config.get("", "BOOT2").value_or(""));
    info_.version = config.get("", "VER").value_or("");
    info_.video_mode = config.get("", "VMODE").value_or("");
}

std::vector<Disc::Vol> Disc::find_volume_parts() const {
    std::vector<Vol> parts;
    for (const auto& layer : layers_) {
        for (const Iso9660::Entry& entry : layer->list("")) {
            const std::string name = to_lower(entry.name);
            // Skipping files shorter than a header keeps the read below within the file.
            if (entry.dir || !name.ends_with(".vol") || entry.size < Volume::kHeaderSize) {
                continue;
            }
            const std::uint64_t offset = layer->offset_of(entry.sector);
            const Bytes header = image_->read_at(offset, Volume::kHeaderSize);
            if (read_u32(header, 0) == Volume::kMagic) {
                parts.push_back(
                    {offset, entry.size, read_u32(header, Volume::kTocSizeAt), name == "zv3.vol"});
            }
        }
    }
    // Puts ZV3.VOL first, then the others from the largest table of contents down; ties keep the
    // order of the disc. With tables of 900, 200 (ZV3.VOL) and 400 bytes, the result is 200, 900,
    // 400. Both the fingerprint and `open_volume` depend on this order.
    std::ranges::stable_sort(parts, [](const Vol& a, const Vol& b) {
        return a.main != b.main ? a.main : a.toc_size > b.toc_size;
    });
    return parts;
}

std::string Disc::fingerprint(ByteSpan program, const std::vector<Vol>& parts) const {
    Sha256 hash;
    hash.update(program);
    for (const Vol& part : parts) {
        // Only the table of contents is hashed, which spares reading the whole volume. The smaller
        // of the two sizes is used so that a wrong size in the header cannot carry the read beyond
        // the part.
        hash.update(
            image_->read_at(part.offset, std::min<std::uint64_t>(part.size, part.toc_size)));
    }
    const Sha256::Digest digest = hash.finish();
    return to_hex(ByteSpan(digest).first(kFingerprintBytes));
}

void Disc::open_volume(const std::vector<Vol>& parts) {
    // Needs at least one part, which the constructor has checked; the first becomes the base and
    // the rest are added to it.
    volume_ = std::make_unique<Volume>(*image_, parts[0].offset, parts[0].size, "ZV3.VOL");
    for (std::size_t i = 1; i < parts.size(); ++i) {
        volume_->add_part(parts[i].offset, parts[i].size);
    }
    // Reads the program again on demand instead of keeping it in memory. The function holds
    // `this`, so it must not be called after the disc is gone.
    volume_->program_reader = [this] { return read_core_zv3(); };
    volume_->region = info_.region_data;
    volume_->key = info_.key;
    volume_->serial = info_.serial;
}

std::optional<std::pair<const Iso9660*, Iso9660::Entry>> Disc::find_file(
    const std::string& path) const {
    for (const auto& layer : layers_) {
        // The first layer that has the path wins. An entry's sector counts within its own layer,
        // so the layer is returned with it and must be the one to read it.
        if (std::optional<Iso9660::Entry> entry = layer->find(path)) {
            return std::pair(layer.get(), std::move(*entry));
        }
    }
    return std::nullopt;
}

std::vector<const Iso9660*> Disc::file_systems() const {
    std::vector<const Iso9660*> systems;
    for (const auto& layer : layers_) {
        // The disc keeps ownership; the pointers are good for as long as it lives.
        systems.push_back(layer.get());
    }
    return systems;
}

Bytes Disc::read_core_zv3() const {
    const auto file = find_file(kProgramFile);
    if (!file) {
        throw FormatError("CORE.ZV3 missing");
    }
    return file->first->read(file->second);
}

std::string disc_key(const DiscInfo& info) {
    for (const KnownDisc& known : known_discs()) {
        // The serial alone decides here, so an unlisted version of a known disc shares the key of
        // its region.
        if (info.serial == known.serial) {
            return region_key(info.region);
        }
    }
    std::string key = short_serial(info.serial);
    // The key also names folders, so anything but letters, digits and '-' is replaced: "AB.12"
    // becomes "AB_12".
    for (char& byte : key) {
        if (!is_alnum(byte) && byte != '-') {
            byte = '_';
        }
    }
    // Without a usable serial, the first eight hex digits of the fingerprint tell such discs
    // apart, so `info.files` must be set before.
    if (key.empty() || key.size() > kMaxKeyLength) {
        return "disc-" + info.files.substr(0, 8);
    }
    return key;
}

std::string incomplete_image(std::uint64_t image_bytes, std::uint64_t expected_bytes) {
    // An image longer than expected passes, as extra bytes at the end lose nothing.
    if (image_bytes >= expected_bytes) {
        return {};
    }
    return strprintf(
        "This disc image is incomplete (%.2f of %.2f GB). Make the image again from your disc.",
        static_cast<double>(image_bytes) / 1e9, static_cast<double>(expected_bytes) / 1e9);
}

}  // namespace trov
