// Opponents' models built on several threads, their uploads run here afterwards.

#include "race/screen/cars/opponent_builds.h"

#include <gmock/gmock.h>

#include <atomic>
#include <map>
#include <mutex>

#include "core/bytes/format_error.h"
#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "model/builder/shared_builds.h"
#include "tests/data/sample_car_database.h"
#include "tests/render/gpu/gpu_rig.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::race_screen {
namespace {

using test::sample_vfs;

// Each test fills one `base_` with the addresses of the fixture's own database and builds, and its
// two readers capture `this`, so no build may outlast the fixture.
class OpponentBuildsTest : public render::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        database_ = test::sample_car_database();
        base_.context = &context();
        base_.database = &database_;
        base_.builds = &builds_;
        // A model name becomes a path under cars/day/ here, while `read_once` below is handed a
        // whole path. Both end in `read`, so an overlap between the two kinds of reading is
        // noticed as well.
        base_.read_car = [this](const std::string& model) { return read("cars/day/" + model); };
        base_.read_once = [this](const std::string& path) { return read(path); };
    }

    /// The disc's file, read once; several builders must never read at the same time.
    std::shared_ptr<const Bytes> read(const std::string& path) {
        // The exchange gives back the flag's former value: true means another thread is still
        // between this line and the reset below. `files_` has no lock of its own, so the caller
        // has to keep the reads apart.
        if (reading_.exchange(true)) {
            overlapped_ = true;
        }
        std::shared_ptr<const Bytes>& cached = files_[path];
        // A path the disc lacks leaves a null entry in the map, so it is looked up again at the
        // next call and null is returned once more.
        if (!cached) {
            if (const std::optional<Bytes> bytes = sample_vfs().read(path)) {
                cached = std::make_shared<const Bytes>(*bytes);
            }
        }
        reading_ = false;
        return cached;
    }

    static OpponentCar car(const char* model, std::int32_t paint) {
        OpponentCar each;
        each.model = model;
        each.paint = paint;
        return each;
    }

    data::CarDatabase database_;
    zvm1::SharedBuilds builds_;
    OpponentBuildBase base_;
    std::map<std::string, std::shared_ptr<const Bytes>> files_;
    std::atomic<bool> reading_{false};
    std::atomic<bool> overlapped_{false};
};

TEST_F(OpponentBuildsTest, BatchesOfThreadsBuildEveryCarThatHasAFile) {
    const std::vector<OpponentCar> cars = {
        car("arden_coupe", 0), car("arden_coupe", 1), car("no_such_model", 0),
        car("arden_coupe", 2), car("arden_coupe", 0), car("arden_coupe", 1),
        car("arden_coupe", 2),
    };
    // Seven cars for three builders need more than one round, and the results keep the order of
    // the cars: the unknown model leaves a null at index 2 and shifts nothing after it.
    const auto models = build_opponent_models(cars, base_, 3);
    ASSERT_EQ(models.size(), cars.size());
    for (std::size_t i = 0; i < cars.size(); ++i) {
        EXPECT_EQ(models[i] != nullptr, i != 2) << i;
    }
    // Cars 0 and 4 ask for the same model and paint, yet must not end up with one shared pointer.
    EXPECT_NE(models[0], models[4]) << "every car of the queue is its own build";
    EXPECT_FALSE(overlapped_) << "the files were read under the lock";
}

TEST_F(OpponentBuildsTest, AFailedReadIsRethrownOnceTheBatchIsDone) {
    base_.read_car = [](const std::string& model) -> std::shared_ptr<const Bytes> {
        if (model == "broken") {
            throw FormatError("broken: unreadable");
        }
        // Null stands for a car without a file, which is no error; only the throw for the middle
        // car may reach the caller.
        return nullptr;
    };
    const std::vector<OpponentCar> cars = {car("a", 0), car("broken", 0), car("b", 0)};
    EXPECT_THROW(build_opponent_models(cars, base_, 5), FormatError);
}

TEST_F(OpponentBuildsTest, OneBuilderAtATimeIsTheSame) {
    const std::vector<OpponentCar> cars = {car("arden_coupe", 0), car("arden_coupe", 1)};
    const auto models = build_opponent_models(cars, base_, 1);
    ASSERT_EQ(models.size(), 2u);
    EXPECT_TRUE(models[0] && models[1]);
}

}  // namespace
}  // namespace trov::race_screen
