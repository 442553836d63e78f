/*
 * Checks the JSON fragments and buffer bytes the glTF writer collects, then writes a whole
 * triangle and parses it again. Data goes in first through view(), whose returned index goes to
 * accessor(). The JSON text is put together last, from the writer's lists and the final buffer
 * size, and is passed to write_glb with the same writer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/gltf/glb.h"
#include "model/gltf/glb_writer.h"
#include "model/gltf/json_reading.h"
#include "model/gltf/json_text.h"

namespace trov::gltf {
namespace {

TEST(GltfWriter, ViewsArePaddedAndAccessorsListed) {
    Writer writer;
    const std::uint8_t five[5] = {1, 2, 3, 4, 5};
    EXPECT_EQ(writer.view(five, 5, 34962), 0);
    EXPECT_EQ(writer.view(five, 2, 0), 1);
    // Five bytes are padded to 8, where the second view starts, and its two bytes are padded to
    // 12. The byteLength fields below keep 5 and 2, and a target of 0 is left out.
    EXPECT_EQ(writer.bin.size(), 12u);
    EXPECT_EQ(writer.bin[5], 0);
    EXPECT_EQ(writer.views, R"({"buffer":0,"byteOffset":0,"byteLength":5,"target":34962},)"
                            R"({"buffer":0,"byteOffset":8,"byteLength":2})");

    EXPECT_EQ(writer.accessor(0, 5126, 3, "VEC2", ""), 0);
    // The last argument is pasted in before the closing brace, so it has to bring its own leading
    // comma.
    EXPECT_EQ(writer.accessor(1, 5121, 2, "SCALAR", R"(,"normalized":true)"), 1);
    EXPECT_EQ(
        writer.accessors,
        R"({"bufferView":0,"componentType":5126,"count":3,"type":"VEC2"},)"
        R"({"bufferView":1,"componentType":5121,"count":2,"type":"SCALAR","normalized":true})");

    NodeList nodes;
    EXPECT_EQ(nodes.add_node(R"("name":"a")"), 0);
    EXPECT_EQ(nodes.add_node(""), 1);
    EXPECT_EQ(nodes.nodes, R"({"name":"a"},{})");
}

TEST(GltfWriter, TextPieces) {
    EXPECT_EQ(quoted(""), R"("")");
    EXPECT_EQ(quoted("a\"b\\c\t\n"), R"("a\"b\\c\u0009\u000a")");
    EXPECT_EQ(quoted("ñ\x7F"), "\"ñ\x7F\"");

    const float values[] = {0.1f, 1.0f, -0.0f, 1e30f, NAN, INFINITY};
    // Nine significant digits are enough to bring a float back exactly. JSON has no NaN or
    // infinity, so both are written as 0.
    EXPECT_EQ(list(values, 6), "[0.100000001,1,-0,1.00000002e+30,0,0]");
    EXPECT_EQ(list(values, 0), "[]");
    EXPECT_EQ(join({}), "");
    EXPECT_EQ(join({3, -1, 12}), "3,-1,12");
}

TEST(GltfWriter, MatricesAreTurnedHalfAboutY) {
    std::array<float, 16> m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(turned_matrix(m), "");
    m[12] = 2;
    m[13] = 3;
    m[14] = 4;
    // The turn is applied on both sides, which flips the sign where exactly one of row and column
    // is x or z: the move (2, 3, 4) becomes (-2, 3, -4), and flipped zeros print as -0.
    EXPECT_EQ(turned_matrix(m), R"(,"matrix":[1,-0,0,-0,-0,1,-0,0,0,-0,1,-0,-2,3,-4,1])");
    m[12] = m[13] = m[14] = 0;
    // -0 equals 0 by value, but the matrix is still written, so the identity check tells the two
    // apart.
    m[1] = -0.0f;
    EXPECT_NE(turned_matrix(m), "");
}

/// One triangle with positions and indices, as an export writes it.
std::vector<std::uint8_t> triangle_file() {
    Writer writer;
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::uint32_t indices[] = {0, 1, 2};
    const int position_view = writer.view(positions, sizeof positions, 34962);
    const int index_view = writer.view(indices, sizeof indices, 34963);
    const float low[] = {0, 0, 0};
    const float high[] = {1, 1, 0};
    const int position = writer.accessor(
        position_view, 5126, 3, "VEC3", R"(,"min":)" + list(low, 3) + R"(,"max":)" + list(high, 3));
    const int index = writer.accessor(index_view, 5125, 3, "SCALAR", "");
    NodeList nodes;
    nodes.add_node(R"("name":)" + quoted("tri") + R"(,"mesh":0)");
    const std::string json =
        R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[)" + nodes.nodes +
        R"(],"meshes":[{"primitives":[{"attributes":{"POSITION":)" + std::to_string(position) +
        R"(},"indices":)" + std::to_string(index) + R"(}]}],"buffers":[{"byteLength":)" +
        std::to_string(writer.bin.size()) + R"(}],"bufferViews":[)" + writer.views +
        R"(],"accessors":[)" + writer.accessors + "]}";
    return write_glb(json, writer);
}

TEST(GltfWriter, WrittenFilesReadBack) {
    const auto bytes = triangle_file();
    EXPECT_EQ(bytes.size() % 4, 0u);
    // parse_glb does not read this field, so reading the file back would not show a wrong length.
    const std::uint32_t length = bytes[8] | bytes[9] << 8 | bytes[10] << 16 | bytes[11] << 24;
    EXPECT_EQ(length, bytes.size());

    const Glb glb = parse_glb(bytes);
    EXPECT_EQ(glb.bin.size(), 48u);
    const auto positions = glb.accessor(0);
    EXPECT_EQ(read_float(positions, 1, 0), 1.0f);
    EXPECT_EQ(read_index(glb.accessor(1), 2), 2u);
    EXPECT_EQ(glb.json["nodes"][0]["name"].text, "tri");

    // An outside reader can be pointed at the file.
    if (const char* out = std::getenv("TROV_GLTF_SAMPLE_OUT")) {
        std::ofstream(out, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
}

TEST(GltfWriter, EmptyBufferWritesOnlyTheJsonChunk) {
    const auto bytes = write_glb(R"({"asset":{}}X)", Writer{});
    // The 13 characters are padded with spaces to 16, and the chunk length counts them. The X
    // after the closing brace shows that the text is not checked as JSON.
    ASSERT_EQ(bytes.size(), 12u + 8 + 16);
    EXPECT_EQ(bytes[12], 16);
    EXPECT_EQ(bytes[12 + 8 + 13], ' ');
    EXPECT_EQ(bytes[12 + 8 + 15], ' ');
}

}  // namespace
}  // namespace trov::gltf
