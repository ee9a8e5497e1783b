// The viewer beside less on the same 200 MB text file: first page, last page, and a
// case-insensitive search from the top for a string only in the last megabyte; cat and
// grep -i for reference; peak memory of each viewer. Run: build/bin/viewer_bench [runs [--in-process]]
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "viewer/dos_file.h"
#include "viewer/file_index.h"
#include "viewer/read_buffer.h"
#include "viewer/text_search.h"
#include "viewer_bench_pty.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr uint64_t kFileSize = 200ull * 1000 * 1000;
constexpr const char* kNeedleInFile = "XYZZY@NEEDLE#QQ";
constexpr const char* kNeedleTyped = "xyzzy@needle#qq";
constexpr const char* kLastLine = "@@LAST#LINE#QXZ@@";
constexpr const char* kFirstPageMarker = "0000015 ";  // on every first page

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double least(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// Lower-case words in lines of 20 to 79 columns (so that no viewer wraps them), each led
// by its number; the needle has a line of its own in the last megabyte, and the marked
// last line ends the file.
void generate(const std::string& path) {
  static const char* words[] = {"alpha", "beta", "gamma", "delta", "file", "menu",
                                "tool", "page", "drive", "batch", "screen", "key",
                                "window", "list", "shell", "text", "copy", "move",
                                "tree", "job", "mask", "view", "of", "the", "and", "to"};
  std::mt19937 rng(42);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::string chunk;
  uint64_t written = 0;
  bool needleDone = false;
  for (uint32_t line = 0; written < kFileSize - 64; ++line) {
    char num[16];
    std::snprintf(num, sizeof num, "%07u ", line % 10000000);
    std::string text = num;
    size_t want = 20 + rng() % 60;
    for (;;) {
      const char* w = words[rng() % (sizeof words / sizeof *words)];
      if (text.size() + std::strlen(w) + 1 > want) break;
      text += w;
      text += ' ';
    }
    if (!needleDone && written > kFileSize - 500000) {
      text = std::string(num) + kNeedleInFile;
      needleDone = true;
    }
    text += '\n';
    chunk += text;
    written += text.size();
    if (chunk.size() > (1u << 20)) {
      std::fwrite(chunk.data(), 1, chunk.size(), f);
      chunk.clear();
    }
  }
  chunk += kLastLine;
  chunk += '\n';
  std::fwrite(chunk.data(), 1, chunk.size(), f);
  std::fclose(f);
}

void writeSettings(const std::string& path) {
  std::string block(1196, '\0');
  const unsigned char colours[5] = {0x70, 0x20, 0x0A, 0x00, 0x07};
  for (int i = 0; i < 5; ++i) block[939 + i] = static_cast<char>(colours[i]);
  block[1093] = '2';
  block[1094] = '5';
  std::ofstream(path, std::ios::binary) << block;
}

// Runs a command with its output to /dev/null; wall time in ms.
double timeCommand(const std::vector<std::string>& argv) {
  std::fflush(stdout);
  auto t = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return msSince(t);
}

// The program's full path from PATH, or "" when it is not there.
std::string findOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "";
  size_t pos = 0;
  while (pos <= p.size()) {
    size_t end = p.find(':', pos);
    if (end == std::string::npos) end = p.size();
    std::string candidate = p.substr(pos, end - pos) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    pos = end + 1;
  }
  return "";
}

struct ViewerProgram {
  std::string name;
  std::vector<std::string> argv;
  std::vector<std::string> env;
  std::string endKey;
  std::string searchKey;    // opens the search prompt
  std::string promptText;   // shows that the prompt is up
  std::string quitKey;
};

struct Figures {
  std::vector<double> first, last, search;
  long peakKb = 0;
};

constexpr milliseconds kTimeout{60000};
// A first page takes a few milliseconds and varies from start to start: each run
// starts the viewer this many more times for it alone.
constexpr int kFirstPageStarts = 8;

