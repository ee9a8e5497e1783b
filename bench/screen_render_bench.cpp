// CPU time of the diff renderer for a full repaint, a highlight-bar move and an unchanged frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/screen/frame_renderer.h"

namespace {

screen::Screen listScreen(int barRow) {
  screen::Screen s;
  s.setBlink(false);
  s.setCursorShape(screen::CursorShape::Hidden);
  s.clear(0x17);
  s.frame({2, 8, 22, 40}, screen::Border::Double, 0x1F);
  for (int r = 3; r < 22; ++r) s.write(r, 10, " FILENAME.EXT  12345 12-01-94", 0x1B);
  // Recolouring comes after the rows are written, since each write sets its own colour. Columns 10
  // to 38 are the 29 characters of a row's text; barRow should lie within rows 3 to 21.
  s.recolour({barRow, 10, barRow, 38}, 0x70);
  return s;
}

const screen::TerminalCaps& caps() {
  static const screen::TerminalCaps c = screen::TerminalCaps::load("xterm-256color");
  return c;
}

void BM_FullRepaint(benchmark::State& state) {
  screen::Screen s = listScreen(5);
  screen::FrameRenderer r(&caps());
  std::string out;
  for (auto _ : state) {
    // Without this the second round would find the same screen already drawn and measure an
    // unchanged frame.
    r.invalidate();
    out.clear();
    r.render(s, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_FullRepaint);

void BM_BarMove(benchmark::State& state) {
  screen::Screen a = listScreen(5), b = listScreen(6);
  screen::FrameRenderer r(&caps());
  std::string out;
  // The untimed first frame puts the bar on row 5, so the first timed one, b, is a move of one row
  // down; after that the two screens alternate.
  r.render(a, out);
  bool down = true;
  for (auto _ : state) {
    out.clear();
    r.render(down ? b : a, out);
    down = !down;
    benchmark::DoNotOptimize(out.data());
  }
  // Holds the size of the last frame alone, as the output is cleared each round.
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_BarMove);

void BM_UnchangedFrame(benchmark::State& state) {
  screen::Screen s = listScreen(5);
  screen::FrameRenderer r(&caps());
  std::string out;
  // Paints the screen once beforehand, leaving the loop nothing but the comparison.
  r.render(s, out);
  for (auto _ : state) {
    out.clear();
    r.render(s, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_UnchangedFrame);

}  // namespace

BENCHMARK_MAIN();
