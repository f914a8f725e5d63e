#pragma once

#include "KeySlotRecord.h"

#include <QByteArray>
#include <QMutex>
#include <array>

// A card encoder as the simulator plays it: a transponder that can be laid on and lifted off, its
// four slots and code, the device's version and project code, timing, and faults on request.
// Every member may be called from any thread.
class SimulatedEncoder {
public:
    enum class Fault {
        None,
        NoReply,        // the request is swallowed
        PartialReply,   // only the first `value` bytes of the reply are sent
        WrongCheckByte, // the reply's check byte is spoiled
        DelayedReply,   // the reply comes `value` milliseconds late
        Status,         // the reply carries status `value` (data bytes zero)
    };

    // What to send back: no bytes means no reply.
    struct Response {
        QByteArray bytes;
        int extraDelayMs = 0;
    };

    static constexpr int TirisTechnology = 0;
    static constexpr int LegicTechnology = 1;

    // The card starts lifted off, with empty slots and code 0; the device is a TIRIS 1.0 with
    // project code 1, paced at 9600 baud, answering at once.
    SimulatedEncoder();

    void layCard();
    void liftCard();
    bool cardPresent() const;
    void setTransponderCode(qint32 code);
    qint32 transponderCode() const;
    // The slot's record; empty slots answer as empty whatever they held before.
    void setSlot(int slot, const KeySlotRecord& record);
    void eraseSlot(int slot);
    bool slotIsEmpty(int slot) const;
    KeySlotRecord slot(int slot) const;

    void setVersion(int technology, int major, int minor);
    void setProjectCode(int code);
    int technology() const;

    // The fault hits the next `count` requests; Fault::None clears it.
    void setFault(Fault fault, int value = 0, int count = 1);
    // The card is lifted off right after the next `commands` requests have been answered.
    void liftCardAfter(int commands);
    // The next `count` slot writes are answered as good but keep byte `payloadByte` (1 to 10) of
    // the slot with its lowest bit flipped, as a transponder that took the data badly would.
    // Fault::None clears it too.
    void corruptWrites(int payloadByte, int count = 1);

    void setBaudRate(int baud);
    int baudRate() const;
    void setPacing(bool on);
    bool pacing() const;
    // Time the device takes for each command before it answers, in milliseconds.
    void setDeviceTime(int milliseconds);
    int deviceTime() const;

    // Requests answered (or swallowed) so far.
    int requestCount() const;
    // The reply to a 12-byte request, after faults.
    Response respond(const QByteArray& request);

private:
    struct Slot {
        bool empty = true;
        // What the slot held; an erased slot keeps its old bytes, as a real transponder does.
        KeySlotRecord record;
    };

    QByteArray answer(const QByteArray& request);
    QByteArray slotReply(int slotIndex) const;
    void storeWrite(const QByteArray& request);
    void applyFault(Response& response);

    mutable QMutex mutex_;
    bool cardPresent_ = false;
    qint32 transponderCode_ = 0;
    std::array<Slot, 4> slots_{};
    int technology_ = TirisTechnology;
    int major_ = 1;
    int minor_ = 0;
    int projectCode_ = 1;
    Fault fault_ = Fault::None;
    int faultValue_ = 0;
    int faultCount_ = 0;
    int liftAfter_ = 0;
    int corruptByte_ = 0;
    int corruptWrites_ = 0;
    int baudRate_ = 9600;
    bool pacing_ = true;
    int deviceTime_ = 0;
    int requestCount_ = 0;
};
