// Terminal bytes the shell costs per keystroke: one Down in the Files window, one menu switch.
#include <cstdio>
#include <string>

#include "platform/pc/headless_console.h"
#include "platform/screen/frame_renderer.h"
#include "platform/screen/terminal_caps.h"
#include "shell/app/key_handler.h"
#include "shell/app/startup.h"
#include "shell/app/test_file_manager.h"
#include "shell/core/main_screen.h"
#include "shell/core/navigation.h"
#include "shell/core/test_home.h"

namespace {

// Renders the screen as it now stands and returns the bytes since the previous frame.
size_t frameBytes(screen::FrameRenderer& r) {
  std::string out;
  r.render(screen::video(), out);
  return out.size();
}

}  // namespace

int main() {
  core::testing::TestHome home;
  home.install();
  pc::HeadlessConsole console;
  app::App app;
  // A Files window of 40 entries in place of a directory listing.
  struct FortyFiles : app::testing::ForwardingFileManager {
    explicit FortyFiles(app::App& program)
        : ForwardingFileManager(program.files), files(program.shell.window(core::kFilesWindow)) {}
    void readFileList() override {
      files.itemCount = 40;
      files.lineText = [](uint16_t i) {
        std::string name = " FILE" + std::to_string(i);
        name.resize(10, ' ');
        return name + "TXT    1234 01-02-94  12:00";
      };
    }
    core::WindowRecord& files;
  } fortyFiles(app);
  app.shell.setFileManager(&fortyFiles);
  app::startUp(app, std::nullopt);
  app.shell.settings.setCurrentWindow(core::kFilesWindow);

  screen::TerminalCaps caps = screen::TerminalCaps::ansi();
  screen::FrameRenderer renderer(&caps);
  const size_t full = frameBytes(renderer);

  // The loop draws the bar and the frames, then waits; Down moves the bar, "q" returns.
  console.pushKey('q');
  core::navigationLoop(app.shell);
  frameBytes(renderer);
  console.pushKey(input::key::Down);
  console.pushKey('q');
  core::navigationLoop(app.shell);
  const size_t down = frameBytes(renderer);

  app::handleKey(app, {'s', 0});
  const size_t menu = frameBytes(renderer);

  std::printf("full main screen         %6zu bytes\n", full);
  std::printf("Down in the Files window %6zu bytes\n", down);
  std::printf("menu switch (main->sys)  %6zu bytes\n", menu);
  return 0;
}
