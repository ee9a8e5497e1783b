// Running a tool by its typed name (Tool menu "run", and the start-up shortcut).
#include "shell/core/app/menu_commands.h"
#include "shell/core/message_box.h"

namespace core {
namespace {

constexpr std::string_view kRunPrompt = "Enter name of tool to be run:";
constexpr size_t kToolNameLength = 14;

}  // namespace

void runToolByNamePrompt(App& app) {
  std::string name;
  if (messageBoxInput(app.shell, MbNameInput, kRunPrompt, name, kToolNameLength) == input::key::Esc) return;
  if (name.empty()) return;
  tools::runByName(app.shell, app.tools, name);
}

}  // namespace core
