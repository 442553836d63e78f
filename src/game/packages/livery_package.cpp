#include "game/packages/livery_package.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/files/host_files.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "disc/mods/inside_read.h"
#include "disc/mods/pack_files.h"
#include "game/packages/downloaded_folder.h"
#include "game/packages/install_package.h"
#include "game/packages/package_format.h"
#include "game/paints/car_colors.h"
#include "game/paints/custom_paint.h"
#include "model/texture/decode/livery.h"
#include "mods/liveries/livery_template.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"
#include "video/png.h"

namespace trov::game {
namespace {

constexpr std::string_view kMagic = "TROVLIV1";
constexpr std::size_t kMaxFiles = 64;
constexpr std::size_t kMaxFileData = 16u << 20;
constexpr std::size_t kMaxName = 96;
constexpr std::uint32_t kMaxSide = 4096;
constexpr std::size_t kHashPrefix = 12;
constexpr std::string_view kLiveryIni = "livery.ini";
constexpr std::string_view kModName = "downloaded_liveries";
constexpr std::string_view kModIni =
    "[mod]\nname = Downloaded liveries\ndescription = Liveries other players' cars wore in "
    "online battles\npriority = -100\n";

std::optional<LiveryPackage> refuse(std::string* error, const std::string& text) {
    fail(error, text);
    return std::nullopt;
}

bool safe_name(std::string_view name) {
    if (name.empty() || name.size() > kMaxName || name.front() == '.') {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return is_alnum(c) || c == '-' || c == '.' || c == '_'; });
}

bool is_picture(const std::string& name) {
    return texture_pack::key_in_file_name(name).has_value() && extension_of(name) == "png";
}

std::string clean(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '[' || c == ']' || c == '=' || c == ';' || c == '#') {
            c = ' ';
        }
    }
    return text;
}

bool check_files(const LiveryPackage& package, const LiveryPackage::File*& ini,
                 std::string* error) {
    std::size_t pictures = 0;
    for (const LiveryPackage::File& file : package.files) {
        if (file.name == kLiveryIni) {
            if (ini != nullptr) {
                return fail(error, "two livery.ini files");
            }
            ini = &file;
        } else if (is_picture(file.name)) {
            ++pictures;
        } else {
            return fail(error, file.name + ": only livery.ini and pictures named by a key");
        }
    }
    if (ini == nullptr) {
        return fail(error, "no livery.ini");
    }
    return pictures > 0 || fail(error, "no pictures");
}

bool check_paint(const race::CustomPaint& livery, const Vfs& vfs, const data::CarDatabase* database,
                 std::string* error) {
    race::CarColors colors;
    colors.load(vfs);
    if (database != nullptr) {
        colors.add_mod_cars(*database);
    }
    const std::int32_t paint = std::max(livery.finish, 0);
    const std::vector<std::uint32_t>* ids = colors.ids(livery.model);
    if (ids == nullptr || static_cast<std::int64_t>(ids->size()) < paint + 1) {
        return fail(error, livery.model + " has no paint " + std::to_string(paint) + " here");
    }
    return true;
}

bool check_pictures(const LiveryPackage& package, const race::CustomPaint& livery, const Vfs& vfs,
                    const data::CarDatabase* database, std::string* error) {
    const auto textures =
        race::livery_textures(vfs, database, livery.model, std::max(livery.finish, 0));
    for (const LiveryPackage::File& file : package.files) {
        if (file.name == kLiveryIni) {
            continue;
        }
        if (!textures.contains(*texture_pack::key_in_file_name(file.name))) {
            return fail(error, file.name + ": not one of " + livery.model + "'s textures here");
        }
        const auto size = video::png_size(file.bytes);
        if (!size) {
            return fail(error, file.name + ": not a PNG");
        }
        if (size->width < 1 || size->height < 1 || size->width > kMaxSide ||
            size->height > kMaxSide) {
            return fail(error, file.name + ": larger than 4096 pixels a side");
        }
        try {
            video::decode_png(file.bytes, kMaxSide);
        } catch (const std::exception& failure) {
            return fail(error, file.name + ": " + failure.what());
        }
    }
    return true;
}

