// Fuzz target: the commands that read texts out of the settings block (function-key labels
// and tool names, freeze labels, the hotkey case, bookmarks, variables, the rows text) run
// on a damaged settings file, and the shell saves it again, without crashing. No command
// here starts a program.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pc/headless_console.h"
#include "shell/app/key_handler.h"
#include "shell/app/startup.h"
#include "shell/core/fatal_error.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "shell/core/settings_file.h"
#include "shell/core/test_home.h"

namespace {

struct Script {
  size_t menu;
  uint16_t key;              // the command key, pressed in that menu
  std::string_view answers;  // typed into the boxes it opens
};

constexpr Script kScripts[] = {
    {core::kFunctionKeyMenu, '*', "1\rLabel\rTOOL\r"}, {core::kFunctionKeyMenu, '*', "4\r\r\r"},
    {core::kFunctionKeyMenu, '*', "5\rx\r\r"},         {core::kFunctionKeyMenu, '*', "8\rLast one here\rTOOL8\r"},
    {core::kFunctionKeyMenu, 'z', ""},                  {core::kSystemMenu, 'z', ""},
    {core::kPageMenu, 'z', ""},                         {core::kToolMenu, 'z', ""},
    {core::kDirectoryMenu, 'z', ""},                    {core::kMoreFileMenu, 'z', ""},
    {core::kMainMenu, '-', ""},                         {core::kMainMenu, 'b', "3"},
    {core::kMainMenu, 'j', "3"},                        {core::kMainMenu, 'w', "6"},
    {core::kToolMenu, '1', "\r"},                       {core::kToolMenu, '2', "NAME.TXT\r"},
    {core::kToolMenu, 'w', ""},                         {core::kSystemMenu, 'r', ""},
    {core::kSystemMenu, 'm', "\r"},                     {core::kSystemMenu, 'l', "\r"},
};
constexpr size_t kMostCommands = 8;

}  // namespace

// Byte 0: n, then n patches of (offset low, offset high, value) over an installed block;
// every byte after them picks a command.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A home of its own each time: the shell's saves leave lower-case names behind.
  core::testing::TestHome home;
  home.install();
  settings::SettingsBlock s = settings::initialSettings();
  settings::applyMonitorChoice(s, 'C');
  size_t at = size > 0 ? 1 : 0;
  for (size_t n = size > 0 ? data[0] : 0; n > 0 && at + 3 <= size; --n, at += 3)
    s.image()[(data[at] | (data[at + 1] << 8)) % settings::kSettingsSize] = data[at + 2];
  const auto tree = settings::initialTreeBlock();
  home.write("KZ_INIT1.DAT",
             std::string(s.image().begin(), s.image().end()) + std::string(tree.begin(), tree.end()));
  pc::HeadlessConsole console;
  app::App app;
  // Start-up's warnings close with Enter.
  console.pushText("\r\r\r");
  try {
    app::startUp(app, std::nullopt);
    for (size_t done = 0; at < size && done < kMostCommands; ++at, ++done) {
      const Script& c = kScripts[data[at] % std::size(kScripts)];
      core::selectMenu(app.shell, c.menu);
      console.pushText(c.answers);
      // Boxes that close only with Enter (a refusal, a notice) get it; the rest run dry on Esc.
      console.pushText("\r\r");
      app::handleKey(app, {c.key, 0});
    }
    // A fatal error's box closes with Enter.
    console.pushText("\r\r\r");
    core::saveSettings(app.shell);
    app::exitSequence(app, false);
  } catch (const core::FatalExit&) {
    app::exitSequence(app, false);
  }
  return 0;
}
