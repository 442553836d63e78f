/*
 * Replaces the global allocation operators so that a test can make one allocation fail at a chosen
 * moment. The throwing form goes through the nothrow form, where the armed condition is tested.
 */
#include "tests/app/allocation_fault.h"

#include <cstdlib>
#include <new>

namespace trov::test {
namespace {

std::function<bool()> fault_condition;
thread_local bool armed = false;

}  // namespace

void fail_allocation_when(std::function<bool()> condition) {
    fault_condition = std::move(condition);
    armed = true;
}

}  // namespace trov::test

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (trov::test::armed && trov::test::fault_condition()) {
        // Disarmed before the failure is reported, so the allocations made while handling it
        // succeed.
        trov::test::armed = false;
        return nullptr;
    }
    return std::malloc(size ? size : 1);
}

void* operator new(std::size_t size) {
    if (void* memory = operator new(size, std::nothrow)) {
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
