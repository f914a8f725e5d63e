/*
 * Opens a pseudo-terminal pair through the POSIX calls in their required order, keeps the slave
 * side open as well, and switches it to raw mode so that bytes pass through unchanged. Any failing
 * step throws with the step's name and the system's error text.
 */
#include "PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {
[[noreturn]] void fail(const char* step) {
    throw std::runtime_error(std::string("Sahte terminal açılamadı (") + step + "): " + std::strerror(errno));
}
} // namespace

PseudoTerminal::~PseudoTerminal() {
    close();
}

void PseudoTerminal::open() {
    // Reopening releases the previous pair first, so open() can be called again.
    close();
    // The master is non-blocking, so reads and writes on it never stall the serving thread.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0)
        fail("posix_openpt");
    if (::grantpt(master_) != 0)
        fail("grantpt");
    if (::unlockpt(master_) != 0)
        fail("unlockpt");
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0)
        fail("ptsname");
    slavePath_ = QString::fromLocal8Bit(name);
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave_ < 0)
        fail("open");
    termios raw{};
    if (::tcgetattr(slave_, &raw) != 0)
        fail("tcgetattr");
    ::cfmakeraw(&raw);
    // Raw mode stops the terminal line discipline from echoing or changing protocol bytes.
    if (::tcsetattr(slave_, TCSANOW, &raw) != 0)
        fail("tcsetattr");
}

void PseudoTerminal::close() {
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    // Resetting to -1 makes repeated calls to close() do nothing.
    slave_ = master_ = -1;
    slavePath_.clear();
}
