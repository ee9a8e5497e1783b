// Fuzz target: the shell starts on a damaged settings file (patched fields of an installed
// one, any tree bytes) and leaves again, without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pc/headless_console.h"
#include "shell/app/startup.h"
#include "shell/core/fatal_error.h"
#include "shell/core/test_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static core::testing::TestHome home;
  static bool installed = false;
  if (!installed) {
    home.install();
    installed = true;
  }
  settings::SettingsBlock s = settings::initialSettings();
  settings::applyMonitorChoice(s, 'C');
  size_t at = size > 0 ? 1 : 0;
  for (size_t n = size > 0 ? data[0] : 0; n > 0 && at + 3 <= size; --n, at += 3)
    s.image()[(data[at] | (data[at + 1] << 8)) % settings::kSettingsSize] = data[at + 2];
  home.write("KZ_INIT1.DAT", std::string(s.image().begin(), s.image().end()) +
                                 std::string(reinterpret_cast<const char*>(data + at), size - at));
  pc::HeadlessConsole console;
  // Messages (a warning, a refusal) close with Enter; the last key quits.
  for (int i = 0; i < 3; ++i) console.pushKey(input::key::Enter);
  app::App app;
  try {
    app::startUp(app, std::nullopt);
    app::exitSequence(app, false);
  } catch (const core::FatalExit&) {
    app::exitSequence(app, false);
  }
  return 0;
}
