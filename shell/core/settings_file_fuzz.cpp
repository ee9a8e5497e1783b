// Fuzz target: settings files near a real one (patched fields, any tree bytes) or raw bytes,
// loaded and saved again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pc/headless_console.h"
#include "shell/core/settings_file.h"
#include "shell/core/test_home.h"

namespace {

// Byte 0: 0xFF takes the rest as the whole file; otherwise n, then n patches of (offset
// low, offset high, value) over an installed block, then the bytes after the block.
std::string fileOf(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  if (data[0] == 0xFF) return std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  settings::SettingsBlock s = settings::initialSettings();
  size_t at = 1;
  for (size_t n = data[0]; n > 0 && at + 3 <= size; --n, at += 3)
    s.image()[(data[at] | (data[at + 1] << 8)) % settings::kSettingsSize] = data[at + 2];
  return std::string(s.image().begin(), s.image().end()) +
         std::string(reinterpret_cast<const char*>(data + at), size - at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static core::testing::TestHome home;
  pc::HeadlessConsole console;
  // A refused file shows the system-file message; Enter closes it.
  console.pushKey(input::key::Enter);
  core::Shell shell;
  home.write("KZ_INIT1.DAT", fileOf(data, size));
  try {
    core::loadSettings(shell, std::nullopt);
    shell.settings.setCurrentPath("C:\\");
    core::saveSettings(shell);
  } catch (const core::FatalExit&) {
  }
  return 0;
}
