#pragma once

#include "KeySlotRecord.h"

#include <QString>
#include <QStringList>

class EncoderLink;

// Reading a slot back right after it was written and comparing it with what was written, so a
// key the transponder took badly is not handed to a guest as good.
class SlotVerification {
public:
    struct Result {
        int status = 0;          // status of the read-back
        QStringList differences; // one line per field that came back different
        bool passed() const;
        // The transponder was no longer on the encoder when it was read back.
        bool cardLifted() const;
    };

    static Result verify(EncoderLink& link, int slot, const KeySlotRecord& written);

    // "Oda No: yazılan 101, okunan 100" for every field that differs. The key number may come
    // back with the slot's address bits, as some encoders return byte 3 whole.
    static QStringList differences(int slot, const KeySlotRecord& written, const KeySlotRecord& read);

    // What the clerk is told when the check fails (after "Programlamada hata var!").
    static QString failureText(const Result& result);
};
