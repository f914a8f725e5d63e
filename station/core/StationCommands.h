#pragma once

#include <QString>

class EncoderLink;
class PollingTimer;
class StationMessages;
class StationView;

// The encoder commands of the main window's menu, each ending in a station message.
class StationCommands {
public:
    StationCommands(EncoderLink& link, StationView& view, PollingTimer& timer, StationMessages& messages)
        : link_(link), view_(view), timer_(timer), messages_(messages) {}

    // Shows the prompt and waits, with polling paused, until a transponder answers (true) or
    // the user hides the prompt (false).
    bool WaitForTransponder();

    // "Transponderi &Oku": room and key number of slot 1 and the transponder's code.
    void readTransponder();
    // "Varnix Versiyon".
    void showEncoderVersion();
    // "Proje Kodu".
    void showProjectCode();

    // The texts of the three commands, for the encoder's answers.
    QString transponderText();
    QString encoderVersionText();
    QString projectCodeText();

private:
    EncoderLink& link_;
    StationView& view_;
    PollingTimer& timer_;
    StationMessages& messages_;
};
