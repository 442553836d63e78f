// The sample disc's arcade car page, drawn with its car: what the page shows beside the car, the
// car's name and its colours among it, stands clear of the car and of its reflection in the floor
// while the car turns.

#include <SDL3/SDL_render.h>

#include "core/sdl/texture.h"
#include "data/database/car_database.h"
#include "menu/models/menu_career.h"
#include "menu/models/menu_model_renderer.h"
#include "tests/data/sample_car_database.h"
#include "tests/render/gpu/gpu_rig.h"
#include "tests/sample/menu/page_reading.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::menu {
namespace {

using render::Image;

/// The 3D car is drawn into the whole canvas, which the window shows at four by three.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

class SampleCarPage : public render::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        database = test::sample_car_database();
        models::MenuCareer& career = models::menu_career();
        career.car_database = [this] { return &database; };
        career.model_file = [this](const std::string& label) {
            const data::Car* car = database.car(label);
            return car ? database.model_of(*car) : std::string();
        };
        // The arcade's car pages name the arcade's cars; the Vexlin edition's, the disc's.
        career.arcade_entry_car = [this](const std::string& entry) {
            for (const data::CarVariant& arcade : database.arcade_cars) {
                if (arcade.label == entry) {
                    return arcade.car;
                }
            }
            return entry;
        };
        target = sdl::create_target(context().renderer(), kPictureWidth, kPictureHeight);
    }

    void TearDown() override {
        SDL_SetRenderTarget(context().renderer(), nullptr);
        target.reset();
        renderer.release(&context());
        models::menu_career() = {};
        GpuTest::TearDown();
    }

    /// The car page's 3D car alone, over black, as the page shows it on that frame of its turn.
    Image car(const std::string& label, int frame) {
        return drawn_car("ar/select_car:" + label + "#0@" + std::to_string(frame));
    }

    /// A two-player page's car of one side: 0 the first player's, at the left, 1 the second's.
    Image split_car(const std::string& label, int frame, int side) {
        return drawn_car("ar/select_car_2p:" + label + "#0@" + std::to_string(frame) + "%" +
                         std::to_string(side));
    }

    Image drawn_car(const std::string& spec) {
        SDL_Renderer* screen = context().renderer();
        SDL_SetRenderTarget(screen, target.get());
        SDL_SetRenderDrawColor(screen, 0, 0, 0, 255);
        SDL_RenderClear(screen);
        Element element;
        element.name = "car";
        element.w = kCanvasWidth;
        element.h = kCanvasHeight;
        const std::shared_ptr<const Vfs> files(&test::sample_vfs(), [](const Vfs*) {});
        renderer.draw({&context(), files, ++drawn}, screen, element,
                      {0, 0, kPictureWidth, kPictureHeight}, 1, spec, nullptr, nullptr);
        Image image = read_screen();
        SDL_SetRenderTarget(screen, nullptr);
        return image;
    }

    data::CarDatabase database;
    models::MenuModelRenderer renderer;
    sdl::Texture target;
    int drawn = 0;
};

/// The cars of a car page: those that have a strip icon.
std::vector<const Element*> page_entries(const Layer& hidden) {
    std::vector<const Element*> entries;
    for (const Element& element : hidden.elements) {
        if ((element.type & 1) != 0 && find_element(hidden, element.name + "_mini")) {
            entries.push_back(&element);
        }
    }
    return entries;
}

/// Where a picture of the whole canvas is lit, in canvas units (y upward).
struct LitCanvas {
    std::vector<bool> lit = std::vector<bool>(kPictureWidth * kPictureHeight);

    void add(const Image& image) {
        for (int i = 0; i < kPictureWidth * kPictureHeight; ++i) {
            lit[i] = lit[i] || image.pixels[i] != render::kBlack;
        }
    }

    /// How many lit pixels lie inside a box of the canvas.
    int inside(const Box& box) const {
        const float y_scale = static_cast<float>(kPictureHeight) / kCanvasHeight;
        int count = 0;
        for (int y = 0; y < kPictureHeight; ++y) {
            const float canvas_y = (kPictureHeight - 0.5f - y) / y_scale;
            for (int x = 0; x < kPictureWidth; ++x) {
                const float canvas_x = x + 0.5f;
                const bool in = canvas_x >= box.x && canvas_x < box.x + box.w &&
                                canvas_y >= box.y && canvas_y < box.y + box.h;
                count += in && lit[y * kPictureWidth + x] ? 1 : 0;
            }
        }
        return count;
    }

    int total() const { return static_cast<int>(std::count(lit.begin(), lit.end(), true)); }

    /// The lowest lit canvas height, for a message.
    float lowest() const {
        const float y_scale = static_cast<float>(kPictureHeight) / kCanvasHeight;
        for (int y = kPictureHeight - 1; y >= 0; --y) {
            for (int x = 0; x < kPictureWidth; ++x) {
                if (lit[y * kPictureWidth + x]) {
                    return (kPictureHeight - 0.5f - y) / y_scale;
                }
            }
        }
        return kCanvasHeight;
    }
};

