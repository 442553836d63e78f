/*
 * Runs the disc tool as a separate process on sample discs and checks what its db and car commands
 * write and print. The dump is read back by Python's own csv and json modules, so python3 must be
 * on the path.
 */
#include <gmock/gmock.h>

#include "sample/cars/car_parts.h"
#include "sample/cars/database.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using test::run;
using testing::HasSubstr;
using testing::StartsWith;

const std::string kTool = test::program_path("zv3tool");

TEST(DatabaseCommands, PythonReadsTheDumpEvenWithAnAwkwardCar) {
    sample::CarDescription car = sample::sample_cars().front();
    car.label = "odd";
    // The quote, comma, newline, tab and backslash here, and the control character in the model,
    // need quoting in CSV or escaping in JSON.
    car.name = "A \"B\",\n\t\\";
    car.model = "m\x01";
    sample::DatabaseWriter writer = sample::sample_database();
    // Added after the sample cars, because the script looks for this car in the last entry of both
    // dumps.
    sample::add_car(writer, car);
    sample::DiscContent content;
    for (const auto& [path, bytes] : writer.files("_us")) {
        content.add_file(path, bytes);
    }
    const test::TempDir dir;
    ASSERT_EQ(run({kTool, "db", dir.write("a.iso", content.image()), dir.path("out")}).status, 0);

    // Prints the number of numbered tables, whether both dumps agree on the name, and the text
    // through repr, which keeps it on one line.
    const char* script = R"(
import csv, glob, json, sys
out = sys.argv[1]
car = json.load(open(out + "/cars.json"))[-1]
row = list(csv.DictReader(open(out + "/cars.csv")))[-1]
print(len(glob.glob(out + "/[0-9][0-9]_*.csv")), row["name"] == car["name"], repr(car["name"] + car["model"]))
)";
    const test::ProcessResult python = run({"python3", "-c", script, dir.path("out")});
    // The raw string holds the backslashes as repr prints them. The closing line break needs an
    // ordinary literal, since a raw one would keep it as two characters.
    EXPECT_EQ(python.out, R"(36 True 'A "B",\n\t\\m\x01')"
                          "\n")
        << python.err;
    EXPECT_THAT(dir.read_text("out/00_brake.csv"),
                StartsWith("index,label,id8,b16,b17,b18,b19,b20,b21,b22,b23\n0,brake_arden_coupe_"
                           "99_a,arden_coupe_99,0,"));
}

TEST(DatabaseCommands, CarShowsTheFiguresOfTheDescription) {
    const std::string disc = test::sample_disc_path();
    const std::string out = run({kTool, "car", disc, "arden_coupe"}).out;
    EXPECT_THAT(
        out,
        StartsWith("Arden Coupe  [arden_coupe_99, model arden_coupe]\nArden 1999, 24500 Cr\n"));
    EXPECT_THAT(
        out,
        HasSubstr("Body     1080 kg, 4300 x 1750 x 1300 mm, wheelbase 2550 mm, front 52%, FR\n"));
    EXPECT_THAT(run({kTool, "car", disc, "nothing"}).err, HasSubstr("no car 'nothing'\n"));
    EXPECT_THAT(run({kTool, "car", disc, "arden_coupe", "jp"}).err,
                HasSubstr("error: database/paramdb.db not found\n"));
    EXPECT_THAT(run({kTool, "car", test::sample_disc_path("sample-pal.iso"), "arden_coupe"}).err,
                HasSubstr("the US medal times for "));
}

}  // namespace
}  // namespace trov
