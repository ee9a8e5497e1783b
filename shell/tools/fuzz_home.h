// Fuzz fixture: a record file of the home folder built from the fuzzer's bytes, and a shell on it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/test_folder.h"
#include "platform/pc/headless_console.h"
#include "platform/text/letter_case.h"
#include "shell/core/record_file.h"
#include "settings/settings_block.h"
#include "shell/core/shell.h"

namespace tools::fuzzing {

inline void require(bool ok) {
  if (!ok) std::abort();
}

// Occurrences of the key in the file, letters folded as the record search folds them.
inline size_t occurrences(std::string_view bytes, std::string_view key) {
  size_t n = 0;
  for (size_t i = 0; i + key.size() <= bytes.size(); ++i) {
    size_t k = 0;
    while (k < key.size() && text::upper(bytes[i + k]) == text::upper(key[k])) ++k;
    if (k == key.size()) ++n;
  }
  return n;
}

// How a record header begins: its mark, then a name of `nameLength` bytes and ",".
struct RecordHeader {
  std::string_view mark;
  size_t nameLength;
};

// The file from the input: byte 0x01 stands for a record header's mark, the next bytes as
// the name and ","; 0x02 stands for a CR LF. So short inputs reach whole records.
inline std::string fileOf(std::string_view bytes, RecordHeader header) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 1) {
      out += header.mark;
      out += bytes.substr(i + 1, header.nameLength);
      i += header.nameLength;
      if (i < bytes.size()) out += ",";
    } else if (bytes[i] == 2) {
      out += "\r\n";
    } else {
      out.push_back(bytes[i]);
    }
  }
  return out;
}

// The folder mounted as drive C, with a console; made once, as a fresh folder per input
// would cost more than the input itself.
inline dos::TestFolder& homeFolder() {
  static auto folder = std::make_unique<dos::TestFolder>();
  static auto console = std::make_unique<pc::HeadlessConsole>();
  return *folder;
}

// One input (at least one byte): the first byte is the target's options, the rest becomes
// the file `name` in C:\, the home of a shell with the installed settings.
struct FuzzHome {
  FuzzHome(const uint8_t* data, size_t size, std::string_view name, RecordHeader header)
      : folder(homeFolder()),
        options(data[0]),
        bytes(reinterpret_cast<const char*>(data) + 1, size - 1),
        file(fileOf(bytes, header)) {
    // What the last input's shell wrote goes: DOS makes its names in lower case, and a
    // kz_pages.dat beside this KZ_PAGES.DAT would be a twin that neither name opens.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder.root(), ec)) std::filesystem::remove_all(e.path(), ec);
    folder.file(std::string(name), file);
    shell.run.homeDir = "C:\\";
    shell.settings = settings::initialSettings();
  }
  // Opens a file of the home read-write; it must open.
  dos::Handle open(std::string_view name) {
    dos::Handle h = core::openSystemFile(shell, name, dos::Access::ReadWrite);
    require(h >= 0);
    return h;
  }

  dos::TestFolder& folder;
  uint8_t options;
  std::string_view bytes;  // the input after the options byte
  std::string file;        // what the home's file holds
  core::Shell shell;
};

}  // namespace tools::fuzzing
