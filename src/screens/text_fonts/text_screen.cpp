/*
 * Holds the text screen's three modes and the data they share. The first update() loads the fonts,
 * the string table and the kanji codes; after that each frame goes to the view of the current
 * mode. The views keep only their own positions, while the fonts, table and variant stay here and
 * are passed in. A load error takes the place of all three views.
 */
#include "screens/text_fonts/text_screen.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "core/process/environment.h"
#include "disc/vfs.h"
#include "screens/text_fonts/fonts_view.h"
#include "screens/text_fonts/kanji_view.h"
#include "screens/text_fonts/strings_view.h"
#include "text/game_fonts.h"
#include "text/kanji_font.h"
#include "text/string_table.h"

namespace trov {
namespace {

// The order is shared with kModeNames and with the numbers in TROV_TEXT_MODE; mode_count must stay
// last, as the wrap and the clamp use it.
enum Mode { strings_mode, fonts_mode, kanji_mode, mode_count };

constexpr const char* kModeNames[] = {"STRINGS", "FONTS", "KANJI"};

class TextScreen : public Screen {
public:
    ~TextScreen() override = default;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;

private:
    void load(App& app);

    bool loaded = false;
    std::string error;
    text::GameFonts fonts;
    text::StringTable table;
    std::vector<std::uint16_t> kanji_codes;
    int mode = strings_mode;
    // Shared by the font and kanji modes, so a flip in one carries over to the other.
    int variant = 0;
    StringsView strings;
    FontsView font_list;
    KanjiView kanji;
};

void TextScreen::load(App& app) {
    // Set before anything can fail, so a failed load is not repeated on each frame.
    loaded = true;
    if (!app.vfs || !fonts.load(*app.vfs, app.renderer)) {
        error = "Could not load font/system.fnt";
    }
    const std::optional<Bytes> bytes = app.vfs ? app.vfs->read("text/realtime.dat") : std::nullopt;
    if (!bytes) {
        // There is one message, so a failure here replaces one from the fonts.
        error = "text/realtime.dat missing";
    } else {
        try {
            table = text::StringTable::parse(*bytes);
        } catch (const std::exception& failure) {
            error = std::string("realtime.dat: ") + failure.what();
        }
    }
    if (const text::KanjiFont* font = fonts.kanji()) {
        kanji_codes = font->codes();
    }
    strings.language = text::Language::US;
    if (const std::optional<std::string> value = env("TROV_TEXT_MODE")) {
        mode = text_mode_from(value);
    }
}

void TextScreen::update(App& app, double) {
    // Loading waits for the first update because it needs the App, which the constructor does not
    // get.
    if (!loaded) {
        load(app);
    }
    const MenuInput& input = app.menu_input;
    if (input.was_pressed(PadButton::Triangle)) {
        app.pop();
        return;
    }
    // The mode changes before the switch, so the new view already handles this frame's input.
    if (input.was_pressed(PadButton::Square)) {
        mode = (mode + 1) % mode_count;
    }
    switch (mode) {
    case kanji_mode:
        kanji.update(input, kanji_codes.size(), variant);
        break;
    case strings_mode:
        strings.update(input, table);
        break;
    case fonts_mode:
        font_list.update(input, static_cast<int>(fonts.names().size()), variant);
        break;
    }
}

void TextScreen::render(App&, Ui& ui) {
    ui.header("TEXT & FONTS", kModeNames[mode]);
    if (!error.empty()) {
        ui.text_center(150, error, colors::kBad);
        ui.footer("{Triangle}: back");
        return;
    }
    switch (mode) {
    case kanji_mode:
        kanji.draw(ui, fonts, kanji_codes, variant);
        break;
    case fonts_mode:
        font_list.draw(ui, fonts, variant);
        break;
    case strings_mode:
        strings.draw(ui, fonts, table);
        break;
    }
}

}  // namespace

int text_mode_from(const std::optional<std::string>& value) {
    // atoi gives 0 for text that is no number, so "abc" means strings; "7" becomes 2 and "-1"
    // becomes 0.
    return value ? std::clamp(std::atoi(value->c_str()), 0, mode_count - 1) : strings_mode;
}

std::unique_ptr<Screen> make_text_screen() {
    return std::make_unique<TextScreen>();
}

}  // namespace trov
