/*
 * Turns standard input into simulator commands. When the notifier reports data, readAvailable
 * reads a chunk, keeps any unfinished line in pending_, runs each complete line through the
 * interpreter, prints its answer lines and flushes. A "quit" result emits quitRequested.
 */
#include "StdinCommandReader.h"

#include "SimCommandInterpreter.h"

#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

StdinCommandReader::StdinCommandReader(SimCommandInterpreter& interpreter, QObject* parent)
    : QObject(parent), interpreter_(interpreter),
      notifier_(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this)) {
    connect(notifier_, &QSocketNotifier::activated, this, &StdinCommandReader::readAvailable);
}

void StdinCommandReader::readAvailable() {
    char buffer[4096];
    // A read may end mid-line. A count of 0 (end of input) or an error disables the notifier, so
    // it stops firing on a closed descriptor.
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) {
        notifier_->setEnabled(false);
        return;
    }
    pending_.append(buffer, count);
    qsizetype end = 0;
    // For example a buffer holding "lay\nsl" runs "lay" and keeps "sl" until its newline arrives.
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(pending_.left(end));
        pending_.remove(0, end + 1);
        const SimCommandInterpreter::Result result = interpreter_.execute(line);
        for (const QString& answer : result.lines)
            std::fprintf(stdout, "%s\n", answer.toUtf8().constData());
        // Flushing after each command lets a script on a pipe read the answer before it sends the
        // next line.
        std::fflush(stdout);
        if (result.quit) {
            emit quitRequested();
            // Any further lines already buffered are left unrun.
            return;
        }
    }
}
