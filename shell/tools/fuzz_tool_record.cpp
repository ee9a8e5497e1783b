// Fuzz target: the decoders of KZ_TOOLS.DAT and KZ_PAGES.DAT lines over arbitrary bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/tools/page_record.h"
#include "shell/tools/tool_record.h"

namespace {

// Unlike assert, this still stops the run when NDEBUG is defined.
void require(bool ok) {
  if (!ok) std::abort();
}

void toolLine(std::string_view line) {
  if (auto h = tools::decodeHeaderLine(line)) {
    require(h->name.size() <= tools::kToolNameLength);
    // What was read is written back the same way.
    auto again = tools::decodeHeaderLine(tools::encodeHeaderLine(*h));
    require(again && again->name == h->name && again->flags == h->flags);
  }
  if (auto l = tools::decodeCommandLine(line)) {
    require(l->text.size() <= tools::kToolLineTextLength);
    std::string encoded = tools::encodeCommandLine(*l);
    require(encoded.size() <= tools::kToolLineLength + 2 && encoded.ends_with("\r\n"));
    // Skips the 3 bytes before the text and the CR LF behind it: of 40 bytes, the 35 from index 3
    // to 37.
    if (l->type == 'P') require(tools::isDigestText(encoded.substr(3, encoded.size() - 5)));
  }
}

void pageLine(std::string_view line, std::string_view next) {
  if (auto p = tools::decodePageHeader(line)) {
    require(p->name.size() <= tools::kPageNameLength && p->count <= 254);
    // The next line may hold fewer references than the header counts, so the count is an upper
    // bound.
    auto refs = tools::decodeReferenceLine(next, p->count);
    require(refs.size() <= p->count);
    for (const auto& r : refs) require(r.name.size() <= tools::kToolNameLength);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  size_t pos = 0;
  std::string_view previous;
  // Using <= also tests the empty line after a final CR LF and an empty input. Without a CR LF end
  // is the size, so pos moves past it and the loop ends.
  while (pos <= bytes.size()) {
    size_t end = bytes.find("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    toolLine(line);
    // Taking substr(1) of an empty line would throw, hence the 0.
    toolLine(line.substr(line.empty() ? 0 : 1));  // as the record layer hands it, from the "T"
    pageLine(previous, line);
    previous = line;
    pos = end + 2;
  }
  // Either answer will do; the call just has to return.
  tools::passwordMatches(bytes.substr(0, 200), bytes.substr(bytes.size() / 2));
  return 0;
}
