#pragma once

class EncoderLink;
class KeyInfoList;
class PollingTimer;
class StationView;

// One tick of the station's polling: asks the encoder whether a transponder lies on it,
// shows whether the encoder answers, and lists the slots of a transponder that has just
// been laid on. A transponder that stays on is listed once (KeyWindowShown).
class PollingTick {
public:
    PollingTick(EncoderLink& link, KeyInfoList& list, StationView& view, PollingTimer& timer)
        : link_(link), list_(list), view_(view), timer_(timer) {}

    void run();

    bool KeyWindowShown() const { return keyWindowShown_; }
    // Forgets the transponder last listed, so the next one found is read afresh.
    void forgetTransponder() { keyWindowShown_ = false; }

private:
    void clearKeyWindow();
    void listSlots();

    EncoderLink& link_;
    KeyInfoList& list_;
    StationView& view_;
    PollingTimer& timer_;
    bool keyWindowShown_ = false;
};
