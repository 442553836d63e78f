#include "sample/demo/demo_file.h"
#include "sample/disc/content.h"

namespace trov::sample {
namespace {

/// The attract mode shows a time trial and a licence test, each driven by a steady hand.
const Registration kDemos("demos", [](DiscContent& disc) {
    for (const char* event : {"AT010001", "L0B0001"}) {
        disc.add_file(std::string("demo/") + event, demo_file(drive_demo(event)));
    }
});

}  // namespace
}  // namespace trov::sample
