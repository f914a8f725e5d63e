/*
 * Drives one encoder over a serial port: open() and applySettings() set up the QSerialPort, and
 * each public operation builds a request through EncoderProtocol, passes it to exchange(), and
 * reads fields only from a reply EncoderReply has checked. exchange() marks the link busy, then
 * transfer() settles the line if the last reply was not good, drops stale input, writes with
 * writeRequest() and gathers the reply with readReply(). Both wait in waitForPort(), a local event
 * loop in which other code may run, so a second exchange started meanwhile returns at once as not
 * sent. portFailed() decides whether a port error ends an exchange, and closes the port when the
 * device is gone.
 */
#include "EncoderLink.h"

#include "EncoderError.h"
#include "EncoderProtocol.h"
#include "EncoderStatus.h"
#include "EncoderTexts.h"
#include "EncoderTrace.h"
#include "SerialPortTexts.h"
#include "SerialSettings.h"
#include "SlotCodec.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSerialPort>
#include <QTimer>

namespace {

// Pseudo-terminals (the simulator) accept no modem lines and only some line settings.
bool isPseudoTerminal(const QString& devicePath) {
    // canonicalFilePath() follows symbolic links, so a link to a pseudo-terminal counts as one;
    // for a path that does not exist it is empty and the answer is false.
    return QFileInfo(devicePath).canonicalFilePath().startsWith(QLatin1String("/dev/pts/"));
}

// None, and any value outside the listed ones, fall through to NoParity; toQt for stop bits below
// does the same with OneStop.
QSerialPort::Parity toQt(SerialPortSettings::Parity parity) {
    switch (parity) {
    case SerialPortSettings::Parity::Odd:
        return QSerialPort::OddParity;
    case SerialPortSettings::Parity::Even:
        return QSerialPort::EvenParity;
    case SerialPortSettings::Parity::None:
        break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits toQt(SerialPortSettings::StopBits stopBits) {
    switch (stopBits) {
    case SerialPortSettings::StopBits::OneAndHalf:
        return QSerialPort::OneAndHalfStop;
    case SerialPortSettings::StopBits::Two:
        return QSerialPort::TwoStop;
    case SerialPortSettings::StopBits::One:
        break;
    }
    return QSerialPort::OneStop;
}

// Linux knows RTS/CTS and XON/XOFF flow control; the CTS switch and the RTS handshake both mean the
// first, either XON/XOFF switch the second.
QSerialPort::FlowControl flowControlOf(const SerialPortSettings& settings) {
    // Hardware control wins when both kinds are asked for: ctsOutputFlow off, rts Handshake and
    // xonXoffInput on still give HardwareControl.
    if (settings.ctsOutputFlow || settings.rts == SerialPortSettings::RtsMode::Handshake)
        return QSerialPort::HardwareControl;
    if (settings.xonXoffInput || settings.xonXoffOutput)
        return QSerialPort::SoftwareControl;
    return QSerialPort::NoFlowControl;
}

void requireSlot(int slot) {
    // Throws before any frame is built, so an invalid slot number never reaches the encoder.
    if (!SlotCodec::isValidSlot(slot))
        throw EncoderError(QStringLiteral("Geçersiz sayfa numarası: %1 (1 ile %2 arasında olmalı).")
                               .arg(slot)
                               .arg(SlotCodec::SlotCount));
}

} // namespace

// The port is a child of this object, so Qt deletes it together with the link.
EncoderLink::EncoderLink(QObject* parent) : QObject(parent), port_(new QSerialPort(this)) {}

EncoderLink::~EncoderLink() {
    close();
}

bool EncoderLink::isOpen() const {
    return port_->isOpen();
}

void EncoderLink::applySettings(const SerialPortSettings& settings) {
    // Compared before settings_ is overwritten, since afterwards the old path is gone; a closed
    // port only keeps the settings for the next open().
    const bool reopen = isOpen() && settings.devicePath != settings_.devicePath;
    settings_ = settings;
    if (reopen) {
        close();
        // If the new device cannot be opened, open() throws and the link stays closed, with the
        // new settings kept.
        open();
    } else if (isOpen()) {
        applyToPort();
    }
}

void EncoderLink::open() {
    // Closing first lets open() also serve as a reopen of the same object.
    close();
    port_->setPortName(settings_.devicePath);
    // Open with the line settings every driver takes; the chosen ones follow one by one, so that a
    // setting the device refuses is named instead of failing the whole open.
    port_->setBaudRate(QSerialPort::Baud9600);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite)) {
        const auto cause = SerialPortTexts::openCause(settings_.devicePath, port_->error());
        throw EncoderError(SerialPortTexts::openFailure(settings_.devicePath, cause, port_->errorString()));
    }
    // Discards anything already buffered in both directions, so the first exchange starts from an
    // empty line.
    port_->clear();
    // When this throws, the port stays open with whatever settings it did accept.
    applyToPort();
}

