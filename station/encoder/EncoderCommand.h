#pragma once

#include <cstdint>

// Command codes of the encoder protocol (byte 0 of a request).
namespace EncoderCommand {
constexpr std::uint8_t WriteSlot = 1;
constexpr std::uint8_t ReadSlot = 2;
constexpr std::uint8_t EraseSlot = 3;
constexpr std::uint8_t Poll = 4;
constexpr std::uint8_t Version = 5;
constexpr std::uint8_t ProjectCode = 6;
constexpr std::uint8_t TransponderCode = 16;
} // namespace EncoderCommand
