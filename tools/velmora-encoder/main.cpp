// velmora-encoder: talk to the card encoder from the command line (see EncoderTool).
#include "EncoderTool.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = EncoderTool(out, err).run(app.arguments());
    out.flush();
    err.flush();
    return code;
}