/// The bytes written for a file: the ini with its sender, pictures decoded and encoded again.
std::optional<Bytes> installed_bytes(const LiveryPackage::File& file, const std::string& sender,
                                     std::string* error) {
    if (file.name == kLiveryIni) {
        std::string text(as_text(file.bytes));
        if (!text.empty() && text.back() != '\n') {
            text += '\n';
        }
        text += "from = " + clean(sender) + "\n";
        return to_bytes(text);
    }
    try {
        const video::PngImage image = video::decode_png(file.bytes, kMaxSide);
        return video::encode_png(image.width, image.height, image.pixels);
    } catch (const std::exception& failure) {
        fail(error, file.name + ": " + failure.what());
        return std::nullopt;
    }
}

std::string livery_ini(const race::CustomPaint& paint) {
    std::string text = "[livery]\nname = " + clean(paint.name) +
                       "\nauthor = " + clean(paint.author) + "\nmodel = " + paint.model +
                       "\npaint = " + std::to_string(paint.finish) + "\n";
    if (paint.has_color) {
        text += "color = " + race::rgb_text(paint.color) + "\n";
    }
    return text;
}

/// The picture with its alpha replaced by how much of it is the player's work; none when it
/// paints nothing.
std::optional<Bytes> painted_picture(const std::string& folder, const std::string& path,
                                     const scene::Texture& texture,
                                     std::vector<std::string>* left_out) {
    const InsideRead read = read_inside_folder(folder, path, video::largest_png_file(kMaxSide));
    if (read.leads_out && left_out) {
        left_out->push_back(path.substr(std::min(path.size(), folder.size() + 1)));
    }
    const std::optional<Bytes>& bytes = read.bytes;
    if (!bytes) {
        return std::nullopt;
    }
    try {
        video::PngImage image = video::decode_png(*bytes, kMaxSide);
        const zvm1::TemplateTexels tmpl{texture.texels.pixels().data(), texture.width,
                                        texture.height};
        const std::vector<std::uint8_t> mask = zvm1::livery_coverage(image, tmpl);
        if (mask.size() != image.pixels.size() ||
            std::all_of(mask.begin(), mask.end(), [](std::uint8_t m) { return m == 0; })) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < mask.size(); ++i) {
            const std::uint32_t rgb = image.pixels[i] & 0x00FFFFFFu;
            image.pixels[i] = mask[i] == 0 ? 0 : rgb | (static_cast<std::uint32_t>(mask[i]) << 24);
        }
        return video::encode_png(image.width, image.height, image.pixels);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<Bytes> build_livery_package(const race::CustomPaint& paint, const Vfs& vfs,
                                          std::string* error, const data::CarDatabase* database,
                                          std::vector<std::string>* left_out) {
    if (!paint.textures || paint.file.find('/') == std::string::npos) {
        fail(error, "not a livery");
        return std::nullopt;
    }
    const std::string folder = paint.file.substr(0, paint.file.rfind('/'));
    const auto textures = race::livery_textures(vfs, database, paint.model, paint.finish);
    if (textures.empty()) {
        fail(error, paint.model + "'s textures cannot be read");
        return std::nullopt;
    }
    LiveryPackage package;
    package.files.push_back({std::string(kLiveryIni), to_bytes(livery_ini(paint))});
    std::size_t total = package.files.front().bytes.size();
    // The livery's own pictures, as its pack lists them: a link out of the folder is left out.
    std::vector<std::string> outside;
    std::set<std::uint64_t> taken;
    for (const auto& [key, path] : texture_pack::pictures_in(folder, &outside)) {
        const auto texture = textures.find(key);
        // As on this machine's own car, the first picture of a key is the one that paints.
        if (texture == textures.end() || !taken.insert(key).second) {
            continue;
        }
        std::optional<Bytes> picture = painted_picture(folder, path, texture->second, left_out);
        if (!picture) {
            continue;
        }
        total += picture->size();
        if (package.files.size() >= kMaxFiles || total > kMaxFileData) {
            fail(error, "more than 16 MB of pictures");
            return std::nullopt;
        }
        package.files.push_back({"p-" + texture_pack::key_name(key) + ".png", std::move(*picture)});
    }
    for (const std::string& name : outside) {
        log_message(LogLevel::warning, "Livery %s: %s leads out of its folder and is not shared",
                    folder.c_str(), name.c_str());
        if (left_out) {
            left_out->push_back(name);
        }
    }
    if (package.files.size() == 1) {
        fail(error, "nothing painted");
        return std::nullopt;
    }
    return serialize_livery_package(package);
}

Bytes serialize_livery_package(const LiveryPackage& package) {
    net::Writer w;
    w.bytes(as_bytes(kMagic));
    w.u16_(static_cast<std::uint16_t>(package.files.size()));
    for (const LiveryPackage::File& file : package.files) {
        w.str(file.name);
        w.u32_(static_cast<std::uint32_t>(file.bytes.size()));
        w.bytes(file.bytes);
    }
    return std::move(w.buf);
}

std::optional<LiveryPackage> parse_livery_package(ByteSpan bytes, std::string* error) {
    if (bytes.size() < 10 || bytes.size() > kMaxLiveryBytes ||
        as_text(bytes.first(kMagic.size())) != kMagic) {
        return refuse(error, "not a livery package");
    }
    net::Reader r(bytes.subspan(kMagic.size()));
    const std::uint16_t count = r.u16_();
    if (!r.ok || count < 1 || count > kMaxFiles) {
        return refuse(error, "bad file count");
    }
    LiveryPackage package;
    std::uint64_t total = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        LiveryPackage::File file;
        file.name = r.str();
        const std::uint32_t size = r.u32_();
        total += size;
        if (!r.ok || r.remaining() < size || total > kMaxFileData) {
            return refuse(error, "package truncated or too large");
        }
        if (!safe_name(file.name)) {
            return refuse(error, "bad file name");
        }
        const ByteSpan data = r.bytes(size);
        file.bytes.assign(data.begin(), data.end());
        package.files.push_back(std::move(file));
    }
    if (r.remaining() > 0) {
        return refuse(error, "package truncated");
    }
    return package;
}

