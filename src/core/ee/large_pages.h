// Tables that the race reads at random places, copied onto the machine's large pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace trov::ee {

/// A read-only copy of `bytes`, from a boundary of a large page (2 MiB, the large page of x86-64's
/// and AArch64's 4 KiB translation granule), on memory that the kernel is asked to back with large
/// pages, kept for the life of the program. A tick stepped after the frame's drawing finds the
/// processor's address translations gone with the caches; reading a table of megabytes at random
/// places, it would walk the page tables, from memory, for each 4 KiB page it meets. Where the
/// platform has no such request or the memory cannot be had, `bytes` themselves. The kernel may
/// still give small pages: the same bytes, more translations.
std::span<const std::uint8_t> on_large_pages(std::span<const std::uint8_t> bytes);

/// Zeroed memory of at least `bytes`, asked for on large pages as those copies are, for a table
/// that fills itself, kept for the life of the program; null where none can be had.
std::uint8_t* zeroed_on_large_pages(std::size_t bytes);

}  // namespace trov::ee