void EncoderLink::close() {
    if (port_->isOpen())
        port_->close();
}

void EncoderLink::applyToPort() {
    const QStringList failures = applyEachSetting();
    // Clears any error left on the port, so that portFailed() does not take it for a failure of
    // the next exchange.
    port_->clearError();
    // A pseudo-terminal's refusals are dropped silently; on a real port every refusal is listed in
    // one EncoderError.
    if (!failures.isEmpty() && !isPseudoTerminal(settings_.devicePath))
        throw EncoderError(SerialPortTexts::settingsRefused(settings_.devicePath, failures));
}

QStringList EncoderLink::applyEachSetting() {
    QStringList failures;
    // errorString() is read before clearError(), and the clear keeps one refused setting's error
    // out of the next setting's message.
    auto attempt = [&](bool applied, const QString& setting, const QString& value) {
        if (!applied)
            failures << SerialPortTexts::settingFailure(setting, value, port_->errorString());
        port_->clearError();
    };
    const SerialPortSettings& s = settings_;
    attempt(port_->setBaudRate(s.baudRate), QStringLiteral("Hız"), QString::number(s.baudRate));
    // The cast relies on the number of data bits matching QSerialPort's DataBits values, which run
    // from 5 to 8.
    attempt(port_->setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits)), QStringLiteral("Veri biti"),
            QString::number(s.dataBits));
    attempt(port_->setParity(toQt(s.parity)), QStringLiteral("Eşlik"), SerialSettings::parityText(s.parity));
    attempt(port_->setStopBits(toQt(s.stopBits)), QStringLiteral("Dur biti"),
            SerialSettings::stopBitsText(s.stopBits));
    const QSerialPort::FlowControl flow = flowControlOf(s);
    attempt(port_->setFlowControl(flow), QStringLiteral("Akış kontrolü"),
            flow == QSerialPort::HardwareControl ? QStringLiteral("RTS/CTS") : QStringLiteral("XON/XOFF"));
    // Linux has no DTR handshake: the line is simply raised, as a handshaking device expects at rest.
    attempt(port_->setDataTerminalReady(s.dtr != SerialPortSettings::DtrMode::Off), QStringLiteral("DTR"),
            SerialSettings::dtrText(s.dtr));
    // Under hardware flow control the driver drives RTS itself.
    if (flow != QSerialPort::HardwareControl)
        attempt(port_->setRequestToSend(s.rts == SerialPortSettings::RtsMode::On), QStringLiteral("RTS"),
                SerialSettings::rtsText(s.rts));
    // Every setting is tried even after one fails, so the list names all that were refused.
    return failures;
}

void EncoderLink::setBusy(bool busy) {
    busy_ = busy;
    // Emitted on every call, at the start and at the end of each exchange; runWhenIdle() waits on
    // it.
    emit busyChanged(busy);
}

EncoderReply EncoderLink::exchange(const EncoderFrame& request) {
    // Returns without touching the port; status() of this reply is EncoderStatus::Busy. This
    // happens when code run inside waitForPort()'s event loop starts an exchange.
    if (busy_)
        return EncoderReply::notSent();
    setBusy(true);
    // Clears the busy flag however the exchange ends, an exception included.
    const auto idle = qScopeGuard([this] { setBusy(false); });
    const QByteArray bytes = request.toBytes();
    if (traceEnabled_) {
        // The request is traced the way it is built, before its check byte is set.
        QByteArray traced = bytes;
        traced[EncoderFrame::CheckIndex] = 0;
        emit traceLine(EncoderTrace::requestLine(traced));
    }
    const QByteArray received = transfer(bytes);
    const EncoderReply reply = EncoderReply::check(received);
    // A reply that is not good may still be on its way, so the next transfer() first waits for the
    // line to go quiet.
    lineUnsettled_ = !reply.isGood();
    // An empty reception is plain silence and gets no badReply(); only bytes that came but do not
    // form a good frame are announced.
    if (!reply.isGood() && !received.isEmpty())
        emit badReply(EncoderTexts::wrongReplyMessage(received));
    if (traceEnabled_)
        emit traceLine(EncoderTrace::replyLine(received));
    return reply;
}

