// The "pagescrollsize" command: PgUp/PgDn move a full or half a window.
#include "shell/app/menu_commands.h"
#include "shell/core/message_box.h"

namespace core {
namespace {

constexpr std::string_view kScrollMessage = "The Page up/down keys will now scroll        window at a time.";
constexpr size_t kGap = 38;

}  // namespace

void pageScrollCommand(App& app, uint16_t) {
  SettingsBlock& s = app.shell.settings;
  s.setPageScroll(!s.pageScroll());
  std::string text(kScrollMessage);
  text.replace(kGap, 6, s.pageScroll() ? "half a" : "a full");
  messageBox(app.shell, MbContinue, text);
}

}  // namespace core
