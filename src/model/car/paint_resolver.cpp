/*
 * Keeps one resolver for the whole process behind a mutex, and calls it through a copied shared
 * pointer so that no lookup runs under the lock.
 */
#include "model/car/paint_resolver.h"

#include <mutex>

namespace trov {
namespace {

std::mutex g_resolver_mutex;
std::shared_ptr<const PaintResolver> g_resolver;

std::shared_ptr<const PaintResolver> current_resolver() {
    const std::lock_guard lock(g_resolver_mutex);
    return g_resolver;
}

}  // namespace

void set_paint_resolver(PaintResolver resolver) {
    auto installed =
        resolver ? std::make_shared<const PaintResolver>(std::move(resolver)) : nullptr;
    const std::lock_guard lock(g_resolver_mutex);
    // The old resolver ends up in `installed`, which outlives the lock, so releasing it happens
    // with the mutex free.
    g_resolver.swap(installed);
}

std::optional<ResolvedPaint> resolve_paint(const std::string& key, std::int32_t paint) {
    const auto resolver = current_resolver();
    return resolver && !key.empty() ? (*resolver)(key, paint) : std::nullopt;
}

}  // namespace trov
