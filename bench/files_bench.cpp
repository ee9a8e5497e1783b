// Reading, sorting and expanding an 1,800-entry folder through the DOS layer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/dos/short_names.h"
#include "platform/dos/test_folder.h"
#include "shell/files/current_path.h"
#include "shell/files/file_list.h"
#include "shell/files/tree_commands.h"

namespace {

struct QuietSink : files::MessageSink {
  void message(std::string_view) override {}
  std::optional<std::string> askName(std::string_view, std::string_view, size_t) override { return {}; }
};

// One folder for the whole run: BIG with 1,800 files of varied sizes, DIRS with 1,800
// subdirectories.
dos::TestFolder& folder() {
  static std::unique_ptr<dos::TestFolder> f = [] {
    auto made = std::make_unique<dos::TestFolder>();
    for (int i = 0; i < 1800; ++i) {
      made->file("BIG/f" + std::to_string((i * 7919) % 100000) + ".t" + std::to_string(i % 10),
                 std::string(static_cast<size_t>(i % 97), 'x'));
      std::filesystem::create_directories(made->path("DIRS/d" + std::to_string((i * 104729) % 1000000)));
    }
    return made;
  }();
  return *f;
}

void BM_ReadDirectory(benchmark::State& state) {
  folder();
  QuietSink sink;
  files::enterPath("C:\\BIG", sink);
  files::FileList list;
  list.chooseOrder(static_cast<char>(state.range(0)));
  for (auto _ : state) {
    list.read(sink, files::ListGeometry{});
    benchmark::DoNotOptimize(list.entries.data());
  }
  state.SetLabel(std::string(list.orderLabel()) + " " + std::to_string(list.count()) + " entries");
}
BENCHMARK(BM_ReadDirectory)->Arg('N')->Arg('S')->Arg('L')->Unit(benchmark::kMillisecond);

// As the Files window reads: hidden/system bits left for when entries are shown. With
// range 1 the folder's 8.3 table is made again each time, as at a start.
void BM_ReadDirectoryShownFirst(benchmark::State& state) {
  folder();
  QuietSink sink;
  files::enterPath("C:\\BIG", sink);
  files::FileList list;
  for (auto _ : state) {
    if (state.range(0)) dos::clearDirTables();
    list.read(sink, files::ListGeometry{}, true);
    benchmark::DoNotOptimize(list.entries.data());
  }
}
BENCHMARK(BM_ReadDirectoryShownFirst)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The DOS layer's own share: find first / next over the folder, nothing kept.
void BM_DosFindOnly(benchmark::State& state) {
  folder();
  QuietSink sink;
  files::enterPath("C:\\BIG", sink);
  for (auto _ : state) {
    dos::FindData fd;
    int n = 0;
    for (dos::Error e = dos::findFirst("*.*", dos::kHidden | dos::kSystem | dos::kDirectory, fd);
         e == dos::Error::None; e = dos::findNext(fd))
      ++n;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_DosFindOnly)->Unit(benchmark::kMillisecond);

void BM_SortOnly(benchmark::State& state) {
  folder();
  QuietSink sink;
  files::enterPath("C:\\BIG", sink);
  files::ScanResult scan = files::scanDirectory("*.*", files::ScanKind::Everything, sink);
  files::FileList list;
  list.chooseOrder(static_cast<char>(state.range(0)));
  for (auto _ : state) {
    list.load(scan.entries, files::ListGeometry{});
    benchmark::DoNotOptimize(list.entries.data());
  }
}
BENCHMARK(BM_SortOnly)->Arg('N')->Arg('T')->Arg('B')->Arg('E')->Unit(benchmark::kMicrosecond);

void BM_ExpandTreeNode(benchmark::State& state) {
  folder();
  QuietSink sink;
  files::DirectoryTree tree;
  files::TreeContext context{tree, files::ListGeometry{}, 'C', sink, files::dosSubdirectoryReader(),
                              files::dosDirectoryIdentifier()};
  std::string path;
  files::resetToDriveRoot(context, 'C', path);  // BIG and DIRS below the root
  for (auto _ : state) {
    files::toggleExpansion(context, 3);  // DIRS: 1,800 children in
    files::toggleExpansion(context, 3);  // and out again
  }
}
BENCHMARK(BM_ExpandTreeNode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