// Every start counts for the first page.
bool measureOnce(const ViewerProgram& v, Figures& out) {
  for (int i = 0; i < kFirstPageStarts; ++i) {
    auto t = Clock::now();
    bench::PtyProgram p(v.argv, v.env);
    if (!p.waitFor(kFirstPageMarker, kTimeout)) return false;
    out.first.push_back(msSince(t));
    p.send(v.quitKey);
    out.peakKb = std::max(out.peakKb, p.finish());
  }
  {
    auto t = Clock::now();
    bench::PtyProgram p(v.argv, v.env);
    if (!p.waitFor(kFirstPageMarker, kTimeout)) return false;
    out.first.push_back(msSince(t));
    t = Clock::now();
    p.send(v.endKey);
    if (!p.waitFor(kLastLine, kTimeout)) return false;
    out.last.push_back(msSince(t));
    p.send(v.quitKey);
    out.peakKb = std::max(out.peakKb, p.finish());
  }
  {
    auto t = Clock::now();
    bench::PtyProgram p(v.argv, v.env);
    if (!p.waitFor(kFirstPageMarker, kTimeout)) return false;
    out.first.push_back(msSince(t));
    p.send(v.searchKey);
    if (!p.waitFor(v.promptText, kTimeout)) return false;
    p.send(kNeedleTyped);
    usleep(50000);  // let the prompt take the text before timing the Enter
    t = Clock::now();
    p.send("\r");
    if (!p.waitFor(kNeedleInFile, kTimeout)) return false;
    out.search.push_back(msSince(t));
    p.send(v.quitKey);
    out.peakKb = std::max(out.peakKb, p.finish());
  }
  return true;
}

