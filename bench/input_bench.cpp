// How fast the terminal decoder turns bytes into keys and mouse events.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/input/key_decoder.h"

namespace {

void decode(benchmark::State& state, const std::string& bytes) {
  size_t events = 0;
  for (auto _ : state) {
    // A new decoder each round, so no half-read sequence or paste state carries over.
    input::KeyDecoder d;
    d.feed(bytes, 0);
    d.expire(1000);
    while (d.next()) ++events;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  // The count runs over all rounds, hence the division.
  state.counters["events/iteration"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

void BM_KeySequences(benchmark::State& state) {
  // "\x1b" and "c" are separate literals because a hex escape takes every hex digit after it:
  // "\x1bc" would be read as one number.
  decode(state, repeat("\x1b[A\x1b[1;5D\x1b[20;5~\x1b[13;2u\x1b[97:65;2u\x1b" "c" "x\r", 1000));
}
BENCHMARK(BM_KeySequences);

void BM_Paste(benchmark::State& state) {
  decode(state, "\x1b[200~" + repeat("The quick brown fox jumps over the lazy dog \xc3\xa9\r\n", 1500) + "\x1b[201~");
}
BENCHMARK(BM_Paste);

void BM_MouseDrag(benchmark::State& state) {
  // One press, 80 motion reports (button code 32) and a release, marked by the small m: 82
  // reports, repeated 50 times.
  std::string drag = "\x1b[<0;1;1M";
  for (int x = 1; x <= 80; ++x) drag += "\x1b[<32;" + std::to_string(x) + ";10M";
  drag += "\x1b[<0;80;10m";
  decode(state, repeat(drag, 50));
}
BENCHMARK(BM_MouseDrag);

}  // namespace
