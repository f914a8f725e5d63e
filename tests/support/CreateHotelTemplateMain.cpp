// velmora-test-template: creates the hotel template database that the PostgreSQL tests
// copy (see TestDatabase::createHotelTemplate); scripts/check runs it once per server.
#include "TestDatabase.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        TestDatabase::createHotelTemplate();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-test-template: %s\n", e.what());
        return 1;
    }
    return 0;
}
