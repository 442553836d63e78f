/*
 * Draws menu pages, single elements and text into canvases in memory, then checks chosen pixels or
 * compares whole pictures. Pages travel from a written layout through MenuScene to
 * render_page_rgba, while single elements go to MenuRenderer as ElementDraw requests, after its
 * hooks and text drawer are set. Expected points are in canvas units with y counted upwards, and
 * at() turns them into places in pixel rows that run from the top down. Where the lowest words lie
 * is worked out from the requests alone, without drawing.
 */
#include <SDL3/SDL_render.h>
#include <gmock/gmock.h>

#include "core/sdl/software_canvas.h"
#include "menu/pages/canvas_mapping.h"
#include "menu/pages/menu_canvas.h"
#include "menu/pages/page_picture.h"
#include "sample/kit/texture_set.h"
#include "sample/menu/file_writers.h"
#include "sample/menu/layout.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/log_capture.h"
#include "text/game_fonts.h"

namespace trov::menu {
namespace {

using sample::rgb;

// As large as the 640 by 448 canvases below, so one canvas unit is one pixel there.
constexpr SDL_FRect kTarget = {0, 0, kCanvasWidth, kCanvasHeight};
constexpr Rgba kRed = {255, 0, 0};
constexpr Rgba kGreen = {0, 255, 0};

/// The pixel at a point of the canvas, whose y points up.
std::uint32_t at(const std::vector<std::uint32_t>& pixels, int x, int y) {
    // Holds only for pictures 640 wide and 448 high: y 0 is row 447, the last one. The bounds
    // check is on the whole index, so an x past 639 reads from the next row instead of failing.
    return pixels.at((447 - y) * 640 + x);
}

TEST(MenuScene, PageIsDrawnWithYUpByDepthAndWithItsFocus) {
    sample::Picture flag(4, 4, rgb(0x0000FF));
    // The upper two rows turn white and the lower two stay blue, so a flag drawn upside down would
    // swap the colours expected at y 90 and y 10.
    flag.fill_rect(0, 0, 4, 2, rgb(0xFFFFFF));
    sample::Layout layout;
    Page& page = layout.add_page("top");
    sample::layer_of(page).elements = {layout.picture("flag", {0, 0, 100, 100}, flag, 5)};
    sample::layer_of(page, "other").elements = {sample::fill("", {200, 0, 9, 9}, kRed, kRed, 0)};
    page.items = {sample::fill("item", {0, 0, 150, 20}, kRed, kRed, 1)};
    page.items[0].alts = {sample::fill("lit", {0, 0, 150, 20}, kGreen, kGreen, 1)};
    const MenuScene scene = MenuScene::load(layout.write(), "test");

    const auto plain = render_page_rgba(scene, 0, {}, {}, 640, 448, nullptr);
    EXPECT_EQ(at(plain, 50, 90), rgb(0xFFFFFF));
    // The item covers this point too, but its depth is 1 and the flag's is 5, so the flag shows.
    // At x 120 the flag has ended and the item is seen.
    EXPECT_EQ(at(plain, 50, 10), rgb(0x0000FF));
    EXPECT_EQ(at(plain, 120, 10), rgb(0xFF0000));
    // The second layer's square spans x 200 to 209, yet the default state leaves it out.
    EXPECT_EQ(at(plain, 204, 4), rgb(0));

    // With the focus on item 0 its "lit" alternative replaces the red fill, and the layer state
    // now brings in the second layer's square.
    const auto lit =
        render_page_rgba(scene, 0, {.layers = {-1, 1}, .focus = 0}, {}, 640, 448, nullptr);
    EXPECT_EQ(at(lit, 120, 10), rgb(0x00FF00));
    EXPECT_EQ(at(lit, 204, 4), rgb(0xFF0000));
}

TEST(MenuScene, OneBadPictureDoesNotStopTheLayout) {
    const test::LogCapture log;
    // The first image is four bytes with no texture set behind them, the second a sound 2 by 2
    // picture.
    const MenuScene scene = MenuScene::load(
        sample::write_pmb({}, {to_bytes("Tex1"), sample::texture_set_of({sample::Picture(2, 2)})}),
        "a.pmb");
    EXPECT_EQ(scene.bad_images, 1);
    // The failed image keeps its place, so the good one is still found at index 1 with its 2 * 2
    // pixels.
    EXPECT_EQ(scene.images.at(1).pixels.size(), 4u);
    EXPECT_THAT(log.warnings(), testing::StartsWith("a.pmb: image 0: "));
}

TEST(MenuRenderer, RequestsAreMovedClippedAndShaped) {
    const sdl::SoftwareCanvas canvas(640, 448);
    const Element square = sample::fill("", {0, 0, 40, 40}, kRed, kRed, 0);
    // One request for each rule: a clip that cuts the square, a clip box beyond the right edge, a
    // scaled square and a ring without an element.
    MenuRenderer(canvas.renderer())
        .draw_elements(
            {{.element = &square, .offset = {100, 0}, .clip = true, .clip_box = {0, 0, 120, 99}},
             {.element = &square, .clip = true, .clip_box = {700, 0, 9, 9}},
             {.element = &square, .offset = {200, 100}, .scale = 2},
             {.effect = MenuEffect::ring,
              .params = {0, 180, 0.3f},
              .effect_color = kWhite,
              .has_box = true,
              .box = {400, 200, 100, 100}}},
            {}, kTarget);
    const std::vector<std::uint32_t> pixels = canvas.pixels();
    // The first square spans x 100 to 140 and is cut at 120, so 110 is red and 130 black. Scaling
    // keeps the centre: the third square's is (220, 120), so at twice the size it starts at (180,
    // 80) and covers (185, 85). The ring's centre is (450, 250): 42 above it is lit, 20 above lies
    // in the hole, and 42 below is in the half left undrawn.
    const std::tuple<int, int, std::uint32_t> expected[] = {
        {110, 20, 0xFF0000},  {130, 20, 0},  {20, 20, 0},   {185, 85, 0xFF0000},
        {450, 292, 0xFFFFFF}, {450, 270, 0}, {450, 208, 0},
    };
    for (const auto& [x, y, colour] : expected) {
        EXPECT_EQ(at(pixels, x, y), rgb(colour)) << x << ", " << y;
    }
    // A clip left on by the last clipped request would cut whatever is drawn next on this
    // renderer.
    EXPECT_FALSE(SDL_RenderClipEnabled(canvas.renderer()));
}

TEST(MenuRenderer, HooksAndTextSeeTheRequest) {
    const sdl::SoftwareCanvas canvas(320, 224);
    Element widget = sample::label("", {100, 400, 200, 48}, "unused", {}, 0);
    widget.class_name = "car";
    std::vector<std::string> calls;
    MenuRenderer renderer(canvas.renderer());
    renderer.widget_under = [&](auto&&...) { calls.push_back("under"); };
    renderer.widget_over = [&](auto&&...) { calls.push_back("over"); };
    // The target is half the canvas's size, so x 100 becomes 50 and the inset adds 6. The box's
    // top, 400 + 48, is the canvas's top edge, hence y 0. The request's alpha arrives in the
    // colour.
    renderer.set_text_drawer([&](SDL_Renderer*, const TextDrawRequest& request) {
        calls.push_back(request.block->text);
        EXPECT_EQ(std::tie(request.box.x, request.box.y, request.color.a), std::tuple(56, 0, 0.5f));
    });
    std::vector<ElementDraw> draws = {{.element = &widget, .widget = true, .alpha = 0},
                                      {.element = &widget, .widget = true, .alpha = 0.5f}};
    draws[1].set_text("Hello");
    draws[1].text_limit = 4;
    apply_text_inset(draws);
    renderer.draw_elements(draws, {}, {0, 0, 320, 224});
    // There are two requests but one round of calls, because the one with alpha 0 reaches neither
    // the hooks nor the text drawer. The limit of 4 cuts "Hello" to "Hell".
    EXPECT_THAT(calls, testing::ElementsAre("under", "over", "Hell"));
}

TEST(MenuRenderer, AnOutsideTextTooWideForItsBoxEndsInAnEllipsisInsideIt) {
    const sdl::SoftwareCanvas canvas(640, 448);
    text::GameFonts fonts;
    ASSERT_TRUE(fonts.load(test::sample_vfs(), canvas.renderer()));
    MenuRenderer renderer(canvas.renderer());
    renderer.set_text_drawer(make_game_font_drawer(fonts));
    const Box field = {100, 200, 160, 24};
    // Draws one text alone in the field. With fitted set it goes in through set_boxed_text, which
    // keeps it to its box, otherwise through set_text, which lets it run over.
    const auto picture = [&](const std::string& text, sample::Align align, bool fitted) {
        const Element element = sample::label("", field, "", {.align = align}, 0);
        std::vector<ElementDraw> draws(1, {.element = &element});
        if (fitted) {
            draws[0].set_boxed_text(text);
        } else {
            draws[0].set_text(text);
        }
        apply_text_inset(draws);
        // All pictures share one canvas, so without clearing, the text before would remain and
        // spoil the comparisons.
        SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(canvas.renderer());
        renderer.draw_elements(draws, {}, kTarget);
        return canvas.pixels();
    };
    // Counts the pixels outside the field that are not black.
    const auto lit_outside = [&](const std::vector<std::uint32_t>& pixels) {
        int lit = 0;
        for (int y = 0; y < 448; ++y) {
            for (int x = 0; x < 640; ++x) {
                const bool inside =
                    x >= field.x && x < field.x + field.w && y >= field.y && y < field.y + field.h;
                lit += !inside && at(pixels, x, y) != rgb(0);
            }
        }
        return lit;
    };
    const std::string long_name = "Wandering Willow Wheelworks Wagon";
    for (const sample::Align align :
         {sample::Align::left, sample::Align::centre, sample::Align::right}) {
        // A name that fits is drawn as it is.
        EXPECT_EQ(picture("Wren", align, true), picture("Wren", align, false));
        const std::vector<std::uint32_t> fitted = picture(long_name, align, true);
        EXPECT_EQ(lit_outside(fitted), 0);
        // Shows that the name really is too wide, without which the zero above would prove
        // nothing.
        EXPECT_GT(lit_outside(picture(long_name, align, false)), 0);
        // What shows is the name's start up to a letter, and an ellipsis.
        int shown = -1;
        // Tries "W...", "Wa..." and so on, each drawn unfitted, until one gives the same picture.
        // The full name is not tried, so a match means that letters were dropped.
        for (std::size_t letters = 1; letters < long_name.size() && shown < 0; ++letters) {
            if (picture(long_name.substr(0, letters) + "...", align, false) == fitted) {
                shown = static_cast<int>(letters);
            }
        }
        // Also fails when no start of the name matched, since shown is then still -1.
        EXPECT_GT(shown, 3) << static_cast<int>(align);
    }
}

TEST(MenuCanvas, TheLowestWordsAreThoseOfTheCardsThatHoldThem) {
    const Element backdrop = sample::fill("", kWholeCanvas, kRed, kRed, 0);
    const Element card = sample::fill("", {290, 60, 330, 320}, kRed, kRed, 0);
    const Element row = sample::label("", {300, 138, 300, 24}, "Arden Lark", {}, 1);
    const Element item = sample::label("", {40, 20, 200, 24}, "Exit", {}, 1);
    const Element bare = sample::fill("", {40, 0, 200, 10}, kRed, kRed, 0);
    // On a target half the canvas's size: y counts down from its top.
    const CanvasMapping half{{0, 0, kCanvasWidth / 2, kCanvasHeight / 2}};
    // Neither fill holds any words, so there is nothing to measure.
    EXPECT_EQ(lowest_text({{.element = &backdrop}, {.element = &bare}}, half), std::nullopt);
    std::vector<ElementDraw> draws = {
        {.element = &backdrop}, {.element = &card}, {.element = &row}, {.element = &bare}};
    // The row's own bottom is at 138, but it lies on the card, whose bottom at 60 counts instead:
    // (448 - 60) / 2 = 194. The bare fill reaches lower and is passed over, as it holds no words.
    EXPECT_FLOAT_EQ(*lowest_text(draws, half), (kCanvasHeight - 60) / 2) << "the row's card";
    draws.push_back({.element = &item});
    // The item lies on no card, so its own bottom counts: (448 - 20) / 2 = 214. The backdrop holds
    // it too, but taking that for a card would give 224.
    EXPECT_FLOAT_EQ(*lowest_text(draws, half), (kCanvasHeight - 20) / 2) << "the item, lower";
    // A text emptied or not seen is no word.
    draws.back().set_text("");
    draws[2].alpha = 0;
    EXPECT_EQ(lowest_text(draws, half), std::nullopt);
}

TEST(DebugFontText, ShowsGameTextAsTheAsciiItHas) {
    const auto picture = [](std::string text) {
        const sdl::SoftwareCanvas canvas(160, 64);
        const ElementText block{.text = std::move(text), .font = "font_16"};
        draw_text_debug_font(canvas.renderer(), {.block = &block, .box = {0, 0, 160, 64}});
        return canvas.pixels();
    };
    // Guards the comparisons below: if nothing were drawn, or line breaks were lost, unequal texts
    // would give equal pictures.
    EXPECT_NE(picture("?"), picture(""));
    EXPECT_NE(picture("A\nB"), picture("AB"));
    // Each pair must give identical pixels. The letter after a byte escape is written as \x41,
    // because a plain A would be read as one more hexadecimal digit of the escape.
    const std::pair<const char*, const char*> same[] = {
        {"A\r\nB", "A\nB"},  // a carriage return is dropped
        {"\x82\x41", "?"},   // a two-byte character the font lacks
        {"\xA5\x41", "??"},  // a wide one
        {"\x7F\x01\xA0", "-??"},
        {"A\x82\nB", "A?\nB"},  // a two-byte lead keeps the line break after it
    };
    for (const auto& [game, ascii] : same) {
        EXPECT_EQ(picture(game), picture(ascii)) << ascii;
    }
}

TEST(MenuCanvas, ModelsLieBetweenWhatIsDrawnBeforeAndAfterAndBlurSpreadsEdges) {
    const sdl::SoftwareCanvas screen(640, 448);
    SDL_Renderer* renderer = screen.renderer();
    const sdl::Texture target = sdl::create_target(renderer, 640, 448);
    const auto paint = [renderer](Rgba colour, const SDL_FRect& rect) {
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(renderer, &rect);
    };
    MenuCanvas canvas;
    // Paints red over everything, then green as the model, then blurs, then paints blue. The
    // model's rectangle goes through to_picture, as the picture is 1280 by 896, while the other
    // two are given in canvas units.
    const auto frame = [&](float blur) {
        SDL_SetRenderTarget(renderer, target.get());
        canvas.begin(renderer, target.get(), 1280, 896);
        paint(kRed, kTarget);
        canvas.model_begin(renderer);
        paint(kGreen, canvas.to_picture({100, 0, 200, 448}));
        canvas.model_end(renderer);
        canvas.blur(renderer, blur);
        paint({0, 0, 255}, {200, 0, 200, 448});
        canvas.end(renderer);
        // Back to the screen's own target, so that the finished picture is copied to where
        // pixels() reads.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderTexture(renderer, canvas.picture(), nullptr, nullptr);
        return screen.pixels();
    };

    // Green spans x 100 to 300 and blue 200 to 400, so the three points see red before the model,
    // the model, and blue over it.
    const std::vector<std::uint32_t> sharp = frame(0);
    EXPECT_EQ(at(sharp, 97, 200), rgb(0xFF0000));
    EXPECT_EQ(at(sharp, 150, 200), rgb(0x00FF00));
    EXPECT_EQ(at(sharp, 250, 200), rgb(0x0000FF));

    const std::vector<std::uint32_t> blurred = frame(10);
    // Three units outside the model's edge there was pure red, so any green here was spread by the
    // blur.
    EXPECT_GT(rgba_channel(at(blurred, 97, 200), 1), 30);
    // Blue was painted after the blur, so it stays pure even two units from its edge.
    EXPECT_EQ(at(blurred, 202, 200), rgb(0x0000FF));
}

}  // namespace
}  // namespace trov::menu
