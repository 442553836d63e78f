#include "sample/cars/database.h"

namespace trov::sample {
namespace {

const Registration kDatabase("database", add_database);

}  // namespace
}  // namespace trov::sample
