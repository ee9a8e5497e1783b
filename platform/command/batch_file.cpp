// Loading batch files and finding their labels.
#include "platform/command/batch_file.h"

#include "platform/command/dos_text.h"

namespace command {

namespace {

// Both sides of a label comparison pass through here, so secondla and SecondLabelLong both become
// SECONDLA and match.
std::string significantLabel(std::string_view label) {
  return upper(label.substr(0, 8));
}

}  // namespace

std::string BatchFile::param(int n) const {
  // With shift at 1, %0 reads params[1] and %1 reads params[2].
  size_t i = shift + static_cast<size_t>(n);
  return i < params.size() ? params[i] : std::string();
}

std::optional<std::string> labelOfLine(std::string_view line) {
  line = trimLeft(line);
  if (line.empty() || line.front() != ':') return std::nullopt;
  line.remove_prefix(1);
  line = trimLeft(line);
  size_t end = line.find_first_of(" \t,;=+");
  return std::string(line.substr(0, end));
}

bool BatchFile::gotoLabel(std::string_view label) {
  label = trim(label);
  if (!label.empty() && label.front() == ':') label.remove_prefix(1);
  size_t end = label.find_first_of(" \t,;=+");
  std::string wanted = significantLabel(label.substr(0, end));
  // The search begins at the first line, not at next, so a jump can go backwards and the first of
  // two equal labels wins. Without a match next keeps its value.
  for (size_t i = 0; i < lines.size(); ++i) {
    auto found = labelOfLine(lines[i]);
    if (found && significantLabel(*found) == wanted) {
      next = i + 1;
      return true;
    }
  }
  return false;
}

dos::Error loadBatchFile(const std::string& dosPath, BatchFile& batch) {
  dos::Handle h = 0;
  if (dos::Error e = dos::open(dosPath, dos::Access::Read, h); e != dos::Error::None) return e;
  std::string text;
  char buf[4096];
  for (;;) {
    uint32_t done = 0;
    dos::Error e = dos::read(h, buf, sizeof buf, done);
    if (e != dos::Error::None) {
      dos::close(h);
      return e;
    }
    if (done == 0) break;
    text.append(buf, done);
  }
  dos::close(h);
  if (size_t eof = text.find('\x1A'); eof != std::string::npos) text.resize(eof);

  // The batch is changed only from here on, so a failed open or read leaves it as it was. params
  // and shift are left to the caller.
  batch.path = dosPath;
  batch.lines.clear();
  batch.next = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    batch.lines.push_back(line);
    // A last line without a line end is still stored, and a final LF adds no empty line.
    start = end + 1;
  }
  return dos::Error::None;
}

}  // namespace command
