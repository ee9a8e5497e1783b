// Fuzz target: any bytes as a data file, read line by line and searched for records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pc/headless_console.h"
#include "shell/core/record_file.h"
#include "shell/core/test_home.h"

// Runs the input as a data file through readLine for up to 100000 lines, trapping on a line longer
// than kLineSize, then searches it from the start with findRecord until nothing is found.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static core::testing::TestHome home;
  pc::HeadlessConsole console;
  core::Shell shell;
  shell.run.homeDir = "C:\\";
  home.write("FUZZ.DAT", std::string(reinterpret_cast<const char*>(data), size));
  dos::Handle h = core::openSystemFile(shell, "FUZZ.DAT", dos::Access::Read);
  size_t lines = 0;
  while (core::readLine(shell, h) && ++lines < 100000) {
    if (shell.files.lineLength > core::RecordFiles::kLineSize) __builtin_trap();
  }
  // findRecord starts at filePos, not at the DOS position that the reading moved.
  shell.files.filePos = 0;
  const std::string key{'t', char(core::kRecordMark)};
  while (core::findRecord(shell, h, key)) {
  }
  core::closeFile(h);
  return 0;
}
