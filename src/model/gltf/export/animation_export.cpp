/*
 * Turns the gathered channels into the text of one glTF animation, adding their key times and
 * values to the writer's binary data on the way. A written channel gets a sampler of its own, so
 * one counter numbers both lists, and a channel without keys is skipped without using up a number.
 */
#include <string>

#include "model/gltf/export/export_state.h"
#include "model/gltf/gl_codes.h"
#include "model/gltf/json_text.h"

namespace trov::gltf {
namespace {

const char* value_type(std::size_t components) {
    switch (components) {
    case 4:
        return "VEC4";
    case 3:
        return "VEC3";
    default:
        return "SCALAR";
    }
}

}  // namespace

std::string animation_text(ExportState& state) {
    Writer& writer = state.writer;
    std::string channels;
    std::string samplers;
    int k = 0;
    for (const Channel& channel : state.channels) {
        if (channel.times.empty()) {
            continue;
        }
        const std::size_t keys = channel.times.size();
        const int times_view = writer.view(channel.times.data(), 4 * keys, 0);
        // glTF requires bounds on the key times. They are taken from the first and last key, so
        // the times must be in ascending order.
        const std::string range = ",\"min\":[" + number(channel.times.front()) + "],\"max\":[" +
                                  number(channel.times.back()) + "]";
        const int input = writer.accessor(times_view, kFloat, keys, "SCALAR", range);
        const int values_view = writer.view(channel.values.data(), 4 * channel.values.size(), 0);
        // The components per key follow from the sizes: 40 values over 10 keys make a VEC4. The
        // skip above rules out a division by zero.
        const int output = writer.accessor(values_view, kFloat, keys,
                                           value_type(channel.values.size() / keys), "");
        const std::string comma = k > 0 ? "," : "";
        samplers += comma + "{\"input\":" + std::to_string(input) +
                    ",\"output\":" + std::to_string(output) + ",\"interpolation\":\"" +
                    (channel.step ? "STEP" : "LINEAR") + "\"}";
        channels += comma + "{\"sampler\":" + std::to_string(k) +
                    ",\"target\":{\"node\":" + std::to_string(channel.node) + ",\"path\":\"" +
                    channel.path + "\"}}";
        ++k;
    }
    // glTF does not allow empty channel or sampler lists, so the caller gets no object at all.
    if (k == 0) {
        return "";
    }
    return "{\"name\":\"moving parts\",\"channels\":[" + channels + "],\"samplers\":[" + samplers +
           "]}";
}

}  // namespace trov::gltf
