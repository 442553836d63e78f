/*
 * Parses every .pmb, .mbl and .imgs file on the disc and prints totals for each extension.
 * cmd_survey feeds all volume entries to one Survey, whose add() catches the exceptions of a
 * single file, so a bad file is recorded and the walk goes on. The printed report and the exit
 * status both come from the counts and failures gathered that way.
 */
#include <algorithm>
#include <cstdio>
#include <map>

#include "core/files/paths.h"
#include "menu/files/imgs.h"
#include "menu/files/mbl_file.h"
#include "menu/pages/menu_scene.h"
#include "tool/command.h"
#include "tool/menu/menu_commands.h"

namespace trov::tool::menus {
namespace {

class Survey {
public:
    void add(const Volume& volume, const Volume::Entry& entry) {
        const std::string extension(path_extension(entry.path));
        if (extension != ".pmb" && extension != ".mbl" && extension != ".imgs") {
            return;
        }
        // The first file of an extension creates its record, so an extension that does not occur
        // gets no line in the report.
        Kind& kind = kinds_[extension];
        // Counted before the attempt, while parsed is counted after it, so the difference between
        // the two is the number of failures.
        ++kind.seen;
        try {
            const Bytes bytes = volume.read(entry);
            if (extension == ".mbl") {
                kind.legacy += menu::MblFile::parse(bytes).legacy;
            } else if (extension == ".imgs") {
                add_image_set(bytes);
            } else if (!bytes.empty()) {
                add_scene(menu::MenuScene::load(bytes, entry.path), kind);
            }
            ++kind.parsed;
        } catch (const std::exception& error) {
            kind.failures.push_back(entry.path + ": " + shown(error.what()).c_str());
        }
    }

    // Only files that threw count here. Images that could not be decoded appear in the totals but
    // do not change the exit status, and a disc without menu files passes.
    bool all_parsed() const {
        return std::ranges::all_of(kinds_,
                                   [](const auto& kind) { return kind.second.failures.empty(); });
    }

    void print() const {
        for (const auto& [extension, kind] : kinds_) {
            std::printf("%s: %d/%d parsed (%d legacy layout)\n", extension.c_str(), kind.parsed,
                        kind.seen, kind.legacy);
            for (const std::string& failure : kind.failures) {
                std::printf("  FAIL %s\n", shown(failure).c_str());
            }
        }
        std::printf("pmb pages %zu, elements %zu; images decoded %zu, failed %zu\n", pages_,
                    elements_, images_ - bad_images_, bad_images_);
    }

private:
    struct Kind {
        int seen = 0;
        int parsed = 0;
        int legacy = 0;
        std::vector<std::string> failures;
    };

    void add_scene(const menu::MenuScene& scene, Kind& kind) {
        // A name size other than 64 is counted as the legacy layout; the comparison adds 0 or 1.
        kind.legacy += scene.pmb.name_width != 64;
        pages_ += scene.pmb.pages.size();
        for (const menu::Page& page : scene.pmb.pages) {
            // Alternatives nested in an element are not counted. A page with 5 items and one layer
            // of 3 elements and 2 widgets adds 10.
            elements_ += page.items.size();
            for (const menu::Layer& layer : page.layers) {
                elements_ += layer.elements.size() + layer.widgets.size();
            }
        }
        images_ += scene.images.size();
        bad_images_ += scene.bad_images;
    }

    void add_image_set(ByteSpan bytes) {
        const menu::Imgs imgs = menu::Imgs::parse(bytes);
        for (std::size_t i = 0; i < imgs.entries.size(); ++i) {
            // An undecodable image counts both as bad and in images_, which is the total that
            // print() subtracts the bad ones from: 10 images with 2 bad print as 8 decoded, 2
            // failed.
            bad_images_ += imgs.decode(bytes, i).rgba.empty();
            ++images_;
        }
    }

    std::map<std::string, Kind> kinds_;
    std::size_t pages_ = 0;
    std::size_t elements_ = 0;
    std::size_t images_ = 0;
    std::size_t bad_images_ = 0;
};

}  // namespace

/// Fails when a menu file cannot be read or parsed.
int cmd_survey(Disc& disc, const Args&) {
    Survey survey;
    for (const Volume::Entry& entry : disc.volume().entries()) {
        survey.add(disc.volume(), entry);
    }
    survey.print();
    return survey.all_parsed() ? 0 : 1;
}

}  // namespace trov::tool::menus
