#pragma once

#include <string>
#include <vector>

namespace trov {
struct CoreImage;
}

namespace trov::game {

constexpr std::size_t kRecordNames = 30;

/// The record holders that the program fills a new career's tables with: the first table of 30
/// pointers whose strings all look like "K.Marlow" (an upper-case letter, '.', an upper-case
/// letter, then letters; 5 to 15 characters). Exactly 30 names, or none. Reads stay inside the
/// image; any thread.
std::vector<std::string> find_record_names(const CoreImage& image);

}  // namespace trov::game
