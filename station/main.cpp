// velmora-station: the hotel key card station.
#include "StationApplication.h"
#include "StationCommandLine.h"

#include <cstdio>

// Arguments are decoded with the local 8-bit encoding. When infoText yields text for them, it is
// printed and the program returns 0 without starting the station application.
int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const QString text = StationCommandLine::infoText(arguments); !text.isEmpty()) {
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    return StationApplication::run(argc, argv);
}
