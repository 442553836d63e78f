#pragma once

#include <functional>

namespace trov::test {

/// Makes this thread's first allocation for which `condition` holds throw std::bad_alloc.
void fail_allocation_when(std::function<bool()> condition);

}  // namespace trov::test