QByteArray EncoderLink::transfer(const QByteArray& request) {
    // A closed port yields an empty reception, which EncoderReply::check() turns into NoReply.
    if (!port_->isOpen())
        return {};
    // Errors left from earlier work must not count against this exchange.
    port_->clearError();
    if (lineUnsettled_)
        settleLine();
    // Bytes that came late for an earlier exchange must not be taken for this reply.
    port_->readAll();
    port_->clear(QSerialPort::Input);
    if (!writeRequest(request))
        return {};
    return readReply();
}

bool EncoderLink::writeRequest(const QByteArray& request) {
    // A short write counts as a failure; portFailed() is still called so that a vanished device
    // closes the port.
    if (port_->write(request) != request.size()) {
        portFailed();
        return false;
    }
    // flush() pushes what it can at once; the loop then waits for the rest until the write
    // deadline, by default 100 × 12 + 1000 = 2200 ms.
    port_->flush();
    const QDeadlineTimer deadline(timing_.write, Qt::PreciseTimer);
    while (port_->bytesToWrite() > 0 && !deadline.hasExpired() && !portFailed())
        waitForPort(deadline);
    // portFailed() may have closed the port during the wait, so being open is checked as well.
    return port_->isOpen() && port_->bytesToWrite() == 0 && !portFailed();
}

QByteArray EncoderLink::readReply() {
    QByteArray reply;
    // total bounds the whole read; next, the wait for the following byte, starts equal to it, so
    // silence before the first byte lasts the full total, 1000 ms by default.
    const QDeadlineTimer total(timing_.readTotal, Qt::PreciseTimer);
    QDeadlineTimer next = total;
    while (reply.size() < EncoderFrame::Size) {
        // Asks only for the bytes still missing, so anything beyond one frame stays buffered and
        // is dropped by the next transfer().
        const QByteArray chunk = port_->read(EncoderFrame::Size - reply.size());
        // A port error discards even the bytes already read, so the exchange counts as no reply.
        if (portFailed())
            return {};
        if (!chunk.isEmpty()) {
            reply += chunk;
            // Each chunk restarts the gap wait but never past total. With the defaults, bytes at
            // 300 ms set next to 800 ms; bytes at 900 ms set it to min(1000, 1400) = 1000 ms.
            next = std::min(total, QDeadlineTimer(timing_.readInterval, Qt::PreciseTimer));
            continue;
        }
        // A gap that lasts too long ends the read with what has arrived, which check() then calls
        // Incomplete.
        if (next.hasExpired())
            break;
        waitForPort(next);
    }
    return reply;
}

void EncoderLink::settleLine() {
    // quiet restarts each time bytes arrive and limit caps the whole wait: with the defaults of
    // 1000 and 3000 ms, a device sending something every 500 ms never lets quiet expire, and the
    // settle ends after 3000 ms.
    const QDeadlineTimer limit(timing_.settleLimit, Qt::PreciseTimer);
    QDeadlineTimer quiet(timing_.settle, Qt::PreciseTimer);
    while (!quiet.hasExpired() && !limit.hasExpired() && !portFailed()) {
        // What is read here is discarded, as it answers an earlier request.
        if (!port_->readAll().isEmpty())
            quiet = QDeadlineTimer(timing_.settle, Qt::PreciseTimer);
        waitForPort(std::min(quiet, limit));
    }
}

// An error of the port during an exchange counts as no reply; a port whose device went away is
// closed, so later exchanges fail at once instead of waiting on a dead line.
bool EncoderLink::portFailed() {
    const QSerialPort::SerialPortError error = port_->error();
    if (error == QSerialPort::NoError)
        return false;
    // The error is not cleared here, so each later call also returns true, and later transfers
    // find the port closed and return empty at once.
    if (error == QSerialPort::ResourceError)
        port_->close();
    return true;
}

