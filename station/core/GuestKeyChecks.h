#pragma once

#include "CheckedGuestKey.h"
#include "GuestKeyForm.h"

#include <QString>
#include <variant>

// The fourteen checks of "&Kaydet", in the order the clerk sees their messages. A failure gives the
// message to show; nothing may be written then. A slot text that is not a number is a program fault
// (the slot box only holds numbers) and is thrown.
class GuestKeyChecks {
public:
    static std::variant<CheckedGuestKey, QString> check(const GuestKeyForm& form);

    static constexpr int MaxKeyNumber = 63;     // six bits on the card
    static constexpr int MaxRoomNumber = 65535; // two bytes on the card
    static constexpr int MaxYear = 9999;        // two bytes, four digits on the card
    static constexpr int MaxProductionNumber = 63;
};
