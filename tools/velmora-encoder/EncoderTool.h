#pragma once

#include "KeySlotRecord.h"

#include <QStringList>
#include <QTextStream>

class EncoderLink;

// velmora-encoder: the technician's command-line access to the encoder over the station's link.
// Exit code 0 when the encoder answered status 0; 1 for another status; 2 when the link failed
// (no reply, damaged reply); 3 for a wrong command line or a port that cannot be opened; 4 when a
// key written with --verify did not read back as written.
class EncoderTool {
public:
    enum ExitCode { Success = 0, EncoderStatusError = 1, LinkFailure = 2, UsageError = 3, VerifyFailed = 4 };

    EncoderTool(QTextStream& out, QTextStream& err) : out_(out), err_(err) {}
    int run(const QStringList& arguments);

    // The guest key the write options describe, or a reason to refuse it.
    static QString parseKey(const QString& room, const QString& key, const QString& production,
                            const QString& checkout, const QString& options, KeySlotRecord& record);

private:
    int runCommand(EncoderLink& link, const QStringList& positional, const KeySlotRecord& key);
    int poll(EncoderLink& link);
    int readSlot(EncoderLink& link, int slot);
    int writeSlot(EncoderLink& link, int slot, const KeySlotRecord& key);
    int finish(int status, const QString& text);

    QTextStream& out_;
    QTextStream& err_;
    bool verify_ = false;
};
