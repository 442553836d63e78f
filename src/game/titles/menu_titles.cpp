// The titles on the career menus' series and licence panels.

#include <map>
#include <optional>
#include <string_view>

#include "core/log/log.h"
#include "disc/vfs.h"
#include "game/titles/event_titles.h"
#include "game/titles/menu_key.h"
#include "menu/files/career_page_names.h"
#include "menu/files/mbl_file.h"
#include "menu/files/pmb_file.h"
#include "text/codec.h"

namespace trov::game {
namespace {

constexpr std::string_view kSeriesPages = menu::page::kSeries;
constexpr std::string_view kLicensePages = menu::page::kLicences;
constexpr std::string_view kLicenseTitle = "license_title";
constexpr std::string_view kEventText = "event_text";

/// The career's layout files, each read at most once.
class Layouts {
public:
    // Holds `vfs` by reference, so it must outlive this object; the language is the object's own
    // copy.
    Layouts(const Vfs& vfs, std::string language) : vfs_(vfs), language_(std::move(language)) {}

    /// Null for a layout that is not on the disc.
    const menu::PmbFile* scene(std::uint16_t number) {
        // The empty entry goes in before the file is read, so a missing layout is remembered too
        // and not looked for again.
        const auto [at, added] = scenes_.try_emplace(number);
        if (added) {
            const std::string path =
                "menu/" + language_ + "/zv_mode" + std::to_string(number) + ".pmb";
            if (const std::optional<Bytes> bytes = vfs_.read(path)) {
                at->second = menu::PmbFile::parse(*bytes);
            }
        }
        // The pointer leads into a map node, which stays in place when further layouts are added,
        // so it is valid as long as this object lives.
        return at->second ? &*at->second : nullptr;
    }

private:
    const Vfs& vfs_;
    std::string language_;
    std::map<std::uint16_t, std::optional<menu::PmbFile>> scenes_;
};

/// The text of the last element of the list that has one and whose name passes.
template <typename Passes>
std::optional<std::string> last_text(const std::vector<menu::Element>& elements, Passes passes) {
    std::optional<std::string> text;
    for (const menu::Element& element : elements) {
        if (element.text && passes(element)) {
            // Overwrites earlier matches, which is what makes the last one win.
            text = element.text->text;
        }
    }
    return text;
}

// Licence titles among the layer's elements come first; the event text widgets are searched only
// when there is none. A title element with an empty text still counts as found and gives an empty
// title.
std::string panel_title(const menu::Layer& layer) {
    std::optional<std::string> text = last_text(layer.elements, [](const menu::Element& element) {
        return element.name.starts_with(kLicenseTitle);
    });
    if (!text) {
        text = last_text(layer.widgets, [](const menu::Element& element) {
            return element.widget_class() == kEventText;
        });
    }
    // The game's encoding has to become UTF-8 first, because `ascii_form` tells characters apart
    // by their UTF-8 lead bytes.
    return text ? ascii_form(text::game_text_to_utf8(*text)) : std::string();
}

// Joins the two files by name: an item of the flow page names its panel in `focus_layer`, and the
// layout layer of that name carries the title.
void add_page_titles(const menu::MblPage& page, const menu::Page& layout, MenuTitles& titles) {
    for (const menu::MblItem& item : page.items) {
        if (item.focus_layer.empty()) {
            continue;
        }
        for (const menu::Layer& layer : layout.layers) {
            if (layer.name != item.focus_layer) {
                continue;
            }
            // A panel without a title adds no entry and leaves one found earlier under the same
            // key.
            if (std::string title = panel_title(layer); !title.empty()) {
                titles[menu_key(item)] = std::move(title);
            }
        }
    }
}

// Fills the caller's map directly, so titles added before a parser throws are still there for
// `game_menu_titles` to return.
void read_titles(const Vfs& vfs, const std::string& language, MenuTitles& titles) {
    const std::optional<Bytes> flow = vfs.read(kCareerFlow);
    if (!flow) {
        return;
    }
    const menu::MblFile file = menu::MblFile::parse(*flow);
    Layouts layouts(vfs, language);
    for (const menu::MblPage& page : file.pages) {
        // Filtering comes before `scene`, so layouts used only by other pages are never loaded.
        if (!page.name.starts_with(kSeriesPages) && !page.name.starts_with(kLicensePages)) {
            continue;
        }
        const menu::PmbFile* scene = layouts.scene(page.scene);
        // A missing layout is treated like a page not found in it: both give a negative index and
        // the page is skipped.
        const int index = scene ? scene->find_page(page.name) : -1;
        if (index >= 0) {
            add_page_titles(page, scene->pages[static_cast<std::size_t>(index)], titles);
        }
    }
}

}  // namespace

MenuTitles game_menu_titles(const Vfs& vfs, const std::string& language) {
    // Declared outside the try block so that it survives the exception.
    MenuTitles titles;
    try {
        read_titles(vfs, language, titles);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "VI Vedu menu titles: %s", error.what());
    }
    return titles;
}

}  // namespace trov::game
