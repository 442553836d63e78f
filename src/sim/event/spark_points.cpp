/*
 * Finds the spark points of each labelled car through the model name of its base car, keeping the
 * lists in the order of the labels.
 */
#include "sim/event/spark_points.h"

#include "data/database/car_database.h"
#include "sim/event/base_car.h"

namespace trov::race {

std::vector<std::vector<sim::exact::SparkPoint>> exact_spark_points(
    const data::CarDatabase& db, const std::vector<std::string>& labels,
    const SparkPointSource& source) {
    // Without a source the size is 0, so the loop never calls an empty function.
    std::vector<std::vector<sim::exact::SparkPoint>> lists(source ? labels.size() : 0);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (const data::Car* car = db.car(exact_base_car(db, labels[i]))) {
            lists[i] = source(db.model_of(*car));
        }
    }
    return lists;
}

}  // namespace trov::race
