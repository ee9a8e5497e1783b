// Safety mode: the System menu's toggle, its password, the corner indicator.
//
// The password field of the settings block holds 8 bytes: nothing (zeros or spaces), a
// password in clear (older settings files), or 0xFF and the first 7 bytes of SHA-256 over
// the password without trailing spaces, upper-cased. A matched clear password is replaced
// by its digest at once, so the next save stores no clear text.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "shell/core/shell.h"

namespace tools {

constexpr size_t kSafetyPasswordLength = 8;
using SafetyPassword = std::array<uint8_t, kSafetyPasswordLength>;

// The stored form of a password as typed: all zeros when it is blank.
SafetyPassword safetyPasswordDigest(std::string_view typed);
bool safetyPasswordIsBlank(std::span<const uint8_t> stored);
// The typed answer against the stored form (digest, or clear compared without case).
bool safetyPasswordMatches(std::span<const uint8_t> stored, std::string_view typed);

// The safety byte at the bottom-left corner of the screen.
void drawSafetyIndicator(core::Shell& shell);
// "S" of the System Commands menu: on with a new password, off with the stored one.
void toggleSafetyMode(core::Shell& shell);

}  // namespace tools
