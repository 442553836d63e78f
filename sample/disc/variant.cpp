/*
 * Holds the sample disc's releases as constants, each built on the first call of its function and
 * alive until the program ends, so references and pointers to them can be kept.
 */
#include "sample/disc/variant.h"

#include "disc/release/releases.h"

namespace trov::sample {

using text::Language;

const Variant& ntsc_variant() {
    static const Variant kVariant{"sample", kSampleSerial, {}, {Language::US}};
    return kVariant;
}

const Variant& pal_variant() {
    static const Variant kVariant{"sample-pal",
                                  kSamplePalSerial,
                                  RegionData::of_program(Region::pal, {}),
                                  {Language::BR, Language::FR}};
    return kVariant;
}

const Variant& vexlin_variant() {
    static const ProgramFiles kFiles{"_us", {"gameconf/vexlin_us.gcf"}};
    static const Variant kVariant{"sample-vexlin",
                                  kSampleVexlinSerial,
                                  RegionData::of_program(Region::ntsc_u, kFiles),
                                  {Language::US}};
    return kVariant;
}

// The name must match exactly; an unknown one gives null, which the caller has to check. The
// result points to a shared constant and must not be deleted.
const Variant* find_variant(std::string_view name) {
    for (const Variant* variant : {&ntsc_variant(), &pal_variant(), &vexlin_variant()}) {
        if (variant->name == name) {
            return variant;
        }
    }
    return nullptr;
}

}  // namespace trov::sample
