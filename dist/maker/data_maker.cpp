// Build-time program that writes one delivery data file from its readable source.
//
//   data_maker text  <source> <output>
//   data_maker tools <source> <output>
//   data_maker pages <source> <output>
//   data_maker icon  <output>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "dist/maker/dos_text.h"
#include "dist/maker/icon_image.h"
#include "dist/maker/page_text.h"
#include "dist/maker/tool_text.h"

namespace {

// Picks a converter by the first argument, builds the whole output in memory and only then opens
// the output file, so a refused source leaves an existing output as it was. Both files are opened
// in binary mode to keep CR LF and zero bytes unchanged. Usage errors return 2; read, conversion
// and write failures return 1 with a message on stderr.
bool readFile(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

bool writeFile(const char* path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // The flush brings out a late write error while it can still be returned; the destructor would
  // drop it.
  return static_cast<bool>(out.flush());
}

int usage() {
  std::cerr << "usage: data_maker text|tools|pages <source> <output> | icon <output>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  std::string_view mode = argv[1];
  std::string out, error;
  const char* output = nullptr;
  if (mode == "icon") {
    out = distmaker::makeIcon();
    output = argv[2];
  } else {
    if (argc < 4) return usage();
    std::string source;
    if (!readFile(argv[2], source)) {
      std::cerr << argv[2] << ": cannot read\n";
      return 1;
    }
    output = argv[3];
    bool ok = false;
    if (mode == "text") {
      ok = distmaker::makeDosText(source, out, error);
    } else if (mode == "tools") {
      ok = distmaker::makeToolsFile(source, out, error);
    } else if (mode == "pages") {
      ok = distmaker::makePagesFile(source, out, error);
    } else {
      // An unknown mode gets here only after its source was read, so an unreadable file is
      // reported first.
      return usage();
    }
    if (!ok) {
      std::cerr << argv[2] << ": " << error << "\n";
      return 1;
    }
  }
  if (!writeFile(output, out)) {
    std::cerr << output << ": cannot write\n";
    return 1;
  }
  return 0;
}
