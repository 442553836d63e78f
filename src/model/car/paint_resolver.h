#pragma once

// How car models learn what a paint number beyond the disc's own stands for. Any thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/texture/decode/paint.h"

namespace trov {

namespace texture_pack {
class Pack;
}

struct ResolvedPaint {
    std::int32_t paint = 0;  ///< The car's own paint that gives the finish.
    std::optional<zvm1::ComputedPaint> computed_paint;
    std::shared_ptr<const texture_pack::Pack> paint_pack;  ///< A livery's pictures.
};

/// Called from every thread that builds cars, outside any lock.
using PaintResolver =
    std::function<std::optional<ResolvedPaint>(const std::string& key, std::int32_t paint)>;

/// An empty function removes the resolver.
void set_paint_resolver(PaintResolver resolver);
std::optional<ResolvedPaint> resolve_paint(const std::string& key, std::int32_t paint);

}  // namespace trov