TEST_F(SampleCarPage, WhatStandsBesideTheCarStaysClearOfItAsItTurns) {
    const auto files = layouts();
    const Page* page = page_named(files, "ar/select_car");
    ASSERT_NE(page, nullptr);
    const Layer* hidden = find_layer(page->layers, kHiddenLayer);
    ASSERT_NE(hidden, nullptr);
    const std::vector<const Element*> entries = page_entries(*hidden);
    ASSERT_GE(entries.size(), 2u);
    LitCanvas lit;
    for (const Element* entry : entries) {
        // The camera turns about the car a full circle in a little under three minutes.
        for (int frame = 60; frame <= 10860; frame += 600) {
            lit.add(car(entry->name, frame));
        }
    }
    ASSERT_GT(lit.total(), kPictureWidth * kPictureHeight / 10);

    std::vector<std::pair<std::string, Box>> beside;
    for (const char* name : {"handling", "speed", "acceleration", "color_selection"}) {
        if (const Element* text = find_element(*hidden, name)) {
            beside.emplace_back(name, text_area(*text));
        }
    }
    for (const char* name : {"handling_gauge", "speed_gauge", "acceleration_gauge"}) {
        if (const Element* gauge = find_element(*hidden, name)) {
            const Box box = gauge->box();
            beside.emplace_back(name, box.centred(2 * (box.w + 4), 2 * (box.h + 4)));
        }
    }
    if (const Element* chip = find_element(*hidden, "color_chip")) {
        beside.emplace_back("colours",
                            Box{chip->x + chip->w / 2 - 20, chip->y + chip->h / 2 - 99, 40, 126});
    }
    for (const char* name : {"arrow_l", "arrow_r"}) {
        if (const Element* arrow = find_element(*hidden, name)) {
            beside.emplace_back(name, arrow->box());
        }
    }
    if (const Element* colour = find_element(*hidden, "color_name")) {
        beside.emplace_back("color_name", text_band(*colour));
    }
    for (const Element* entry : entries) {
        // A picture of the car would stand on the car itself: the entry shows its name.
        beside.emplace_back(entry->name, entry->image ? entry->box() : text_area(*entry));
    }
    EXPECT_GE(beside.size(), 10 + entries.size());
    for (const auto& [name, box] : beside) {
        EXPECT_EQ(lit.inside(box), 0) << name << " at " << box.x << ", " << box.y;
    }
}

}  // namespace
}  // namespace trov::menu

namespace trov::menu {
namespace {

TEST_F(SampleCarPage, EachHalfOfTheTwoPlayerPageKeepsItsDetailsClearOfItsCar) {
    const auto files = layouts();
    const Page* page = page_named(files, "ar/select_car_2p");
    ASSERT_NE(page, nullptr);
    const Layer* hidden = find_layer(page->layers, kHiddenLayer);
    ASSERT_NE(hidden, nullptr);
    const std::vector<const Element*> entries = page_entries(*hidden);
    ASSERT_GE(entries.size(), 2u);
    for (const auto& [side, suffix] : {std::pair<int, std::string>{0, ""}, {1, "_2p"}}) {
        LitCanvas lit;
        for (const Element* entry : entries) {
            for (int frame = 60; frame <= 10860; frame += 600) {
                lit.add(split_car(entry->name, frame, side));
            }
        }
        ASSERT_GT(lit.total(), kPictureWidth * kPictureHeight / 40) << "side " << side;
        // The car's details show beside it on its page, and the gearbox and tyres once it is
        // chosen, while it still stands there.
        std::vector<std::pair<std::string, Box>> beside;
        for (const char* name : {"handling", "speed", "acceleration", "gear_title"}) {
            if (const Element* text = find_element(*hidden, name + suffix)) {
                beside.emplace_back(name + suffix, text_area(*text));
            }
        }
        for (const char* name : {"handling_gauge", "speed_gauge", "acceleration_gauge", "auto_yes",
                                 "manu_yes", "racing_yes", "dri_yes"}) {
            if (const Element* element = find_element(*hidden, name + suffix)) {
                beside.emplace_back(name + suffix, element->box());
            }
        }
        if (const Element* chip = find_element(*hidden, "color_chip" + suffix)) {
            // The chips stand in a column about the template's place.
            beside.emplace_back("colours", Box{chip->x - 4, chip->y - 30, chip->w + 8, 72});
        }
        EXPECT_GE(beside.size(), 11u) << "side " << side;
        for (const auto& [name, box] : beside) {
            EXPECT_EQ(lit.inside(box), 0) << name << " at " << box.x << ", " << box.y
                                          << "; the car reaches down to " << lit.lowest();
        }
    }
}

}  // namespace
}  // namespace trov::menu
