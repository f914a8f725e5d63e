#pragma once

#include <QString>
#include <QVariant>

// What became of a key write, as the key write log keeps it in its column SONUC. Rows from before
// the column existed hold null: unknown.
class KeyWriteResult {
public:
    enum Code {
        Unknown = 0, // stored as null
        Written = 1,
        SlotWriteFailed = 2,
        WrittenAndVerified = 3, // read back and found as written
        VerifyFailed = 4,       // written, but it did not read back as written (or could not be read)
        UnderWay = 5,           // recorded, the card is being written; a station that stops here leaves it so
        CutShort = 6,           // was under way when its station stopped; the clerk has been told
    };

    static QString columnName() { return QStringLiteral("SONUC"); }
    static QVariant columnValue(Code code);
    static Code fromColumn(const QVariant& value);
    // The word both the key write log and the key status window show; empty for unknown.
    static QString text(Code code);
    // Whether the counts the recording added go back. A key that failed its read-back may still be
    // on the card, but the clerk writes it again and the new write counts it: counting both would
    // count one key more than the card holds.
    static bool countsGoBack(Code code);
};
