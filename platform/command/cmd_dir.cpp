// DIR: lists a folder's entries with size, date and time, or only names (/W, /B).
#include <cstdio>

#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

std::string withCommas(uint64_t n) {
  std::string digits = std::to_string(n);
  std::string r;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) r += ',';
    r += digits[i];
  }
  return r;
}

// A size right-aligned in its column; one past the column keeps a blank in front of it.
std::string sizeColumn(uint64_t n, size_t width) {
  std::string text = withCommas(n);
  return std::string(width > text.size() ? width - text.size() : 1, ' ') + text;
}

std::string dateTimeText(uint16_t date, uint16_t time) {
  int year = 1980 + (date >> 9), month = (date >> 5) & 15, day = date & 31;
  int hour = time >> 11, minute = (time >> 5) & 63;
  char half = hour < 12 ? 'a' : 'p';
  int h12 = hour % 12 == 0 ? 12 : hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d  %2d:%02d%c", month, day, year % 100, h12, minute, half);
  return text;
}

std::string entryLine(const MatchedEntry& e) {
  std::string base = e.name, ext;
  if (size_t dot = e.name.find('.'); dot != std::string::npos && e.name != "." && e.name != "..") {
    base = e.name.substr(0, dot);
    ext = e.name.substr(dot + 1);
  }
  char line[96];
  if (e.attr & dos::kDirectory)
    std::snprintf(line, sizeof line, "%-8s %-3s %-14s%s", base.c_str(), ext.c_str(), "<DIR>",
                  dateTimeText(e.date, e.time).c_str());
  else
    std::snprintf(line, sizeof line, "%-8s %-3s%s %s", base.c_str(), ext.c_str(),
                  sizeColumn(e.size, 14).c_str(), dateTimeText(e.date, e.time).c_str());
  return line;
}

}  // namespace

void cmdDir(Interpreter&, std::string_view args) {
  bool wide = false, bare = false;
  std::string pattern;
  for (auto& w : splitBatchParameters(args)) {
    std::string u = upper(w);
    if (u == "/W")
      wide = true;
    else if (u == "/B")
      bare = true;
    else if (u.front() == '/')
      continue;  // /P /O /S: not offered
    else
      pattern = w;
  }
  pattern = expandFolderPattern(pattern);
  {
    std::string dir, name;
    splitDirectory(pattern, dir, name);
    if (name.find('.') == std::string::npos) pattern += ".*";  // DIR NAME means NAME.*
  }
  std::string dir, name;
  splitDirectory(pattern, dir, name);
  std::string folder;
  std::string folderPath = dir.empty() ? "." : dir;
  if (dos::Error e = dos::fullPath(folderPath, folder); e != dos::Error::None) {
    outLine(errorText(static_cast<int>(e == dos::Error::InvalidDrive ? e : dos::Error::PathNotFound)));
    return;
  }
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  std::vector<MatchedEntry> entries;
  dos::Error e = matchEntries(pattern, dos::kDirectory, dir, entries);
  if (!bare) {
    out("\r\n");
    outLine(std::string(" Volume in drive ") + folder[0] + " has no label");
    outLine(" Directory of " + folder);
    out("\r\n");
  }
  if (e != dos::Error::None) {
    outLine(e == dos::Error::FileNotFound || e == dos::Error::NoMoreFiles ? "File not found"
                                                                         : errorText(static_cast<int>(e)));
    return;
  }
  uint64_t bytes = 0;
  int files = 0;
  std::string row;
  int column = 0;
  for (const auto& entry : entries) {
    if (!(entry.attr & dos::kDirectory)) {
      bytes += entry.size;
      ++files;
    }
    if (bare) {
      if (entry.name != "." && entry.name != "..") outLine(entry.name);
    } else if (wide) {
      std::string cell = entry.attr & dos::kDirectory ? "[" + entry.name + "]" : entry.name;
      cell.resize(16, ' ');
      row += cell;
      if (++column == 5) {
        outLine(row);
        row.clear();
        column = 0;
      }
    } else {
      outLine(entryLine(entry));
    }
  }
  if (bare) return;
  if (!row.empty()) outLine(row);
  uint64_t freeBytes = 0;
  dos::freeSpace64(folder[0] - 'A', freeBytes);
  char line[80];
  std::snprintf(line, sizeof line, "%8d file(s)%s bytes", files, sizeColumn(bytes, 15).c_str());
  outLine(line);
  std::snprintf(line, sizeof line, "%s bytes free", sizeColumn(freeBytes, 31).c_str());
  outLine(line);
}

}  // namespace command
