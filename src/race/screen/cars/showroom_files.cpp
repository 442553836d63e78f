/*
 * Gathers what a showroom car lends to a race model: whole files read at once, and rim and tyre
 * readers that do their work when called. locked_readers then wraps those two readers for use from
 * several threads.
 */
#include "race/screen/cars/showroom_files.h"

#include "model/car/car_file.h"

namespace trov::race_screen {
namespace {

ReadFn copying_reader(const ReadOnce& read) {
    return [read](const std::string& path) -> std::optional<Bytes> {
        const std::shared_ptr<const Bytes> bytes = read(path);
        if (!bytes) {
            return std::nullopt;
        }
        return *bytes;
    };
}

LazyBytes locked(LazyBytes reader, std::mutex& lock) {
    if (!reader) {
        return {};
    }
    // The mutex is held by reference and is not recursive, so a caller must not already hold it.
    return [reader = std::move(reader), &lock] {
        const std::lock_guard hold(lock);
        return reader();
    };
}

}  // namespace

ShowroomFiles read_showroom_files(const ReadOnce& read, const std::string& car,
                                  const std::string& wheel, bool showroom_wheels) {
    ShowroomFiles files;
    const ReadFn reader = copying_reader(read);
    files.rim = [reader, car, wheel] { return menu_rim(reader, car, wheel); };
    struct TyreCell {
        bool read = false;
        std::optional<Bytes> bytes;
    };
    // Copying a std::function copies its captures, so the cell is shared to let all copies of the
    // reader use one result.
    auto cell = std::make_shared<TyreCell>();
    files.tyre = [reader, car, cell] {
        if (!cell->read) {
            // Set before the read, so a tyre that was not found is not looked for again.
            cell->read = true;
            cell->bytes = menu_tyre(reader, car);
        }
        return cell->bytes;
    };
    if (showroom_wheels) {
        files.car_file = read("menu/cars/" + car);
        if (files.car_file && !wheel.empty()) {
            files.wheel_file = read("menu/wheel/" + wheel);
        }
    }
    return files;
}

ShowroomFiles locked_readers(ShowroomFiles files, std::mutex& lock) {
    files.rim = locked(std::move(files.rim), lock);
    files.tyre = locked(std::move(files.tyre), lock);
    return files;
}

}  // namespace trov::race_screen
