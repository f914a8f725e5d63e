#pragma once

#include "EncoderFrame.h"
#include "EncoderReply.h"
#include "EncoderTiming.h"
#include "KeySlotRecord.h"
#include "SerialPortSettings.h"

#include <QDeadlineTimer>
#include <QObject>
#include <functional>

class QSerialPort;

// The station's link to the card encoder: one serial port and one request/reply exchange at a time.
// Every operation blocks its caller until the reply is in or the time-outs pass, but runs a local
// event loop meanwhile, so windows keep repainting; user input waits until the exchange is over.
// Operations return the reply's status byte (0 to 255) or a negative EncoderStatus when the link
// itself failed; a failed link never yields data.
class EncoderLink : public QObject {
    Q_OBJECT
public:
    explicit EncoderLink(QObject* parent = nullptr);
    ~EncoderLink() override;

    const SerialPortSettings& settings() const { return settings_; }
    // Keeps the settings for the next open and applies them to an open port at once; a new device
    // path closes the port and opens the new one. Throws EncoderError when a real port refuses a
    // setting (a pseudo-terminal refuses some by nature and is let be).
    void applySettings(const SerialPortSettings& settings);
    // Opens settings().devicePath; throws EncoderError naming the device and the cause.
    void open();
    void close();
    bool isOpen() const;

    const EncoderTiming& timing() const { return timing_; }
    void setTiming(const EncoderTiming& timing) { timing_ = timing; }

    // True while an exchange runs; busyChanged() tells when that begins and ends.
    bool isBusy() const { return busy_; }
    // True while the exchange that runs is a poll: the station's own look at the encoder, not one a
    // clerk started.
    bool isPolling() const { return busy_ && polling_; }
    // Runs a command that talks to the encoder now, or, while an exchange runs (a poll waiting on an
    // encoder that does not answer), as soon as it has ended: a command pressed meanwhile waits for
    // its turn instead of being refused. The command is dropped when context goes first.
    void runWhenIdle(QObject* context, std::function<void()> command);

    void setTraceEnabled(bool on) { traceEnabled_ = on; }
    bool traceEnabled() const { return traceEnabled_; }

    // Sends the request and reads the reply. A reply that is not a whole frame with a right check
    // byte is announced with badReply() and never passes as good.
    EncoderReply exchange(const EncoderFrame& request);

    // 0 = no transponder, > 0 = a transponder, negative = the link failed.
    int PollTransponder();
    // Room and key number only.
    int ReadSlotHeader(int slot, KeySlotRecord& record);
    int ReadSlot(int slot, KeySlotRecord& record);
    // Throws EncoderError for a slot outside 1 to 4 or a record that does not fit the slot.
    int WriteSlot(int slot, const KeySlotRecord& record);
    int EraseSlot(int slot);
    int ReadProjectCode(int& code);
    int ReadTransponderCode(QString& code);
    int ReadEncoderVersion(int& technology, int& major, int& minor);

signals:
    // An exchange began (true) or ended, however it ended (false).
    void busyChanged(bool busy);
    // A line of the communication trace (only while the trace is on).
    void traceLine(const QString& line);
    // The text to show for a reply that was cut short or had a wrong check byte.
    void badReply(const QString& message);

private:
    void setBusy(bool busy);
    QByteArray transfer(const QByteArray& request);
    bool writeRequest(const QByteArray& request);
    QByteArray readReply();
    void settleLine();
    bool portFailed();
    void waitForPort(QDeadlineTimer deadline);
    void applyToPort();
    QStringList applyEachSetting();

    QSerialPort* port_;
    SerialPortSettings settings_;
    EncoderTiming timing_;
    bool traceEnabled_ = false;
    bool busy_ = false;
    bool polling_ = false;
    bool lineUnsettled_ = false;
};
