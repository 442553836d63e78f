#include <array>
#include <cmath>
#include <string>

#include "core/maths/numeric.h"
#include "sample/disc/content.h"
#include "sample/effects/effects.h"
#include "sample/kit/model.h"
#include "sample/kit/picture.h"

// The career's prizes, each a little model of its own: the cups of a race's first three places,
// by the event's class; the consolation rosette; the arcade's trophies; the licence cards; and the
// championship trophies.

namespace trov::sample {
namespace {

constexpr float kHang = 0.9f;
constexpr Vec3 kToSun = {0.4f, 0.8f, 0.45f};
constexpr float kAmbient = 0.45f;
constexpr int kSegments = 28;

constexpr std::array<std::uint32_t, 3> kMetals = {0xE8B830, 0xC8CCD4, 0xB87840};
/// The plinths of the four classes of prize races, and of the six licences.
constexpr std::array<std::uint32_t, 4> kClassColours = {0x2E7D4F, 0x2456A8, 0xA8322C, 0x5B2A86};
constexpr std::array<std::uint32_t, 6> kLicenceColours = {0x3C78D8, 0xD84C3C, 0x3CA86C,
                                                          0xE0A030, 0x8A4CD8, 0x8C6A3C};

Shape lit(const Shape& shape, std::uint32_t colour) {
    return shape.coloured(colour).sunlit(kToSun, kAmbient);
}

/// A model of one shape, and its outline for the shadow.
Bytes prize_model(const Shape& prize, const Shape& outline) {
    Model model;
    model.add_plain_node({{prize.moved({0, kHang, 0})}});
    model.add_plain_node(
        {{outline.coloured(pack_rgba(0, 0, 0, 110)).moved({0, kHang, 0}), {.blended = true}}});
    return model.write();
}

Shape outline_of(float width, float height, float bottom) {
    return quad({-width, bottom, 0}, {width, bottom, 0}, {width, bottom + height, 0},
                {-width, bottom + height, 0});
}

/// A cup on a plinth; `stem` and `bowl` scale its shape, `handles` adds two loops.
Shape cup(std::uint32_t metal, std::uint32_t plinth, float stem, float bowl, bool handles) {
    const float top = -0.2f + stem + bowl;
    Shape shape = lit(box({-0.36f, -0.75f, -0.36f}, {0.36f, -0.5f, 0.36f}), rgb(plinth));
    shape += lit(lathe({{0.26f, -0.5f},
                        {0.22f, -0.42f},
                        {0.06f, -0.36f},
                        {0.05f, -0.2f + stem * 0.5f},
                        {0.08f, -0.2f + stem},
                        {0.3f * bowl + 0.1f, -0.2f + stem + bowl * 0.35f},
                        {0.34f * bowl + 0.12f, top}},
                       kSegments),
                 rgb(metal));
    if (handles) {
        const float y = -0.2f + stem + bowl * 0.5f;
        const float out = 0.3f * bowl + 0.17f;
        const Shape loop = box({out - 0.06f, y - 0.18f, -0.03f}, {out, y + 0.18f, 0.03f});
        shape += lit(loop.with_mirror_image(), rgb(metal));
    }
    return shape;
}

/// A cup comes into focus as the camera closes in, and its plinth's near corners stay soft.
constexpr PrizeLens kCupLens{.focus = kPrizeRestDistance, .radius = 0.1f};

Bytes cup_prize(std::uint32_t metal, std::uint32_t plinth, float stem, float bowl, bool handles) {
    return turning_prize(prize_model(cup(metal, plinth, stem, bowl, handles),
                                     outline_of(0.45f, 0.75f + stem + bowl, -0.75f)),
                         kCupLens);
}

/// A rosette: a disc of ribbon petals round a small medal.
Bytes rosette_prize() {
    Shape shape =
        lit(lathe({{0, -0.03f}, {0.55f, -0.03f}, {0.55f, 0.03f}, {0, 0.03f}}, 12), rgb(0x2E8C5A))
            .turned(0, 90);
    shape += lit(lathe({{0, -0.06f}, {0.3f, -0.06f}, {0.3f, 0.06f}, {0, 0.06f}}, kSegments),
                 rgb(0xD0D4DA))
                 .turned(0, 90);
    shape += lit(box({-0.12f, -1.0f, -0.02f}, {0.12f, -0.4f, 0.02f}), rgb(0x2E8C5A));
    return turning_prize(prize_model(shape, outline_of(0.55f, 1.55f, -1.0f)));
}

/// A licence card: a plate in the licence's colour with a gold stripe and a photo box.
Bytes licence_card(std::uint32_t colour) {
    Shape shape = lit(box({-0.85f, -0.55f, -0.03f}, {0.85f, 0.55f, 0.03f}), rgb(colour));
    shape += lit(box({-0.85f, 0.28f, -0.04f}, {0.85f, 0.4f, 0.04f}), rgb(0xE8B830));
    shape += lit(box({-0.7f, -0.4f, -0.04f}, {-0.2f, 0.15f, 0.04f}), rgb(0xE8ECF2));
    shape += lit(box({0.0f, -0.3f, -0.04f}, {0.7f, -0.22f, 0.04f}), rgb(0xE8ECF2));
    shape += lit(box({0.0f, -0.1f, -0.04f}, {0.55f, -0.02f, 0.04f}), rgb(0xE8ECF2));
    return turning_prize(prize_model(shape, outline_of(0.85f, 1.1f, -0.55f)));
}

void add_race_cups(DiscContent& disc) {
    constexpr const char* kClasses[] = {"easy", "normal", "hard", "special"};
    constexpr const char* kMedals[] = {"gold", "silver", "bronze"};
    for (std::size_t c = 0; c < 4; ++c) {
        for (std::size_t m = 0; m < 3; ++m) {
            const float bowl = 0.45f + 0.08f * static_cast<float>(c);
            disc.add_file(std::string("race/g_") + kClasses[c] + "_" + kMedals[m] + ".prm",
                          cup_prize(kMetals[m], kClassColours[c], 0.25f, bowl, c >= 2));
        }
        disc.add_file(std::string("race/a_") + kClasses[c] + "_gold.prm",
                      cup_prize(kMetals[0], kClassColours[c], 0.55f, 0.3f, false));
    }
    disc.add_file("race/consolation.prm", rosette_prize());
}

void add_licence_cards(DiscContent& disc) {
    constexpr const char* kIds[] = {"b", "a", "ib", "ia", "s", "d"};
    for (std::size_t i = 0; i < 6; ++i) {
        disc.add_file(std::string("menu/lic_") + kIds[i] + ".prm",
                      licence_card(kLicenceColours[i]));
    }
}

void add_championship_trophies(DiscContent& disc) {
    for (int trophy = 0; trophy < 10; ++trophy) {
        const float k = static_cast<float>(trophy);
        const std::uint32_t plinth = trophy % 2 == 0 ? 0x1C2430 : 0x3A2A1C;
        disc.add_file("menu/champ_0" + std::to_string(trophy) + ".prm",
                      cup_prize(kMetals[0], plinth, 0.35f + 0.04f * k, 0.5f + 0.03f * k, true));
    }
}

void add_career_prizes(DiscContent& disc) {
    add_race_cups(disc);
    add_licence_cards(disc);
    add_championship_trophies(disc);
}

const Registration kRegistration("career prizes", add_career_prizes);

}  // namespace
}  // namespace trov::sample
