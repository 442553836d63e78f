#include "game/packages/package_format.h"

#include <algorithm>
#include <set>

#include "core/text/strings.h"
#include "disc/mods/inside_read.h"
#include "disc/mods/mod_file_limit.h"
#include "disc/vfs.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::game {
namespace {

constexpr std::size_t kMagicBytes = 8;
constexpr std::size_t kMaxModel = 16u << 20;
constexpr std::size_t kMaxPicture = 4u << 20;

std::optional<ModPackage> refuse(std::string* error, const std::string& text) {
    fail(error, "package: " + text);
    return std::nullopt;
}

/// Empty when the file may stand; else why not.
std::string file_problem(const ModPackage& package, const ModPackage::File& file,
                         const PackageFormat& format, bool& definition) {
    const std::string ext = extension_of(file.path);
    definition = false;
    if (ext == "ini") {
        const std::string wanted = format.definition_dir + package.label + ".ini";
        if (file.path != wanted) {
            return "the definition must be " + wanted;
        }
        if (file.bytes.size() > format.max_definition) {
            return "definition too large";
        }
        definition = true;
        return {};
    }
    if (ext == "glb") {
        return file.bytes.size() > kMaxModel ? file.path + " is larger than 16 MB" : "";
    }
    if (ext == "png") {
        return file.bytes.size() > kMaxPicture ? file.path + " is larger than 4 MB" : "";
    }
    return "file type not allowed: " + file.path;
}

}  // namespace

Bytes serialize_package(const ModPackage& package, const PackageFormat& format) {
    std::vector<const ModPackage::File*> files;
    for (const ModPackage::File& file : package.files) {
        files.push_back(&file);
    }
    std::stable_sort(files.begin(), files.end(), [&](const auto* a, const auto* b) {
        const bool a_first = format.written_first(a->path);
        const bool b_first = format.written_first(b->path);
        if (a_first != b_first) {
            return a_first;
        }
        return a->path < b->path;
    });
    net::Writer w;
    w.bytes(as_bytes(format.magic));
    w.str(package.label);
    w.u8_(static_cast<std::uint8_t>(files.size()));
    for (const ModPackage::File* file : files) {
        w.str(file->path);
        w.u32_(static_cast<std::uint32_t>(file->bytes.size()));
        w.bytes(file->bytes);
    }
    return std::move(w.buf);
}

std::optional<ModPackage> parse_package(ByteSpan bytes, const PackageFormat& format,
                                        std::string* error) {
    if (bytes.size() > kMaxPackageBytes) {
        return refuse(error, "too large");
    }
    if (bytes.size() < 10 || as_text(bytes.first(kMagicBytes)) != format.magic) {
        return refuse(error, std::string(format.not_this_kind));
    }
    net::Reader r(bytes.subspan(kMagicBytes));
    ModPackage package;
    package.label = r.str();
    const std::uint8_t count = r.u8_();
    if (format.label_ok && (!r.ok || !format.label_ok(package.label))) {
        return refuse(error, "bad label");
    }
    if (!r.ok || count < 1 || count > format.max_files) {
        return refuse(error, "bad file count");
    }
    std::set<std::string> seen;
    int definitions = 0;
    for (std::uint8_t i = 0; i < count; ++i) {
        ModPackage::File file;
        file.path = r.str();
        const std::uint32_t size = r.u32_();
        if (!r.ok || r.remaining() < size) {
            return refuse(error, "truncated");
        }
        if (!safe_package_path(file.path)) {
            return refuse(error, "unsafe path '" + file.path + "'");
        }
        if (!seen.insert(to_lower(file.path)).second) {
            return refuse(error, "duplicate path '" + file.path + "'");
        }
        const ByteSpan data = r.bytes(size);
        file.bytes.assign(data.begin(), data.end());
        bool definition = false;
        if (const std::string problem = file_problem(package, file, format, definition);
            !problem.empty()) {
            return refuse(error, problem);
        }
        definitions += definition ? 1 : 0;
        package.files.push_back(std::move(file));
    }
    if (r.remaining() > 0) {
        return refuse(error, "trailing data");
    }
    if (definitions != 1) {
        return refuse(error, std::string(format.one_definition));
    }
    return package;
}

bool holds_exactly(const ModPackage& package, const ModPackage::File& definition,
                   const std::set<std::string>& referenced, std::string* error) {
    std::set<std::string> held;
    for (const ModPackage::File& file : package.files) {
        if (&file != &definition) {
            held.insert(file.path);
        }
    }
    return held == referenced ||
           fail(error, "the package's files do not match what the definition references");
}

const ModPackage::File* definition_of(const ModPackage& package) {
    const ModPackage::File* found = nullptr;
    for (const ModPackage::File& file : package.files) {
        if (extension_of(file.path) == "ini") {
            found = &file;
        }
    }
    return found;
}

std::string mod_folder(const Vfs& vfs, const std::string& id) {
    std::string folder;
    for (const ModInfo& mod : vfs.mods()) {
        if (mod.id == id) {
            folder = mod.dir;
        }
    }
    return folder;
}

std::optional<std::string> add_host_file(ModPackage& package, const std::string& folder,
                                         const std::string& host_path, std::string* error) {
    if (host_path.empty()) {
        return std::string();
    }
    std::string base = replace_all(folder, "\\", "/");
    const std::string path = replace_all(host_path, "\\", "/");
    if (!base.empty() && base.back() != '/') {
        base += '/';
    }
    const std::string relative = path.starts_with(base) ? path.substr(base.size()) : std::string();
    if (relative.empty() || !safe_package_path(relative)) {
        fail(error, host_path + " is outside the mod folder or has an unusual name");
        return std::nullopt;
    }
    const bool held = std::any_of(package.files.begin(), package.files.end(),
                                  [&](const ModPackage::File& f) { return f.path == relative; });
    if (held) {
        return relative;
    }
    // A link out of the mod would send a file of this machine's to every other player.
    InsideRead read = read_inside_folder(folder, host_path, data::kLargestModFile);
    if (read.leads_out) {
        fail(error, host_path + " leads out of the mod folder");
        return std::nullopt;
    }
    if (!read.bytes) {
        fail(error, "cannot read " + host_path + ": " + read.reason);
        return std::nullopt;
    }
    package.files.push_back({relative, std::move(*read.bytes)});
    return relative;
}

}  // namespace trov::game
