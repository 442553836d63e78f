/*
 * Builds the pictures, bodies and car package that the package tests share. The package's
 * definition text names the same two files that the builder adds, so a change to one needs the
 * same change in the other.
 */
#pragma once

#include <string>

#include "core/bytes/bytes.h"
#include "game/packages/mod_package.h"
#include "model/gltf/export/glb_export.h"
#include "model/scene/scene.h"
#include "video/png.h"

namespace trov::test {

/// A small picture.
inline Bytes png_of(std::uint32_t width, std::uint32_t height) {
    // The width is widened before multiplying, so a large picture cannot overflow 32 bits.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFF3366CCu);
    return video::encode_png(width, height, pixels);
}

/// A body of `vertices` vertices, one triangle a three.
inline Bytes glb_of(std::size_t vertices) {
    scene::Model model;
    model.name = "body";
    scene::Mesh mesh;
    mesh.name = "body";
    mesh.vertices.resize(vertices);
    for (std::size_t i = 0; i < vertices; ++i) {
        mesh.vertices[i].position = {static_cast<float>(i % 7), static_cast<float>(i % 5),
                                     static_cast<float>(i % 3)};
        // Each vertex is used once and in order, so there are as many indices as vertices. Pass a
        // multiple of three to get whole triangles: 6 vertices make two.
        mesh.indices.push_back(static_cast<std::uint32_t>(i));
    }
    scene::Primitive primitive;
    primitive.count = static_cast<std::uint32_t>(vertices);
    mesh.primitives.push_back(primitive);
    model.meshes.push_back(std::move(mesh));
    model.compute_bounds();
    return export_glb(model, {});
}

// The text opens directly with [car] and ends with a line break, so tests can append further
// sections to it.
inline const char* kDefinition = R"([car]
label = corvan_share
name = Corvan Share
maker = Corvan
donor = arden_coupe_99

[body]
weight_kg = 1080

[model]
file = models/body.glb

[dealer]
picture = pics/dealer.png
)";

/// A mod car built on the sample's coupe, with a picture and a body.
inline game::ModPackage car_package(std::string definition = kDefinition) {
    // Tests replace files by index, so this order must stay: definition 0, picture 1, body 2.
    game::ModPackage package;
    package.label = "corvan_share";
    package.files.push_back({"cars/corvan_share.ini", to_bytes(definition)});
    package.files.push_back({"pics/dealer.png", png_of(8, 4)});
    package.files.push_back({"models/body.glb", glb_of(6)});
    return package;
}

}  // namespace trov::test
