#include <map>
#include <stdexcept>
#include <tuple>

#include "sample/cars/events.h"
#include "sample/demo/demo_file.h"
#include "sample/disc/content.h"

namespace trov::sample {
namespace {

/// The demos of one disc. Runs of one kind in one car round one course are driven alike, so each
/// such drive is made once.
class DemoShelf {
public:
    explicit DemoShelf(DiscContent& disc) : disc_(disc) {}

    void add(const EventDescription& event) {
        const Key key{event.race_mode, event.course, event.entries.front()};
        auto made = drives_.find(key);
        if (made == drives_.end()) {
            made = drives_.emplace(key, demo_file(drive_demo(event.label))).first;
        }
        disc_.add_file("demo/" + event.label, made->second);
    }

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    DiscContent& disc_;
    std::map<Key, Bytes> drives_;
};

const EventDescription& event_named(const std::string& label) {
    for (const EventDescription& event : sample_events()) {
        if (event.label == label) {
            return event;
        }
    }
    throw std::runtime_error("no sample event " + label);
}

/// The attract mode shows a time trial and the first licence test, and every licence test that
/// the menus offer shows how it is done: each driven by a steady hand.
const Registration kDemos("demos", [](DiscContent& disc) {
    DemoShelf shelf(disc);
    shelf.add(event_named("AT010001"));
    shelf.add(event_named("L0B0001"));
    for (const EventDescription* test : licence_tests(disc.variant.is_vexlin())) {
        if (test->label != "L0B0001") {
            shelf.add(*test);
        }
    }
});

}  // namespace
}  // namespace trov::sample
