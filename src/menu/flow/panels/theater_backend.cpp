/*
 * Keeps the single back end in a function-local static, built on first use and replaced whole when
 * set.
 */
#include "menu/flow/panels/theater_backend.h"

namespace trov::menu::flow {

void set_theater_backend(TheaterBackend backend) {
    theater_backend() = std::move(backend);
}

TheaterBackend& theater_backend() {
    static TheaterBackend backend;
    return backend;
}

}  // namespace trov::menu::flow
