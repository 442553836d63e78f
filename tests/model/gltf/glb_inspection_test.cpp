/*
 * Checks what can be learned from a GLB without importing it, namely the layers and blobs at the
 * scene's roots and the pictures that would show white, and then how reencode_glb_images rewrites
 * the pictures. Documents are written as JSON text through GlbFixture, with the embedded pictures
 * in the binary chunk. Damaged input is covered too: the warnings stay silent on a file that is no
 * GLB, while the blob reader and the re-encoder report an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/color/rgba.h"
#include "model/gltf/glb.h"
#include "model/gltf/glb_inspection.h"
#include "model/gltf/glb_reencode.h"
#include "model/gltf/json_reading.h"
#include "tests/model/gltf/glb_fixture.h"
#include "tests/support/format_error_of.h"

namespace trov {
namespace {

using test::GlbFixture;

TEST(GlbInspection, LayersAndBlobsOfTheSceneRoots) {
    // The middle root names no layer and is passed over. The blob data is Base64: four characters
    // give three bytes, AAE= gives two, and AA gives one even without its padding.
    const Bytes file = GlbFixture().file(
        R"(,"scenes":[{"nodes":[0,1,2]}],"nodes":[{"extras":{"trov":{"layer":"scenery"}}},{},)"
        R"({"extras":{"trov":{"layer":"sky","blobs":[{"name":"slot 2","data":"AAEC"},)"
        R"({"name":"slot 3","data":"AAE="},{"name":"short","data":"AA"}]}}}])");
    EXPECT_EQ(glb_layers(file), (std::vector<std::string>{"scenery", "sky"}));
    const GlbBlobs blobs = glb_blobs(file);
    ASSERT_EQ(blobs.size(), 3u);
    EXPECT_EQ(blobs[0], (std::pair<std::string, Bytes>{"slot 2", {0, 1, 2}}));
    EXPECT_EQ(blobs[1].second, (Bytes{0, 1}));
    EXPECT_EQ(blobs[2].second, (Bytes{0}));

    // Without a scene the node is no root, so its layer is not listed.
    EXPECT_TRUE(
        glb_layers(GlbFixture().file(R"(,"nodes":[{"extras":{"trov":{"layer":"a"}}}])")).empty());
    const Bytes spaced = GlbFixture().file(
        R"(,"scenes":[{"nodes":[0]}],"nodes":[{"extras":{"trov":{"blobs":[{"data":"AA E="}]}}}])");
    EXPECT_EQ(test::format_error_of([&] { glb_blobs(spaced); }),
              "glTF: a course section is malformed");
}

TEST(GlbInspection, WarnsOfPicturesThatShowWhite) {
    GlbFixture glb;
    // These bytes are no picture. The warnings go by the declared type, and the last image, which
    // declares none, gives no warning.
    const int view = glb.view(as_bytes("...."));
    const std::string v = std::to_string(view);
    const std::string fifty(50, 'n');
    const Bytes file = glb.file(R"(,"images":[{"bufferView":)" + v +
                                R"(,"mimeType":"image/png"},)"
                                R"({"uri":"paint.png"},{"bufferView":)" +
                                v + R"(,"mimeType":"image/jpeg","name":"decals"},)" +
                                R"({"bufferView":)" + v + R"(,"mimeType":"image/webp","name":")" +
                                fifty + R"("},{"bufferView":)" + v + "}]");
    EXPECT_EQ(glb_image_warnings(file),
              (std::vector<std::string>{
                  "texture 1: separate file, shows white (embed it)",
                  "texture \"decals\": JPEG, shows white (use PNG)",
                  "texture \"" + std::string(40, 'n') + "\": image/webp, shows white (use PNG)"}));
    EXPECT_TRUE(glb_image_warnings(as_bytes("glTF but nothing else at all")).empty());
    EXPECT_TRUE(glb_image_warnings({}).empty());
}

TEST(GlbReencode, PicturesBecomeFreshPngsOrWhite) {
    GlbFixture glb;
    const Bytes png =
        video::encode_png(2, 1, std::vector<std::uint32_t>{pack_rgba(1, 2, 3), pack_rgba(4, 5, 6)});
    const int png_view = glb.view(png);
    const int jpeg_view = glb.view(as_bytes("JPEGJPEG"));
    const Bytes file =
        glb.file(R"(,"images":[{"bufferView":)" + std::to_string(png_view) + R"(},{"bufferView":)" +
                 std::to_string(jpeg_view) + R"(,"mimeType":"image/jpeg"},{"uri":"x.png"}])");

    const Bytes out = reencode_glb_images(file, 2048);
    const Glb glb_out = parse_glb(out);
    const json::Value& images = glb_out.json["images"];
    ASSERT_EQ(images.items.size(), 3u);
    const auto picture = [&](int i) {
        return video::decode_png(glb_out.view(gltf::integer_of(images[i]["bufferView"])), 64);
    };
    EXPECT_EQ(picture(0).pixels,
              (std::vector<std::uint32_t>{pack_rgba(1, 2, 3), pack_rgba(4, 5, 6)}));
    // What cannot be decoded as PNG becomes one opaque white pixel.
    EXPECT_EQ(picture(1).pixels, (std::vector<std::uint32_t>{0xFFFFFFFFu}));
    EXPECT_EQ(picture(2).pixels, (std::vector<std::uint32_t>{0xFFFFFFFFu}));
    // A glTF image may have a uri or a bufferView but not both.
    EXPECT_FALSE(images[2].has("uri"));
    EXPECT_EQ(gltf::text_of(images[1]["mimeType"]), "image/png");
    // The old picture views stay, zeroed.
    const auto old_jpeg = glb_out.view(jpeg_view);
    // JPEGJPEG is 8 bytes. Because its view stays, the numbers of the other views do not shift.
    EXPECT_EQ(Bytes(old_jpeg.begin(), old_jpeg.end()), Bytes(8, 0));
    EXPECT_EQ(glb_out.json["buffers"][0]["byteLength"].number, glb_out.bin.size());
    EXPECT_EQ(glb_out.bin.size() % 4, 0u);

    // The first picture is 2 pixels wide. Going over the limit is an error, not a reason for
    // white.
    EXPECT_EQ(test::format_error_of([&] { reencode_glb_images(file, 1); }), "PNG: bad size");
    EXPECT_EQ(test::format_error_of([&] { reencode_glb_images(as_bytes("nope"), 1); }),
              "not a binary glTF (.glb) file");
}

}  // namespace
}  // namespace trov
