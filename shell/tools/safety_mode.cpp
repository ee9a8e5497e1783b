// Safety mode: the System menu's toggle, its password, the corner indicator.
#include "shell/tools/safety_mode.h"

#include <sha2.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/text/letter_case.h"
#include "platform/text/trim.h"
#include "shell/core/menu_lines.h"
#include "shell/core/message_box.h"
#include "shell/tools/same_digest.h"

namespace tools {
namespace {

constexpr std::string_view kSetPassword =
    "Enter password to be used later to turn off the safety mode (if blank, no password will be needed).";
constexpr std::string_view kAskPassword = "Supply password needed for turning safety mode off:";
constexpr std::string_view kWrongPassword = "Password is incorrect. Safety mode will remain on!";
// The first stored byte tells the two forms apart: 0xFF means that seven digest bytes follow,
// anything else is read as clear text.
constexpr uint8_t kDigestMark = 0xFF;
constexpr int kIndicatorRow = 24;

// A clear password as stored: up to the first zero, space-filled to 8.
SafetyPassword clearForm(std::span<const uint8_t> stored) {
  SafetyPassword out;
  out.fill(' ');
  // The bound on stored.size() is tested before the read, so a short or empty field gives spaces
  // instead of a read past its end. "old" with five zeros becomes "old" with five spaces, the same
  // as a field that was saved space-filled.
  for (size_t i = 0; i < out.size() && i < stored.size() && stored[i] != 0; ++i) out[i] = stored[i];
  return out;
}

bool clearMatches(std::span<const uint8_t> stored, std::string_view typed) {
  const std::string answer = text::trimRight(typed);
  // An answer of more than 8 characters cannot equal the field, and the copy below would run past
  // the end of got.
  if (answer.size() > kSafetyPasswordLength) return false;
  SafetyPassword want = clearForm(stored), got;
  got.fill(' ');
  std::copy(answer.begin(), answer.end(), got.begin());
  return std::equal(want.begin(), want.end(), got.begin(), [](uint8_t a, uint8_t b) { return text::upper(char(a)) == text::upper(char(b)); });
}

}  // namespace

SafetyPassword safetyPasswordDigest(std::string_view typed) {
  SafetyPassword out{};
  std::string normal = text::trimRight(typed);
  // A blank password gives eight zeros without hashing. safetyPasswordIsBlank accepts these, so
  // safety mode can later be turned off without a prompt.
  if (normal.empty()) return out;
  normal = text::upper(normal);
  uint8_t digest[SHA256_DIGEST_LENGTH];
  SHA2_CTX sha;
  SHA256Init(&sha);
  SHA256Update(&sha, reinterpret_cast<const uint8_t*>(normal.data()), normal.size());
  SHA256Final(digest, &sha);
  out[0] = kDigestMark;
  std::copy(digest, digest + kSafetyPasswordLength - 1, out.begin() + 1);
  return out;
}

bool safetyPasswordIsBlank(std::span<const uint8_t> stored) {
  const SafetyPassword clear = clearForm(stored);
  // The test for an empty span comes first because stored[0] must not be read in one; clearForm
  // itself accepts it.
  return stored.empty() || (stored[0] != kDigestMark &&
                            std::all_of(clear.begin(), clear.end(), [](uint8_t c) { return c == ' '; }));
}

bool safetyPasswordMatches(std::span<const uint8_t> stored, std::string_view typed) {
  if (stored.size() < kSafetyPasswordLength) return false;
  if (stored[0] != kDigestMark) return clearMatches(stored, typed);
  // The answer is put into stored form and all 8 bytes are compared, the mark included. A blank
  // answer gives zeros, so its first byte can never equal 0xFF and it is refused.
  const SafetyPassword got = safetyPasswordDigest(typed);
  return sameDigest(got.data(), stored.data(), kSafetyPasswordLength);
}

void drawSafetyIndicator(core::Shell& shell) {
  const char marker = static_cast<char>(shell.settings.safetyMarker());
  shell.video().writeChars(shell.layout.mainRow(kIndicatorRow), 0, std::string_view(&marker, 1));
}

void toggleSafetyMode(core::Shell& shell) {
  core::SettingsBlock& s = shell.settings;
  std::span<uint8_t> stored = s.safetyPassword();
  std::string answer;
  if (!s.safetyMode()) {
    if (core::messageBoxPassword(shell, core::MbEsc, kSetPassword, answer, kSafetyPasswordLength) ==
        input::key::Esc)
      return;
    const SafetyPassword digest = safetyPasswordDigest(answer);
    std::copy(digest.begin(), digest.end(), stored.begin());
    // A closing zero goes after the 8 stored bytes, so the settings field must be at least 9 bytes
    // long.
    stored[kSafetyPasswordLength] = 0;
    s.setSafetyMode(true);
  } else {
    if (!safetyPasswordIsBlank(stored)) {
      if (core::messageBoxPassword(shell, core::MbEsc, kAskPassword, answer, kSafetyPasswordLength) ==
          input::key::Esc)
        return;
      if (!safetyPasswordMatches(stored, answer)) {
        core::messageBox(shell, core::MbContinue, kWrongPassword);
        return;
      }
      // Only after a match is the answer known to be the password, so the digest can be made from
      // it here and not earlier.
      if (stored[0] != kDigestMark) {
        const SafetyPassword digest = safetyPasswordDigest(answer);
        std::copy(digest.begin(), digest.end(), stored.begin());
        stored[kSafetyPasswordLength] = 0;
      }
    }
    s.setSafetyMode(false);
  }
  // The labels are refreshed before the menu lines are drawn, so the lines show the new state. The
  // early returns above skip all three calls because nothing has changed.
  drawSafetyIndicator(shell);
  core::refreshToggleLabels(shell);
  core::drawMenuLines(shell);
}

}  // namespace tools
