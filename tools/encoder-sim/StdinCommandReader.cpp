#include "StdinCommandReader.h"

#include "SimCommandInterpreter.h"

#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

StdinCommandReader::StdinCommandReader(SimCommandInterpreter& interpreter, QObject* parent)
    : QObject(parent), m_interpreter(interpreter),
      m_notifier(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this)) {
    connect(m_notifier, &QSocketNotifier::activated, this, &StdinCommandReader::readAvailable);
}

void StdinCommandReader::readAvailable() {
    char buffer[4096];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) {
        m_notifier->setEnabled(false);
        return;
    }
    m_pending.append(buffer, count);
    qsizetype end = 0;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_pending.left(end));
        m_pending.remove(0, end + 1);
        const SimCommandInterpreter::Result result = m_interpreter.execute(line);
        for (const QString& answer : result.lines)
            std::fprintf(stdout, "%s\n", answer.toUtf8().constData());
        std::fflush(stdout);
        if (result.quit) {
            emit quitRequested();
            return;
        }
    }
}
