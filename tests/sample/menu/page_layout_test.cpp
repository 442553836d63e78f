// The sample disc's menu pages, read back from the disc: nothing that a page shows at once stands
// on another of its texts.

#include <gtest/gtest.h>

#include "menu/files/pmb_file.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::menu {
namespace {

bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool on_the_canvas(const Box& box) {
    return overlap(box, kWholeCanvas);
}

/// Every layout of the disc's own language, with its path.
std::vector<std::pair<std::string, PmbFile>> layouts() {
    std::vector<std::pair<std::string, PmbFile>> files;
    const Vfs& vfs = test::sample_vfs();
    for (const std::string& name : vfs.list_dir("menu/US")) {
        if (name.ends_with(".pmb")) {
            const std::string path = "menu/US/" + name;
            files.emplace_back(path, PmbFile::parse(vfs.read(path).value()));
        }
    }
    return files;
}

/// The hint lines that show while one item or another has the focus.
std::vector<const Element*> hints(const Page& page) {
    std::vector<const Element*> found;
    for (const Layer& layer : page.layers) {
        for (const Element& element : layer.elements) {
            if (element.name == "hint") {
                found.push_back(&element);
            }
        }
    }
    return found;
}

TEST(SamplePageLayout, NoItemStandsOnAHintLine) {
    const auto files = layouts();
    ASSERT_FALSE(files.empty());
    int hinted = 0;
    for (const auto& [path, file] : files) {
        for (const Page& page : file.pages) {
            const std::vector<const Element*> lines = hints(page);
            hinted += lines.empty() ? 0 : 1;
            for (const Element& item : page.items) {
                for (const Element* line : lines) {
                    EXPECT_FALSE(on_the_canvas(item.box()) && overlap(item.box(), line->box()))
                        << path << " " << page.name << ": " << item.name;
                }
            }
        }
    }
    EXPECT_GT(hinted, 5);
}

}  // namespace
}  // namespace trov::menu
