/*
 * Serves a SimulatedEncoder over the master side of a pseudo-terminal from its own thread. serve()
 * polls for input in 20 ms rounds, gathers bytes until a whole frame of EncoderFrame::Size bytes
 * is present, and answer() passes each frame to the device and writes its reply back. With pacing
 * on, each reply byte is held back by the time it would take on a serial line; with pacing off the
 * whole reply goes out at once. stop() sets stopping_, which the loop and every wait check, then
 * joins the thread before the terminal is closed.
 */
#include "EncoderSimServer.h"

#include "EncoderFrame.h"
#include "EncoderLink.h"
#include "SimulatedEncoder.h"

#include <poll.h>
#include <unistd.h>

namespace {
// A request torn off for this long is dropped, so the next one starts on a frame boundary.
constexpr auto TornRequestTimeout = std::chrono::milliseconds(500);
constexpr int BitsPerByte = 10; // start bit, 8 data bits, stop bit
} // namespace

EncoderSimServer::EncoderSimServer(SimulatedEncoder& device) : device_(device) {}

EncoderSimServer::~EncoderSimServer() {
    stop();
}

void EncoderSimServer::start() {
    // Restarting joins any running thread and opens a new terminal pair, so the slave path changes
    // on each start.
    stop();
    pty_.open();
    // Cleared only after stop() has joined the old thread and before the new one starts.
    stopping_ = false;
    thread_ = std::thread([this] { serve(); });
}

void EncoderSimServer::stop() {
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    pty_.close();
}

void EncoderSimServer::serve() {
    QByteArray pending;
    Clock::time_point firstByte;
    Clock::time_point lastByte;
    while (!stopping_) {
        pollfd watch{pty_.masterFd(), POLLIN, 0};
        if (::poll(&watch, 1, 20) > 0 && (watch.revents & POLLIN)) {
            char buffer[256];
            const ssize_t count = ::read(pty_.masterFd(), buffer, sizeof buffer);
            if (count > 0) {
                // The timing of a frame starts at its first byte, which the paced answer uses to
                // know when the request has fully arrived.
                if (pending.isEmpty())
                    firstByte = Clock::now();
                lastByte = Clock::now();
                pending.append(buffer, count);
            }
        }
        // Only a short remainder is dropped; a full frame is always answered first.
        if (!pending.isEmpty() && pending.size() < EncoderFrame::Size &&
            Clock::now() - lastByte > TornRequestTimeout)
            pending.clear();
        while (pending.size() >= EncoderFrame::Size && !stopping_) {
            const QByteArray request = pending.left(EncoderFrame::Size);
            pending.remove(0, EncoderFrame::Size);
            answer(request, firstByte);
            // Bytes already waiting belong to the next frame, which is taken to have started now.
            firstByte = Clock::now();
        }
    }
}

void EncoderSimServer::answer(const QByteArray& request, Clock::time_point firstByte) {
    const SimulatedEncoder::Response response = device_.respond(request);
    // An empty response means the device stays silent, as with a damaged request.
    if (response.bytes.isEmpty())
        return;
    const bool paced = device_.pacing();
    // At 9600 baud one byte takes 10 / 9600 s, about 1.04 ms, so a 12-byte frame takes 12.5 ms;
    // the max guards against a speed of zero.
    const auto byteTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(BitsPerByte) / std::max(1, device_.baudRate())));
    // The device can start only after the whole request has crossed the line and it has done its work.
    Clock::time_point start =
        paced ? std::max(Clock::now(), firstByte + EncoderFrame::Size * byteTime) : Clock::now();
    // The device's working time and any delay fault are added on top, in both paced and unpaced
    // mode.
    start += std::chrono::milliseconds(device_.deviceTime() + response.extraDelayMs);
    if (!paced) {
        if (sleepUntil(start))
            send(response.bytes);
        return;
    }
    for (int i = 0; i < response.bytes.size(); ++i) {
        // Byte i goes out at start + (i + 1) byte times; a stop in between abandons the rest of
        // the reply.
        if (!sleepUntil(start + (i + 1) * byteTime))
            return;
        send(response.bytes.mid(i, 1));
    }
}

void EncoderSimServer::send(const QByteArray& bytes) {
    // The master is non-blocking: when nobody drains the line the bytes are lost, as on a real wire.
    const ssize_t written = ::write(pty_.masterFd(), bytes.constData(), bytes.size());
    (void)written;
}

bool EncoderSimServer::sleepUntil(Clock::time_point until) {
    // Waking at least every 20 ms lets a stop request end a long delay quickly.
    constexpr auto step = std::chrono::milliseconds(20);
    while (!stopping_) {
        const auto now = Clock::now();
        if (now >= until)
            return true;
        std::this_thread::sleep_until(std::min(until, now + step));
    }
    return false;
}

void EncoderSimServer::openLink(EncoderLink& link) const {
    SerialPortSettings settings;
    settings.devicePath = devicePath();
    link.applySettings(settings);
    link.open();
}
