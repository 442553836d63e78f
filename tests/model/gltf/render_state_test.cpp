/*
 * Checks the render state that a scene primitive keeps in a glTF material's extras, in both
 * directions. state_extras turns a primitive into JSON text, material_with wraps such text as a
 * parsed material, and read_state fills a primitive from it. Where whole strings are compared,
 * member order and number format count as well as values.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/documents/json.h"
#include "model/gltf/render_state.h"

namespace trov::gltf_state {
namespace {

// The members are pasted straight after the extras object, so a non-empty string must start with a
// comma.
json::Value material_with(const std::string& extras, const std::string& members = "") {
    return json::Value::parse(R"({"extras":)" + extras + members + "}");
}

TEST(RenderState, WritesOnlyWhatDiffersFromTheDefaults) {
    scene::Primitive prim;
    EXPECT_EQ(state_extras(prim, false), R"({"trov":{"flags":[]}})");
    prim.flags = scene::kAlphaBlend | scene::kDoubleSided;
    EXPECT_EQ(state_extras(prim, false), R"({"trov":{"flags":["alphaBlend","doubleSided"]}})");

    // The alpha test flag brings alphaRef into the text even at -1, which the primitives above
    // leave out. Passing true adds texelScale.
    scene::Primitive tested;
    tested.flags = scene::kAlphaTest;
    EXPECT_EQ(state_extras(tested, true),
              R"({"trov":{"flags":["alphaTest"],"alphaRef":-1,"texelScale":1.9921875}})");

    // Negative zero equals zero under ==, so a plain comparison would miss it. The sign has to
    // survive in environment.alpha, while in c1 it counts as the default.
    scene::Primitive signed_zero;
    signed_zero.environment.alpha = {1, -0.0f};
    EXPECT_NE(state_extras(signed_zero, false).find("environment"), std::string::npos);
    scene::Primitive zero_c1;
    zero_c1.environment.c1 = {-0.0f, 0, 0};
    EXPECT_EQ(state_extras(zero_c1, false), R"({"trov":{"flags":[]}})");
}

TEST(RenderState, ReadsBackWhatItWrote) {
    scene::Primitive prim;
    prim.flags = scene::kPaint | scene::kGlass | scene::kClampV;
    prim.alpha_ref = 0.25f;
    prim.material.enabled = true;
    prim.material.specular = {0.5f, 0.25f, 0.125f};
    prim.material.shininess = 12;
    prim.environment.kind = 3;
    prim.environment.point = {1, 2, 3};
    prim.under = {0.5f, 0.75f};
    prim.uv_region = {0, 0, 0.5f, 1};
    prim.fog = {true, {0.1f, 0.2f, 0.3f}};
    const std::string text = state_extras(prim, false);
    // The point is stored with x and z negated, so {1, 2, 3} becomes [-1, 2, -3]. The comparison
    // with prim below holds because reading negates them again.
    EXPECT_NE(text.find(R"("point":[-1,2,-3],"pointSet":false)"), std::string::npos);

    // The scale starts at 0, so the 1 expected below shows that read_state sets it even when the
    // text has no texelScale.
    scene::Primitive back;
    float scale = 0;
    ASSERT_TRUE(read_state(material_with(text), back, &scale));
    EXPECT_EQ(back, prim);
    EXPECT_EQ(scale, 1);
}

TEST(RenderState, StandardMembersWin) {
    struct Case {
        std::string extras;
        std::string members;
        std::uint32_t flags;
        float alpha_ref;
    };
    // BLEND keeps a more specific blend flag such as add and otherwise gives alphaBlend. A cutoff
    // of 0.3 beats the stored 0.9, and MASK without a cutoff means 0.5, as glTF defines. In the
    // last case the standard members are absent, so the three stored flags that they would have to
    // confirm are dropped.
    const Case cases[] = {
        {R"({"trov":{"flags":["add"]}})", R"(,"alphaMode":"BLEND")", scene::kAdd, -1},
        {R"({"trov":{"flags":[]}})", R"(,"alphaMode":"BLEND")", scene::kAlphaBlend, -1},
        {R"({"trov":{"alphaRef":0.9}})", R"(,"alphaMode":"MASK","alphaCutoff":0.3)",
         scene::kAlphaTest, 0.3f},
        {R"({"trov":{}})", R"(,"alphaMode":"MASK")", scene::kAlphaTest, 0.5f},
        {R"({"trov":{"flags":["doubleSided","unlit","alphaBlend"]}})", "", 0, -1},
    };
    for (const Case& c : cases) {
        scene::Primitive prim;
        ASSERT_TRUE(read_state(material_with(c.extras, c.members), prim, nullptr));
        EXPECT_EQ(prim.flags, c.flags) << c.extras << c.members;
        EXPECT_FLOAT_EQ(prim.alpha_ref, c.alpha_ref) << c.extras << c.members;
    }
}

TEST(RenderState, EnvironmentKindIsClampedAndForeignMaterialsAreLeftAlone) {
    // Numbers are clamped to 0 to 255 and lose their fraction; a string counts as 0 even if it
    // spells a number.
    const std::pair<std::string, int> kinds[] = {{"300", 255}, {"-5", 0}, {"3.9", 3}, {"\"7\"", 0}};
    for (const auto& [kind, want] : kinds) {
        scene::Primitive prim;
        read_state(material_with(R"({"trov":{"environment":{"kind":)" + kind + "}}}"), prim,
                   nullptr);
        EXPECT_EQ(prim.environment.kind, want) << kind;
    }
    // Without the trov extras read_state returns false and must not touch its outputs, so both
    // start with values that a write would change.
    scene::Primitive prim;
    prim.flags = scene::kPaint;
    float scale = 7;
    EXPECT_FALSE(read_state(json::Value::parse(R"({"alphaMode":"BLEND"})"), prim, &scale));
    EXPECT_EQ(prim.flags, scene::kPaint);
    EXPECT_EQ(scale, 7);
}

}  // namespace
}  // namespace trov::gltf_state