// The viewer's own work without a terminal, best of `runs`: reading the file in the
// index's blocks, the whole page table, and the search with the page of its hit.
void inProcess(const std::string& dosPath, int runs) {
  viewer::DosFile file;
  if (file.open(dosPath) != dos::Error::None) {
    std::printf("  (cannot open %s through the DOS layer)\n", dosPath.c_str());
    return;
  }
  double readMs = 1e9, indexMs = 1e9, searchMs = 1e9;
  uint32_t pages = 0, hitPage = 0;
  uint64_t lines = 0;
  bool found = false;
  viewer::ReadBuffer buf(viewer::FileIndex::kDefaultBlock);
  for (int r = 0; r < runs; ++r) {
    auto t = Clock::now();
    uint32_t done = 0;
    for (uint64_t pos = 0; pos < file.size(); pos += done)
      if (!file.readAt(pos, buf.data(), static_cast<uint32_t>(buf.size()), done) || done == 0)
        break;
    readMs = std::min(readMs, msSince(t));
    t = Clock::now();
    viewer::FileIndex index(file, 23);
    pages = index.lastPage() + 1;
    lines = index.lineCount();
    indexMs = std::min(indexMs, msSince(t));
    viewer::FileIndex fresh(file, 23);
    viewer::TextSearch search(file);
    t = Clock::now();
    auto hit = search.find(kNeedleTyped, 0, fresh.end(), &fresh);
    hitPage = hit ? fresh.pageOfOffset(*hit) : 0;
    searchMs = std::min(searchMs, msSince(t));
    found = hit.has_value();
  }
  std::printf("  in process: reading %.1f ms; page table of %u pages (%llu lines) %.1f ms; "
              "search with the page of its hit %.1f ms (%s, page %u)\n",
              readMs, pages, static_cast<unsigned long long>(lines), indexMs, searchMs, found ? "found" : "NOT FOUND", hitPage);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp ? tmp : "/tmp") + "/vortalix-viewer-bench";
  mkdir(dir.c_str(), 0755);
  std::string file = dir + "/big.txt";
  struct stat st{};
  if (stat(file.c_str(), &st) != 0 || static_cast<uint64_t>(st.st_size) < kFileSize - 100) {
    std::printf("generating %s ...\n", file.c_str());
    generate(file);
    stat(file.c_str(), &st);
  }
  writeSettings(dir + "/kz_init1.dat");
  std::printf("file: %s, %lld bytes\n", file.c_str(), static_cast<long long>(st.st_size));

  if (argc > 2 && std::string(argv[2]) == "--in-process") {  // for profiling
    setenv("DOS_DRIVES", ("C=" + dir).c_str(), 1);
    inProcess("C:\\BIG.TXT", runs);
    return 0;
  }
  timeCommand({"cat", file});  // into the page cache
  std::vector<double> cat, grep;
  for (int i = 0; i < runs; ++i) {
    cat.push_back(timeCommand({"cat", file}));
    grep.push_back(timeCommand({"grep", "-i", kNeedleTyped, file}));
  }
  double catMs = median(cat);
  std::printf("cat:     %8.1f (%5.1f) ms\ngrep -i: %8.1f (%5.1f) ms\n", catMs, least(cat),
              median(grep), least(grep));

  // Both start as from a plain shell: zephview outside a session of ours takes the
  // alternate screen itself, as less does, and less is started by its full path.
  std::vector<ViewerProgram> viewers;
  const std::string drives = "DOS_DRIVES=C=" + dir;
  viewers.push_back({"zephview",
                     {ZEPHVIEW_PATH, "C:\\BIG.TXT", "C:"},
                     {drives, "TERM=xterm-256color", "VORTALIX_TERMINAL_SESSION"},
                     "\x1b[F",
                     "F",
                     "String to Search for",
                     "q"});
  if (std::string less = findOnPath("less"); !less.empty())
    viewers.push_back({"less",
                       {less, "-I", file},
                       {"TERM=xterm-256color", "LESSHISTFILE=-", "LESS="},
                       "G",
                       "/",
                       "/",
                       "q"});
  else
    std::printf("less: not installed, skipped\n");

  // The runs take turns, so that a change in the machine's load falls on both alike.
  std::vector<Figures> figures(viewers.size());
  std::vector<bool> ok(viewers.size(), true);
  for (int i = 0; i < runs; ++i)
    for (size_t k = 0; k < viewers.size(); ++k)
      if (ok[k]) ok[k] = measureOnce(viewers[k], figures[k]);

  std::printf("median (least) of %d runs, the first page of %d starts\n", runs,
              (kFirstPageStarts + 2) * runs);
  std::printf("%-9s %18s %18s %20s %12s\n", "viewer", "first page", "last page", "search",
              "peak memory");
  std::optional<Figures> zeph, less;
  for (size_t k = 0; k < viewers.size(); ++k) {
    const ViewerProgram& v = viewers[k];
    const Figures& f = figures[k];
    if (!ok[k]) {
      std::printf("%-9s did not show the expected text in time\n", v.name.c_str());
      continue;
    }
    std::printf("%-9s %7.2f (%5.2f) ms %7.1f (%5.1f) ms %9.1f (%5.1f) ms %9ld KB\n",
                v.name.c_str(), median(f.first), least(f.first), median(f.last), least(f.last),
                median(f.search), least(f.search), f.peakKb);
    (v.name == "less" ? less : zeph) = f;
  }
  // What a program of ours takes before it does anything: the floor under the viewer's
  // figures (the start of the first page, peak memory), as many starts as the viewers had.
  {
    std::vector<double> start;
    long peakKb = 0;
    for (int i = 0; i < (kFirstPageStarts + 2) * runs; ++i) {
      auto t = Clock::now();
      bench::PtyProgram floor({START_FLOOR_PATH, kFirstPageMarker}, {"TERM=xterm-256color"});
      if (!floor.waitFor(kFirstPageMarker, kTimeout)) break;
      start.push_back(msSince(t));
      floor.send("q");
      peakKb = std::max(peakKb, floor.finish());
    }
    if (!start.empty())
      std::printf("%-9s %7.2f (%5.2f) ms %18s %20s %9ld KB  (a program of ours that only shows a text)\n",
                  "floor", median(start), least(start), "", "", peakKb);
  }
  setenv("DOS_DRIVES", ("C=" + dir).c_str(), 1);
  inProcess("C:\\BIG.TXT", runs);

  if (zeph) {
    std::printf("goals:\n");
    if (less)
      std::printf("  first page no slower than less: %.2f vs %.2f ms\n", median(zeph->first),
                  median(less->first));
    std::printf("  last page within 5 x cat: %.1f ms vs %.1f ms (%.2f x)\n", median(zeph->last),
                5 * catMs, median(zeph->last) / catMs);
    std::printf("  search within 3 x cat: %.1f ms vs %.1f ms (%.2f x)\n", median(zeph->search),
                3 * catMs, median(zeph->search) / catMs);
  }
  return 0;
}
