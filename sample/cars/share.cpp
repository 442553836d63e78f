/*
 * Registers the functions that add the database, the car models and the car colours, each under a
 * name.
 */
#include "sample/cars/car_models.h"
#include "sample/cars/database.h"

namespace trov::sample {
namespace {

const Registration kDatabase("database", add_database);
const Registration kCarModels("car models", add_car_models);
const Registration kCarColours("car colours", add_car_colours);

}  // namespace
}  // namespace trov::sample
