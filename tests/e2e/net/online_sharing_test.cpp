#include <gmock/gmock.h>

#include "data/database/car_database.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "game/packages/car_package.h"
#include "game/packages/wheel_package.h"
#include "game/paints/custom_paints.h"
#include "game/paints/paint_registry.h"
#include "mods/loading/file_loaders.h"
#include "tests/e2e/net/player/online_player.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

/// The shared mods as their owner has them: the packages it offers and the livery's paint.
class OwnerOfTheShareMod {
public:
    OwnerOfTheShareMod() : disc_(Disc::open(sample_disc_path())), vfs_(&disc_->volume()) {
        vfs_.scan_mods(sample_disc_path("sample-mods"), nullptr);
        data::install_mod_loaders(mods::file_loaders());
        db_.load(vfs_);
    }

    Bytes car_package() const {
        return game::build_mod_package(db_, vfs_, "corvan_rs", nullptr).value();
    }
    Bytes wheel_package() const {
        return game::build_wheel_package(vfs_, "corvan_split", nullptr).value();
    }
    int livery_paint() const {
        return race::load_custom_paints(vfs_)->index_of_livery("arden_coupe",
                                                               "sample_share/harbour_stripe");
    }

private:
    std::unique_ptr<Disc> disc_;
    Vfs vfs_;
    data::CarDatabase db_;
};

/// The first twelve hex digits of `sha256sum` of the bytes, as a downloaded mod's folder is named.
std::string folder_of(const Bytes& package) {
    const TempDir temp;
    const ProcessResult sum = run({"sha256sum", temp.write("package", package)});
    return "dl-" + sum.out.substr(0, 12);
}

TEST(OnlineSharing, ACarItsWheelAndALiveryInstallOnAMachineThatLacksThem) {
    const OwnerOfTheShareMod owner;
    const int livery = owner.livery_paint();
    ASSERT_GE(livery, 0);
    OnlinePlayer host;
    OnlinePlayer painted;
    OnlinePlayer plain;
    host.install_mods(sample_disc_path("sample-mods"));
    painted.install_mods(sample_disc_path("sample-mods"));
    plain.configure("liveries", "show");
    // Four players are never all there, so the lobby stays open for the packages.
    ASSERT_TRUE(host.host_by_address("host,name=A,course=kartbay,players=4,car=corvan_rs"))
        << host.log();
    const std::string join = host.join_item();
    painted.start(join + ",name=B,car=arden_coupe_99,paint=" + std::to_string(livery));
    ASSERT_TRUE(painted.wait_for("Online: livery sample_share/harbour_stripe shared"))
        << painted.log();
    plain.start(join + ",name=C,accept");

    const std::string car =
        "Online: installed corvan_rs from A in " + plain.game.data.path("mods/");
    ASSERT_TRUE(plain.wait_for(car)) << plain.log();
    ASSERT_TRUE(plain.wait_for("Online: installed A's wheel corvan_split in ")) << plain.log();
    ASSERT_TRUE(plain.wait_for("Online: installed B's livery in ")) << plain.log();
    // The clients first: one that loses its host before a race ends its run as failed.
    for (OnlinePlayer* player : {&painted, &plain, &host}) {
        EXPECT_EQ(player->stop(), 0);
    }
    const std::string log = plain.log();
    EXPECT_THAT(log, HasSubstr(car + folder_of(owner.car_package())));
    EXPECT_THAT(log, HasSubstr("mods/" + folder_of(owner.wheel_package())));
    EXPECT_THAT(log, HasSubstr("mods/downloaded_liveries/liveries/dl-"));
    EXPECT_THAT(log, testing::Not(HasSubstr("Online: refused")));
    EXPECT_THAT(host.log(), testing::Not(HasSubstr("cannot be shared")));
}

}  // namespace
}  // namespace trov::test
