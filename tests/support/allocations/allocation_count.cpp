/*
 * Replaces the global operator new and delete with malloc and free, counting calls per thread and
 * noting each caller.
 */
#include "tests/support/allocations/allocation_count.h"

#include <cstdlib>
#include <new>

#include "tests/support/allocations/allocation_sources.h"

namespace {

thread_local std::size_t g_allocations = 0;

void* allocate(std::size_t size, void* caller) noexcept {
    ++g_allocations;
    trov::test::note_allocation_source(caller);
    // malloc may return null for size 0, which operator new must not take for a failure.
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

std::size_t trov::test::allocation_count() {
    return g_allocations;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Taken here, since inside `allocate` it could name this operator instead.
    return allocate(size, __builtin_return_address(0));
}

void* operator new(std::size_t size) {
    if (void* memory = allocate(size, __builtin_return_address(0))) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