bool validate_livery_package(const LiveryPackage& package, const Vfs& vfs,
                             const std::string& expected_model, std::string* error,
                             const data::CarDatabase* database) {
    const LiveryPackage::File* ini = nullptr;
    if (!check_files(package, ini, error)) {
        return false;
    }
    std::string why;
    const auto livery = race::parse_custom_paint(as_text(ini->bytes), &why);
    if (!livery) {
        return fail(error, "livery.ini: " + why);
    }
    if (!expected_model.empty() && livery->model != expected_model) {
        return fail(error, "livery.ini names " + livery->model + ", not " + expected_model);
    }
    return check_paint(*livery, vfs, database, error) &&
           check_pictures(package, *livery, vfs, database, error);
}

std::string downloaded_livery_id(const std::string& hash) {
    return std::string(kModName) + "/dl-" + hash.substr(0, kHashPrefix);
}

std::optional<std::string> install_livery_package(const LiveryPackage& package,
                                                  const std::string& hash,
                                                  const std::string& mods_dir,
                                                  const std::string& sender, std::string* error) {
    const std::optional<std::string> folder_name = downloaded_folder_name(hash);
    if (!folder_name) {
        fail(error, "bad package hash");
        return std::nullopt;
    }
    const std::string mod =
        (mods_dir.empty() ? std::string() : mods_dir + "/") + std::string(kModName);
    const std::string place = mod + "/liveries/" + *folder_name;
    const std::string staged = staging_dir_of(mods_dir) + "/" + *folder_name;
    std::error_code ignored;
    std::filesystem::remove_all(staged, ignored);
    if (!host_make_dir(staged) || !host_make_dir(mod + "/liveries")) {
        fail(error, "cannot create " + place);
        return std::nullopt;
    }
    if (!host_path_exists(mod + "/mod.ini")) {
        write_host_text(mod + "/mod.ini", kModIni);
    }
    for (const LiveryPackage::File& file : package.files) {
        std::optional<Bytes> bytes;
        if (!safe_name(file.name)) {
            fail(error, "unsafe name");
        } else if ((bytes = installed_bytes(file, sender, error)) &&
                   !write_host_file(staged + "/" + file.name, *bytes)) {
            fail(error, "cannot write " + place + "/" + file.name);
            bytes.reset();
        }
        if (!bytes) {
            std::filesystem::remove_all(staged, ignored);
            std::filesystem::remove(staging_dir_of(mods_dir), ignored);
            return std::nullopt;
        }
    }
    const bool placed = move_into_place(staged, place, error);
    std::filesystem::remove(staging_dir_of(mods_dir), ignored);
    if (!placed) {
        return std::nullopt;
    }
    return place;
}

}  // namespace trov::game
