#pragma once

#include "GuestKeyWindows.h"
#include "KeySlotRecord.h"

class SettingsReader;

// How a slot read from the transponder prepares the guest key windows.
class GuestKeyPreparation {
public:
    using Options = std::array<bool, KeySlotRecord::OptionCount>;

    // The option boxes a new key starts with: "Varsayilan Opsiyon 1" … "5" of "Anahtar Opsiyonlari".
    static Options defaultOptions(SettingsReader& settings);

    // A new original key in the slot, whose content (read with status 0 or 245) is in record.
    static GuestKeyWritePreparation originalKey(int slot, const KeySlotRecord& record,
                                                const Options& options);
    static GuestKeyWritePreparation copyKey(int slot, const Options& options);
    // The lookup window for the slot read with status 0 or 245.
    static GuestKeyLookupPreparation lookup(int slot, int status, const KeySlotRecord& record);
};
