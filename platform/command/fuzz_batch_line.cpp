// Fuzz target: batch text through substitution, pipes, redirection, command words and labels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/command/batch_file.h"
#include "platform/command/commands.h"
#include "platform/command/dos_text.h"
#include "platform/command/expand.h"
#include "platform/command/redirection.h"

// Feeds arbitrary bytes through the batch parsing functions as if they were a batch file, with no
// check on the results. The input is first cut into lines; each line is then expanded, split at
// pipes, parsed for redirection and cut into words. No command is executed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  command::BatchFile batch;
  batch.params = {"T.BAT", "one", "", "three"};
  size_t start = 0;
  // The <= gives a last empty line after a closing newline, and one empty line for empty input;
  // start ends at size + 1.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    batch.lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  auto env = [](std::string_view name) -> std::optional<std::string> {
    // %A% gives "A" while longer names are undefined, so both outcomes of a lookup are reached.
    if (name.size() == 1) return std::string(name);
    return std::nullopt;
  };
  for (const auto& line : batch.lines) {
    std::string expanded = command::expandBatchLine(line, batch, env);
    for (const auto& part : command::splitPipeline(expanded)) {
      command::Redirection r;
      command::parseRedirection(part, r);
      command::CommandWord w = command::splitCommandWord(r.command);
      command::splitBatchParameters(w.rest);
    }
    if (auto label = command::labelOfLine(line)) batch.gotoLabel(*label);
  }
  return 0;
}
