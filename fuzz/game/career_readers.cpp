#include <cstring>

#include "disc/files/core_image.h"
#include "fuzz/reader.h"
#include "game/data/career_tables.h"
#include "game/data/gcf.h"
#include "game/realtime/record_names.h"

namespace trov::fuzz {
namespace {

constexpr std::uint32_t kBase = 0x00100000;

/// Parses the configuration and reads every career table of it, as the career data does.
void read_gcf(ByteSpan bytes) {
    const game::Gcf gcf = game::Gcf::parse(Bytes(bytes.begin(), bytes.end()));
    game::read_prize_sets(gcf);
    game::read_arcade_courses(gcf);
    game::read_arcade_cars(gcf);
    game::read_demos(gcf);
    std::vector<std::string> codes;
    std::map<std::string, std::int32_t> values;
    game::read_result_codes(gcf, codes, values);
    gcf.value("initial");
    gcf.section_u32(0, 4);
}

/// The input is a program image at an address of the console's usual range.
void read_record_names(ByteSpan bytes) {
    CoreImage image;
    image.base = kBase;
    image.entry = kBase;
    image.bytes.assign(bytes.begin(), bytes.end());
    image.size = static_cast<std::uint32_t>(image.bytes.size());
    game::find_record_names(image);
}

std::vector<Bytes> gcf_seeds(const Disc& disc) {
    return volume_files("gameconf/", ".gcf")(disc);
}

/// A table of thirty names, as a program keeps it.
std::vector<Bytes> name_seeds(const Disc&) {
    Bytes image(0x800, 0);
    for (std::uint32_t i = 0; i < 30; ++i) {
        const std::uint32_t text = kBase + 0x200 + 16 * i;
        std::memcpy(&image[4 * i], &text, 4);
        std::memcpy(&image[0x200 + 16 * i], "K.Marlow", 9);
    }
    return {image};
}

const Registration kReaders({
    {"gcf", read_gcf, gcf_seeds},
    {"record_names", read_record_names, name_seeds},
});

}  // namespace
}  // namespace trov::fuzz
