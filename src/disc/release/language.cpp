/*
 * Maps a language to its disc code, English name and kanji font, and a code back to its language,
 * with tables indexed by the enum's value.
 */
#include "disc/release/language.h"

namespace trov::text {
namespace {

// The order must match the enum and kNames: index 2 is Language::BR, "BR" and "English (UK)".
constexpr const char* kCodes[kLanguageCount] = {"JP", "US", "BR", "FR", "GR", "IT",
                                                "SP", "PT", "KR", "CN", "TW"};

constexpr const char* kNames[kLanguageCount] = {"Japanese",
                                                "English (US)",
                                                "English (UK)",
                                                "French",
                                                "German",
                                                "Italian",
                                                "Spanish",
                                                "Portuguese",
                                                "Korean",
                                                "Chinese (Simplified)",
                                                "Chinese (Traditional)"};

}  // namespace

const char* language_code(Language language) {
    // The remainder keeps a value outside the enum within the table: 11 gives index 0, "JP".
    return kCodes[static_cast<int>(language) % kLanguageCount];
}

const char* language_name(Language language) {
    return kNames[static_cast<int>(language) % kLanguageCount];
}

std::optional<Language> language_from_code(std::string_view code) {
    for (int i = 0; i < kLanguageCount; ++i) {
        // The comparison is exact, so "us" and an empty code find nothing.
        if (code == kCodes[i]) {
            return static_cast<Language>(i);
        }
    }
    return std::nullopt;
}

const char* kanji_font_path(Language language) {
    switch (language) {
    case Language::KR:
        return "font/system.hf";
    case Language::CN:
    case Language::TW:
        return "font/system.tf";
    // Every language without a font of its own, the European ones included, shares the Japanese
    // disc's default.
    default:
        return "font/system.kf";
    }
}

}  // namespace trov::text
