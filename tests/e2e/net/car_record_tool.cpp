// Prints, in hexadecimal, the car record of the sample's coupe with a physics digest and a livery
// whose hash is 64 "a" digits, for a peer written in another language to send as its own and to
// change by hand.

#include <cstdio>

#include "game/online/car/online_car.h"
#include "game/online/car/online_car_record.h"

int main() {
    trov::game::OnlineCar car;
    car.label = "arden_coupe_99";
    car.name = "Arden Coupe";
    car.digest.emplace();
    car.livery_hash = std::string(64, 'a');
    car.livery_size = 4096;
    for (const std::uint8_t byte : trov::game::encode_online_car(car)) {
        std::printf("%02x", byte);
    }
    std::printf("\n");
    return 0;
}
