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
#include <QSerialPort>
#include <QTimer>

namespace {

// Pseudo-terminals (the simulator) accept no modem lines and only some line settings.
bool isPseudoTerminal(const QString& devicePath) {
    return QFileInfo(devicePath).canonicalFilePath().startsWith(QLatin1String("/dev/pts/"));
}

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
    if (settings.ctsOutputFlow || settings.rts == SerialPortSettings::RtsMode::Handshake)
        return QSerialPort::HardwareControl;
    if (settings.xonXoffInput || settings.xonXoffOutput)
        return QSerialPort::SoftwareControl;
    return QSerialPort::NoFlowControl;
}

// Clears the busy mark however the exchange ends.
class BusyMark {
public:
    explicit BusyMark(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyMark() { m_busy = false; }
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;

private:
    bool& m_busy;
};

void requireSlot(int slot) {
    if (!SlotCodec::isValidSlot(slot))
        throw EncoderError(QStringLiteral("Geçersiz sayfa numarası: %1 (1 ile %2 arasında olmalı).")
                               .arg(slot)
                               .arg(SlotCodec::SlotCount));
}

} // namespace

EncoderLink::EncoderLink(QObject* parent) : QObject(parent), m_port(new QSerialPort(this)) {}

EncoderLink::~EncoderLink() {
    close();
}

bool EncoderLink::isOpen() const {
    return m_port->isOpen();
}

void EncoderLink::applySettings(const SerialPortSettings& settings) {
    const bool reopen = isOpen() && settings.devicePath != m_settings.devicePath;
    m_settings = settings;
    if (reopen) {
        close();
        open();
    } else if (isOpen()) {
        applyToPort();
    }
}

void EncoderLink::open() {
    close();
    m_port->setPortName(m_settings.devicePath);
    // Open with the line settings every driver takes; the chosen ones follow one by one, so that a
    // setting the device refuses is named instead of failing the whole open.
    m_port->setBaudRate(QSerialPort::Baud9600);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port->open(QIODevice::ReadWrite)) {
        const auto cause = SerialPortTexts::openCause(m_settings.devicePath, m_port->error());
        throw EncoderError(SerialPortTexts::openFailure(m_settings.devicePath, cause, m_port->errorString()));
    }
    m_port->clear();
    applyToPort();
}

void EncoderLink::close() {
    if (m_port->isOpen())
        m_port->close();
}

void EncoderLink::applyToPort() {
    const QStringList failures = applyEachSetting();
    m_port->clearError();
    if (!failures.isEmpty() && !isPseudoTerminal(m_settings.devicePath))
        throw EncoderError(SerialPortTexts::settingsRefused(m_settings.devicePath, failures));
}

QStringList EncoderLink::applyEachSetting() {
    QStringList failures;
    auto attempt = [&](bool applied, const QString& setting, const QString& value) {
        if (!applied)
            failures << SerialPortTexts::settingFailure(setting, value, m_port->errorString());
        m_port->clearError();
    };
    const SerialPortSettings& s = m_settings;
    attempt(m_port->setBaudRate(s.baudRate), QStringLiteral("Hız"), QString::number(s.baudRate));
    attempt(m_port->setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits)), QStringLiteral("Veri biti"),
            QString::number(s.dataBits));
    attempt(m_port->setParity(toQt(s.parity)), QStringLiteral("Eşlik"), SerialSettings::parityText(s.parity));
    attempt(m_port->setStopBits(toQt(s.stopBits)), QStringLiteral("Dur biti"),
            SerialSettings::stopBitsText(s.stopBits));
    const QSerialPort::FlowControl flow = flowControlOf(s);
    attempt(m_port->setFlowControl(flow), QStringLiteral("Akış kontrolü"),
            flow == QSerialPort::HardwareControl ? QStringLiteral("RTS/CTS") : QStringLiteral("XON/XOFF"));
    // Linux has no DTR handshake: the line is simply raised, as a handshaking device expects at rest.
    attempt(m_port->setDataTerminalReady(s.dtr != SerialPortSettings::DtrMode::Off), QStringLiteral("DTR"),
            SerialSettings::dtrText(s.dtr));
    // Under hardware flow control the driver drives RTS itself.
    if (flow != QSerialPort::HardwareControl)
        attempt(m_port->setRequestToSend(s.rts == SerialPortSettings::RtsMode::On), QStringLiteral("RTS"),
                SerialSettings::rtsText(s.rts));
    return failures;
}

