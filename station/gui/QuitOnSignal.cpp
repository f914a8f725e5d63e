#include "QuitOnSignal.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const int Signals[] = {SIGTERM, SIGINT};
// [0] is written by the handler, [1] read by the notifier.
int sockets[2] = {-1, -1};
volatile std::sig_atomic_t signalReceived = 0;

void onSignal(int number) {
    signalReceived = 1;
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(sockets[0], &byte, 1);
}

void handleSignals(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : Signals)
        sigaction(number, &action, nullptr);
}

} // namespace

QuitOnSignal::QuitOnSignal(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets) != 0)
        return; // without the pair the signals keep their default handling
    notifier_ = new QSocketNotifier(sockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitOnSignal::readSignal);
    handleSignals(onSignal);
}

QuitOnSignal::~QuitOnSignal() {
    if (!notifier_)
        return;
    handleSignals(SIG_DFL);
    delete notifier_;
    ::close(sockets[0]);
    ::close(sockets[1]);
    sockets[0] = sockets[1] = -1;
}

bool QuitOnSignal::received() {
    return signalReceived != 0;
}

void QuitOnSignal::readSignal() {
    char bytes[16];
    while (::read(sockets[1], bytes, sizeof bytes) > 0) {
    }
    // First, so that a question a closing window may ask ends at once: nobody is there to answer.
    QCoreApplication::exit(0);
    // Closing the windows also ends the loops that wait on one of them (the wait for a transponder
    // runs while its prompt is shown); the main window's close ends polling and closes the port.
    QApplication::closeAllWindows();
}
