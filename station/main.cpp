// velmora-station: the hotel key card station.
#include "StationApplication.h"

int main(int argc, char** argv) {
    return StationApplication::run(argc, argv);
}
