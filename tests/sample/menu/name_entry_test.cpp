// The sample disc's on-screen keyboards, played by the pad: the key that lights is the key that
// Enter types, and only the row the cursor is on lights one.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/menu_set.h"
#include "tests/sample/menu/page_reading.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::menu::flow {
namespace {

constexpr std::uint16_t kRight = 0x0008;
constexpr std::uint16_t kDown = 0x0002;
constexpr std::uint16_t kConfirm = 0x0010;

/// A set's name-entry page, opened as the game opens it.
class Keyboard {
public:
    /// `held`: the pad bits that are down on every tick while the page settles.
    explicit Keyboard(const std::string& set_name, std::uint16_t held = 0)
        : set_(test::sample_vfs().reader(), set_name, "US"), controller_(set_) {
        EXPECT_TRUE(controller_.open("name_entry"));
        settle(held);
    }

    void press(std::uint16_t bits) {
        controller_.tick(bits);
        settle();
    }

    /// `ticks` more ticks with `bits` down all along.
    void hold(std::uint16_t bits, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            controller_.tick(bits);
        }
    }

    /// The texts of the keys drawn lit this frame.
    std::vector<std::string> lit_keys() const {
        std::vector<std::string> lit;
        const Page& page = *controller_.page().layout();
        for (const ElementDraw& draw : controller_.draw_list()) {
            for (const Element& item : page.items) {
                if (!item.alts.empty() && draw.element == &item.alts.front()) {
                    lit.push_back(text_of(item.name));
                }
            }
        }
        return lit;
    }

    /// What the keys that ran since the page opened typed.
    std::string typed() {
        std::string text;
        for (const MenuEvent& event : controller_.outbox().take_events()) {
            if (event.kind == MenuEvent::Kind::item_run && event.action == "input_text") {
                text += text_of(event.item);
            }
        }
        return text;
    }

private:
    void settle(std::uint16_t held = 0) {
        do {
            controller_.tick(held);
        } while (controller_.busy());
    }

    std::string text_of(const std::string& name) const {
        for (const Element& element : controller_.page().layout()->items) {
            if (element.name == name && element.text) {
                return element.text->text;
            }
        }
        return {};
    }

    MenuSet set_;
    MenuController controller_;
};

TEST(SampleNameEntry, EnterTypesTheOneKeyThatIsLit) {
    // The career names its records on the set "name_entry", the memory card its saves.
    for (const char* set : {"name_entry", "memorycard"}) {
        SCOPED_TRACE(set);
        Keyboard keyboard(set);
        EXPECT_EQ(keyboard.lit_keys(), std::vector<std::string>{"A"});
        keyboard.press(kRight);
        EXPECT_EQ(keyboard.lit_keys(), std::vector<std::string>{"B"});
        keyboard.press(kDown);
        const std::vector<std::string> lit = keyboard.lit_keys();
        ASSERT_EQ(lit.size(), 1u) << "one key lit, in the row the cursor went down to";
        EXPECT_EQ(lit.front(), "R") << "the cursor keeps its column";
        keyboard.typed();
        keyboard.press(kConfirm);
        EXPECT_EQ(keyboard.typed(), lit.front());
    }
}

TEST(SampleNameEntry, AConfirmAlreadyDownWhenThePageOpensTypesNothing) {
    // The Enter that ended the screen before can still be down as the page opens, and a slow
    // frame hands the same keys to each of its ticks: the page takes it as held, not as a press,
    // through its settling and past it, until it is let go and pressed again.
    Keyboard keyboard("name_entry", kConfirm);
    keyboard.hold(kConfirm, 8);
    EXPECT_EQ(keyboard.typed(), "");
    keyboard.press(0);
    keyboard.press(kConfirm);
    EXPECT_EQ(keyboard.typed(), "A");
}

TEST(SampleNameEntry, TheSpaceBarLightsWhenTheCursorIsOnIt) {
    Keyboard keyboard("name_entry");
    for (int row = 0; row < 5; ++row) {
        keyboard.press(kDown);
    }
    EXPECT_EQ(keyboard.lit_keys(), std::vector<std::string>{" "});
    keyboard.typed();
    keyboard.press(kConfirm);
    EXPECT_EQ(keyboard.typed(), " ");
}

/// The texts of a page that tell how to erase, one for each kind of controller.
std::vector<const Element*> erase_help(const Page& page) {
    std::vector<const Element*> lines;
    for (const Layer& layer : page.layers) {
        for (const Element& element : layer.elements) {
            if (element.text && element.text->text.find("erase") != std::string::npos) {
                lines.push_back(&element);
            }
        }
    }
    return lines;
}

TEST(SampleNameEntry, ItsHelpTellsThePadsButtonsAndTheKeyboardsKeysAndFitsThePage) {
    // A keyboard's letters type, so its player erases by Backspace, not by the pad's Triangle.
    const auto files = layouts();
    const std::vector<PageIn> pages = pages_named(files, "name_entry");
    ASSERT_FALSE(pages.empty());
    for (const PageIn& in : pages) {
        SCOPED_TRACE(in.path);
        const std::vector<const Element*> lines = erase_help(in.page);
        std::string all;
        for (const Element* line : lines) {
            const Box area = text_area(*line);
            EXPECT_GE(area.x, 0) << line->text->text;
            EXPECT_LE(area.x + area.w, kCanvasWidth) << line->text->text;
            for (const Element* other : lines) {
                EXPECT_TRUE(other == line || !overlap(area, text_area(*other)));
            }
            all += line->text->text + "\n";
        }
        EXPECT_NE(all.find("Triangle: erase"), std::string::npos) << all;
        EXPECT_NE(all.find("Backspace: erase"), std::string::npos) << all;
    }
}

}  // namespace
}  // namespace trov::menu::flow
