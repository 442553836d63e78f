#pragma once

#include <cstdint>
#include <optional>

// What the process holds in memory now, for the log lines that follow memory over a session.

namespace trov {

/// The bytes of the process's pages that are in memory (its resident set), or nothing on a host
/// that does not say. Any thread may call it; it reads the kernel's figure afresh each time.
std::optional<std::uint64_t> resident_bytes();

/// The bytes that the C library's allocator has handed out and not had back (small blocks and
/// mapped ones alike), or nothing where the library does not say. What the resident set holds
/// beyond this is the allocator's free room, the program's code and what drivers map themselves.
std::optional<std::uint64_t> heap_in_use_bytes();

/// Hands the allocator's free room back to the system, in every arena, where the C library can:
/// for a moment when much has just been freed, such as a game's end. Any thread may call it; it
/// holds each arena's lock while it walks it.
void return_free_heap();

/// Has the C library's allocator give back freed room as it goes, in every arena, rather than
/// keeping more the more it has once held. Call it once, first thing, before any thread starts.
void keep_heap_returned();

/// Either figure in megabytes (10^6 bytes), or a negative number on a host that does not say.
double megabytes(std::optional<std::uint64_t> bytes);

}  // namespace trov