EncoderReply EncoderLink::exchange(const EncoderFrame& request) {
    if (m_busy)
        return EncoderReply::notSent();
    const BusyMark busy(m_busy);
    const QByteArray bytes = request.toBytes();
    if (m_traceEnabled) {
        // The request is traced the way it is built, before its check byte is set.
        QByteArray traced = bytes;
        traced[EncoderFrame::CheckIndex] = 0;
        emit traceLine(EncoderTrace::requestLine(traced));
    }
    const QByteArray received = transfer(bytes);
    const EncoderReply reply = EncoderReply::check(received);
    m_lineUnsettled = !reply.isGood();
    if (!reply.isGood() && !received.isEmpty())
        emit badReply(EncoderTexts::wrongReplyMessage(received));
    if (m_traceEnabled)
        emit traceLine(EncoderTrace::replyLine(received));
    return reply;
}

QByteArray EncoderLink::transfer(const QByteArray& request) {
    if (!m_port->isOpen())
        return {};
    m_port->clearError();
    if (m_lineUnsettled)
        settleLine();
    // Bytes that came late for an earlier exchange must not be taken for this reply.
    m_port->readAll();
    m_port->clear(QSerialPort::Input);
    if (!writeRequest(request))
        return {};
    return readReply();
}

bool EncoderLink::writeRequest(const QByteArray& request) {
    if (m_port->write(request) != request.size()) {
        portFailed();
        return false;
    }
    m_port->flush();
    const QDeadlineTimer deadline(WriteTimeout, Qt::PreciseTimer);
    while (m_port->bytesToWrite() > 0 && !deadline.hasExpired() && !portFailed())
        waitForPort(deadline);
    return m_port->isOpen() && m_port->bytesToWrite() == 0 && !portFailed();
}

QByteArray EncoderLink::readReply() {
    QByteArray reply;
    const QDeadlineTimer total(ReadTotalTimeout, Qt::PreciseTimer);
    QDeadlineTimer next = total;
    while (reply.size() < EncoderFrame::Size) {
        const QByteArray chunk = m_port->read(EncoderFrame::Size - reply.size());
        if (portFailed())
            return {};
        if (!chunk.isEmpty()) {
            reply += chunk;
            next = std::min(total, QDeadlineTimer(ReadIntervalTimeout, Qt::PreciseTimer));
            continue;
        }
        if (next.hasExpired())
            break;
        waitForPort(next);
    }
    return reply;
}

void EncoderLink::settleLine() {
    const QDeadlineTimer limit(SettleLimit, Qt::PreciseTimer);
    QDeadlineTimer quiet(SettleTime, Qt::PreciseTimer);
    while (!quiet.hasExpired() && !limit.hasExpired() && !portFailed()) {
        if (!m_port->readAll().isEmpty())
            quiet = QDeadlineTimer(SettleTime, Qt::PreciseTimer);
        waitForPort(std::min(quiet, limit));
    }
}

// An error of the port during an exchange counts as no reply; a port whose device went away is
// closed, so later exchanges fail at once instead of waiting on a dead line.
bool EncoderLink::portFailed() {
    const QSerialPort::SerialPortError error = m_port->error();
    if (error == QSerialPort::NoError)
        return false;
    if (error == QSerialPort::ResourceError)
        m_port->close();
    return true;
}

void EncoderLink::waitForPort(QDeadlineTimer deadline) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(m_port, &QSerialPort::readyRead, &loop, &QEventLoop::quit);
    connect(m_port, &QSerialPort::bytesWritten, &loop, &QEventLoop::quit);
    connect(m_port, &QSerialPort::errorOccurred, &loop, &QEventLoop::quit);
    connect(m_port, &QSerialPort::aboutToClose, &loop, &QEventLoop::quit);
    timer.start(std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime())));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

int EncoderLink::PollTransponder() {
    return EncoderProtocol::pollResult(exchange(EncoderProtocol::pollRequest()));
}

int EncoderLink::ReadSlotHeader(int slot, KeySlotRecord& record) {
    requireSlot(slot);
    const EncoderReply reply = exchange(EncoderProtocol::readSlotRequest(slot));
    const int status = reply.status();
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
    if (status == EncoderStatus::Success)
        SlotCodec::decodePayload(reply.frame(), record);
    else if (status == EncoderStatus::EmptySlot)
        record = SlotCodec::emptySlot();
    return status;
}

int EncoderLink::WriteSlot(int slot, const KeySlotRecord& record) {
    requireSlot(slot);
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