void EncoderLink::waitForPort(QDeadlineTimer deadline) {
    // A fresh loop for each wait; it returns on the first of the timer, incoming data, written
    // bytes, a port error or the port closing, and callers then test their own deadlines again.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(port_, &QSerialPort::readyRead, &loop, &QEventLoop::quit);
    connect(port_, &QSerialPort::bytesWritten, &loop, &QEventLoop::quit);
    connect(port_, &QSerialPort::errorOccurred, &loop, &QEventLoop::quit);
    connect(port_, &QSerialPort::aboutToClose, &loop, &QEventLoop::quit);
    // A negative remaining time is clamped to zero, so the timer fires on the loop's first pass.
    timer.start(std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime())));
    // Paint and timer events are processed meanwhile, so other code may run here and call
    // exchange(); user input is held back until the loop ends.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

int EncoderLink::PollTransponder() {
    // polling_ is set only around this call; isPolling() also needs busy_, so it stays false when
    // exchange() is refused as busy.
    polling_ = true;
    const auto done = qScopeGuard([this] { polling_ = false; });
    return EncoderProtocol::pollResult(exchange(EncoderProtocol::pollRequest()));
}

void EncoderLink::runWhenIdle(QObject* context, std::function<void()> command) {
    if (!busy_) {
        command();
        return;
    }
    // The exchange runs further down this call's stack: the command waits, queued, for its end, and
    // looks again then, as another exchange may have begun meanwhile.
    connect(
        this, &EncoderLink::busyChanged, context,
        [this, context, command = std::move(command)](bool) mutable {
            // The connection is single-shot and queued, so the command is tried once, after the
            // emitting exchange has returned to the event loop; this call runs it if the link is
            // idle by then or waits again for the next busyChanged().
            runWhenIdle(context, std::move(command));
        },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

int EncoderLink::ReadSlotHeader(int slot, KeySlotRecord& record) {
    requireSlot(slot);
    const EncoderReply reply = exchange(EncoderProtocol::readSlotRequest(slot));
    const int status = reply.status();
    // Only a Success reply is decoded; for EmptySlot only kind, room and key are reset, and for
    // any other status, link failures included, the record is left as it was.
    if (status == EncoderStatus::Success) {
        SlotCodec::decodeHeader(reply.frame(), record);
    } else if (status == EncoderStatus::EmptySlot) {
        record.kind = EmptySlotKind;
        record.roomNumber = 0;
        record.keyNumber = 0;
    }
    return status;
}

int EncoderLink::ReadSlot(int slot, KeySlotRecord& record) {
    requireSlot(slot);
    const EncoderReply reply = exchange(EncoderProtocol::readSlotRequest(slot));
    const int status = reply.status();
    // Unlike ReadSlotHeader(), an empty slot replaces the whole record with
    // SlotCodec::emptySlot().
    if (status == EncoderStatus::Success)
        SlotCodec::decodePayload(reply.frame(), record);
    else if (status == EncoderStatus::EmptySlot)
        record = SlotCodec::emptySlot();
    return status;
}

int EncoderLink::WriteSlot(int slot, const KeySlotRecord& record) {
    requireSlot(slot);
    // A record that SlotCodec rejects throws before any exchange, so nothing is sent.
    if (const QString problem = SlotCodec::writeProblem(record); !problem.isEmpty())
        throw EncoderError(problem);
    return exchange(EncoderProtocol::writeSlotRequest(slot, record)).status();
}

int EncoderLink::EraseSlot(int slot) {
    requireSlot(slot);
    return exchange(EncoderProtocol::eraseSlotRequest(slot)).status();
}

int EncoderLink::ReadProjectCode(int& code) {
    const EncoderReply reply = exchange(EncoderProtocol::projectCodeRequest());
    // The out-parameters of these readers are written only on Success; a failed exchange leaves
    // the caller's values as they were.
    if (reply.status() == EncoderStatus::Success)
        code = EncoderProtocol::projectCode(reply);
    return reply.status();
}

int EncoderLink::ReadTransponderCode(QString& code) {
    const EncoderReply reply = exchange(EncoderProtocol::transponderCodeRequest());
    if (reply.status() == EncoderStatus::Success)
        code = EncoderProtocol::transponderCode(reply);
    return reply.status();
}

int EncoderLink::ReadEncoderVersion(int& technology, int& major, int& minor) {
    const EncoderReply reply = exchange(EncoderProtocol::versionRequest());
    if (reply.status() == EncoderStatus::Success) {
        technology = EncoderProtocol::technology(reply);
        major = EncoderProtocol::majorVersion(reply);
        minor = EncoderProtocol::minorVersion(reply);
    }
    return reply.status();
}
