// Runs each shipped system tool through the tool engine and its batch through doscmd,
// with stand-ins for the viewer, the editor, the printer and the interpreter's child.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/test_folder.h"
#include "shell/tools/tool_engine.h"
#include "shell/tools/tool_record.h"

namespace {

namespace fs = std::filesystem;

std::string readHost(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The unnamed stream closes at the end of its statement, so the bytes are on disk before the
// permissions change. An existing file is replaced, not appended to.
void writeHost(const fs::path& p, std::string_view bytes, bool executable = false) {
  std::ofstream(p, std::ios::binary) << bytes;
  if (executable) fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
}

// The fallback is relative, so without the variable the tests must start from the project's root.
// The dist folder is looked up beside bin: build/bin leads to build/dist.
fs::path binDir() {
  const char* bin = std::getenv("VORTALIX_BIN");
  return bin ? fs::path(bin) : fs::path("build/bin");
}

struct ShippedTool {
  tools::ToolHeader header;
  std::vector<tools::ToolLine> lines;
};

// The tools of the shipped system tools file and of the shipped tools file.
std::map<std::string, ShippedTool> loadSystemTools() {
  std::map<std::string, ShippedTool> tools;
  for (const char* file : {"kzephtls.kz_", "kz_tools.kz_"}) {
    std::string bytes = readHost(binDir().parent_path() / "dist" / file);
    // Points into the map, which is safe to hold because inserting into a std::map does not move
    // its other entries. It starts at null for each file, so command lines ahead of the first
    // header are dropped.
    ShippedTool* current = nullptr;
    // The first line is the file's version line.
    size_t at = bytes.find("\r\n");
    // Without any line end, as in a missing file that reads as empty, the start is set to the end
    // and the loop does not run.
    for (at = at == std::string::npos ? bytes.size() : at + 2; at < bytes.size();) {
      size_t end = bytes.find("\r\n", at);
      if (end == std::string::npos) break;
      // The two bytes of the line end stay part of the line handed to the decoders. A last piece
      // without CR LF was already dropped by the break above.
      std::string line = bytes.substr(at, end - at + 2);
      at = end + 2;
      if (auto h = tools::decodeHeaderLine(line)) {
        current = &tools[h->name];
        current->header = *h;
      } else if (auto l = tools::decodeCommandLine(line); l && current) {
        current->lines.push_back(*l);
      }
    }
  }
  return tools;
}

// The shell's side of a run, reduced to what the system tools use.
class FakeShell : public tools::RunHost {
 public:
  explicit FakeShell(std::map<std::string, ShippedTool> tools) : tools_(std::move(tools)) {}

  bool loadTool(std::string_view name, tools::ToolHeader& header, std::vector<tools::ToolLine>& lines) override {
    auto it = tools_.find(std::string(name));
    if (it == tools_.end()) return false;
    header = it->second.header;
    lines = it->second.lines;
    return true;
  }
  bool showMessage(std::string_view text, bool) override {
    messages.emplace_back(text);
    return true;
  }
  bool askInput(std::string_view, std::string& text, size_t) override {
    text = answer;
    return true;
  }
  bool askPassword(std::string_view) override { return false; }
  std::optional<char> chooseInputSource() override { return 'I'; }
  bool safetyMode() override { return false; }
  bool debugMode() override { return false; }
  void goToPage(std::string_view) override {}
  std::string variable(char letter) override { return vars[letter]; }
  void setVariable(char letter, std::string value) override { vars[letter] = std::move(value); }
  std::string currentFileName() override { return currentFile; }
  void setCurrentFileName(std::string value) override { currentFile = std::move(value); }
  bool beginTaggedFiles() override {
    if (tagged.empty()) return false;
    untagged_ = currentFile;
    at_ = 0;
    currentFile = tagged[0];
    return true;
  }
  bool lastTaggedFile() override { return at_ + 1 >= tagged.size(); }
  bool nextTaggedFile() override {
    if (++at_ >= tagged.size()) return false;
    currentFile = tagged[at_];
    return true;
  }
  void endTaggedFiles() override { currentFile = untagged_; }
  void startBatch() override { batch = "@ECHO off\r\n"; }
  void appendBatch(std::string_view text) override { batch += text; }
  void closeBatch() override {}
  void launch(tools::MemoryMode) override { launched = true; }
  void runEnded() override {}

  std::map<char, std::string> vars;
  std::string currentFile;
  std::string answer;
  std::vector<std::string> messages;
  std::string batch;
  bool launched = false;
  std::vector<std::string> tagged;
  void addTool(const std::string& name, uint8_t flags, std::vector<std::string> commands) {
    ShippedTool& t = tools_[name];
    t.header.name = name;
    t.header.flags = flags;
    for (auto& c : commands) t.lines.push_back({.type = '#', .text = std::move(c)});
  }

 private:
  std::map<std::string, ShippedTool> tools_;
  std::string untagged_;
  size_t at_ = 0;
};

// Drive C holds the home directory C:\Z with stand-in programs and C:\DOCS with files;
// every stand-in appends its name and arguments to one log.
class SystemToolsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("vortalix_systools_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "." + std::to_string(::getpid()));  // other builds run this test at the same time
    fs::remove_all(root_);
    for (const char* d : {"c/z", "c/docs/sub", "bin"}) fs::create_directories(root_ / d);
    log_ = root_ / "log";
    auto standIn = [&](const fs::path& p, const std::string& name) {
      writeHost(p, "#!/bin/sh\nprintf '%s\\n' \"" + name + " $*\" >> '" + log_.string() + "'\n", true);
    };
    standIn(root_ / "c/z/zephview.exe", "zephview");
    // Named as the interpreter itself is: a host program without a DOS extension.
    standIn(root_ / "c/z/fakesh", "comspec");
    standIn(root_ / "c/docs/prog.exe", "prog");
    standIn(root_ / "bin/fakeedit", "fakeedit");
    standIn(root_ / "bin/lp", "lp");
    fs::copy_file(binDir() / "zephkey", root_ / "c/z/zephkey.com");
    fs::copy_file(binDir() / "treewalk", root_ / "c/z/treewalk.exe");
    writeHost(root_ / "c/docs/readme.txt", "hello\r\n");
    writeHost(root_ / "c/docs/run.bat", "@echo off\r\nC:\\Z\\ZEPHVIEW.EXE batch-ran\r\n");
    writeHost(root_ / "c/docs/sub/found.txt", "x\r\n");
    keys_ = root_ / "keys";
    // Two keys for the PAUSE lines; the keyboard tools start with an empty buffer.
    writeHost(keys_, "0020 00\n0020 00\n");

    ::setenv("DOS_DRIVES", ("C=" + (root_ / "c").string()).c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root_ / "xdg").string().c_str(), 1);
    dos::resetForTests();
    dos::setEnv("DOS_TYPEAHEAD", keys_.string());
    dos::setEnv("PATH", (root_ / "bin").string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : ""));
    dos::setEnv("EDITOR", "fakeedit");
    dos::setEnv("VISUAL", "");  // EDIT would take it before EDITOR
    dos::setEnv("COMSPEC", "C:\\Z\\FAKESH");
    dos::selectDrive(2);
    dos::changeDirectory("C:\\DOCS");
    shell_.vars['Z'] = "C:\\Z";
    shell_.vars['D'] = "C:\\DOCS";
    shell_.currentFile = "README.TXT";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs the tool and, when it collected commands, its batch in the interpreter.
  void run(const char* tool, tools::RunOptions options = {}) {
    tools::ToolEngine engine(shell_);
    engine.run(tool, options);
    // The flag is not cleared here. A test that runs a second tool resets it first; otherwise a
    // tool that launches nothing would run the previous batch again.
    if (!shell_.launched) return;
    writeHost(root_ / "c/z/kz_runx.bat", shell_.batch);
    int errorlevel = 0;
    // A failed assertion leaves only this helper, and the test goes on to its own checks. The
    // errorlevel of the batch is not looked at.
    ASSERT_EQ(dos::exec((binDir() / "doscmd").string(), "C:\\Z\\KZ_RUNX.BAT", errorlevel), dos::Error::None);
  }
  std::string log() { return readHost(log_); }
  // The keys left in the type-ahead buffer, as their characters.
  std::string typedKeys() {
    std::string out;
    std::istringstream in(readHost(keys_));
    // Each key is a pair of hexadecimal numbers, code and shift. Only the low byte of the code is
    // kept: "0020 00" gives one blank.
    unsigned code = 0, shift = 0;
    while (in >> std::hex >> code >> shift) out.push_back(static_cast<char>(code & 0xFF));
    return out;
  }

  fs::path root_, log_, keys_;
  FakeShell shell_{loadSystemTools()};
};

// SYS_RUN is tried with three kinds of file: a text goes to the viewer, a batch runs and calls the
// viewer itself, and a program starts directly without arguments.
TEST_F(SystemToolsRun, ViewAndRunOpenFilesInTheViewerAndRunPrograms) {
  struct Case {
    const char* tool;
    const char* file;
    const char* logged;
  } cases[] = {
      {"SYS_VIEW", "README.TXT", "zephview C:\\DOCS\\README.TXT C:\\Z\n"},
      {"SYS_RUN", "README.TXT", "zephview C:\\DOCS\\README.TXT C:\\Z\n"},
      {"SYS_RUN", "RUN.BAT", "zephview batch-ran\n"},
      {"SYS_RUN", "PROG.EXE", "prog \n"},
  };
  for (const Case& c : cases) {
    fs::remove(log_);
    // Filled again for each case, since the batch before may have used up the keys for its PAUSE
    // lines.
    writeHost(keys_, "0020 00\n0020 00\n");
    shell_.launched = false;
    shell_.currentFile = c.file;
    run(c.tool);
    EXPECT_TRUE(shell_.launched) << c.tool << " " << c.file;
    EXPECT_EQ(log(), c.logged) << c.tool << " " << c.file << "\n" << shell_.batch;
  }
}

TEST_F(SystemToolsRun, EditAndPrintHandTheFileToTheHostsPrograms) {
  run("SYS_EDIT");
  // The current file is README.TXT in DOS terms, but the host programs must receive the full host
  // path in the spelling it has on disk.
  std::string host = (root_ / "c/docs/readme.txt").string();
  EXPECT_EQ(log(), "fakeedit " + host + "\n") << shell_.batch;
  fs::remove(log_);
  shell_.launched = false;
  run("SYS_PRINT");
  EXPECT_EQ(log(), "lp " + host + "\n") << shell_.batch;
}

TEST_F(SystemToolsRun, HelpStuffsTheViewersFindKeysBeforeOpeningTheManual) {
  struct Case {
    const char* u;
    const char* w;
    const char* keys;
  } cases[] = {
      {"8.3.1", "", "F8.3.1\r"},
      {"& Sy", "", "F& Sy\r"},
      {"12.3", "A", "F12.3\rA"},
      {"", "", "F\r"},  // an empty search leaves the manual at its start
  };
  for (const Case& c : cases) {
    fs::remove(log_);
    // Emptied so that the comparison sees only the keys this run stuffed.
    writeHost(keys_, "");
    shell_.launched = false;
    shell_.vars['U'] = c.u;
    shell_.vars['W'] = c.w;
    run("SYS_HELP", {.keepInputs = true, .forceInMemory = true});
    EXPECT_EQ(typedKeys(), c.keys) << c.u;
    EXPECT_EQ(log(), "zephview C:\\Z\\vortalix.doc C:\\Z\n") << c.u;
  }
}

TEST_F(SystemToolsRun, KeystuffTypesItsArgumentAndViewbatShowsTheBackup) {
  writeHost(keys_, "");
  // The /R in the argument comes out as a carriage return, so HI/R types three keys.
  shell_.currentFile = "HI/R";
  run("SYS_KEYSTUFF");
  EXPECT_EQ(typedKeys(), "HI\r");
  shell_.launched = false;
  run("SYS_VIEWBAT");
  EXPECT_EQ(log(), "zephview C:\\Z\\kz_runx.bak C:\\Z\n");
}

TEST_F(SystemToolsRun, ShellFindfileAndChange) {
  run("SYS_SHELL");
  EXPECT_EQ(log(), "comspec \n");

  // DIR lists where the file is below the current directory (the answer's own redirection
  // keeps the list); more words in the answer are more names for DIR, never a program.
  struct Case {
    const char* answer;
    const char* listed;
  } cases[] = {
      {"FOUND.TXT", "C:\\DOCS\\SUB\\FOUND.TXT\r\n"},
      {"NUL C:\\DOCS\\PROG.EXE", nullptr},
      {"X.TXT PROG.EXE", nullptr},
  };
  for (const Case& c : cases) {
    fs::remove(log_);
    fs::remove(root_ / "c/out.txt");
    shell_.launched = false;
    shell_.answer = std::string(c.answer) + ">C:\\OUT.TXT";
    run("SYS_FINDFILE");
    EXPECT_EQ(log(), "") << c.answer << ": a program ran\n" << shell_.batch;
    if (c.listed) {
      EXPECT_EQ(readHost(root_ / "c/out.txt"), c.listed) << shell_.batch;
    }
  }

  shell_.launched = false;
  run("SYS_CHANGE");
  EXPECT_FALSE(shell_.launched);
}

// A file deleted from the current directory waits in the trash; UNDELETE asks and a Y
// brings it back, then PAUSE takes a key.
TEST_F(SystemToolsRun, UndeleteBringsBackWhatTheCurrentDirectoryLost) {
  dos::TrashOn trash;
  ASSERT_EQ(dos::deleteFile("C:\\DOCS\\README.TXT"), dos::Error::None);
  EXPECT_FALSE(fs::exists(root_ / "c/docs/readme.txt"));
  EXPECT_TRUE(fs::exists(root_ / "xdg/Trash/files/readme.txt"));
  writeHost(keys_, "1579 00\n0020 00\n");
  run("SYS_UNDELETE");
  EXPECT_TRUE(shell_.launched);
  EXPECT_EQ(shell_.batch, "@ECHO off\r\nundelete C:\\DOCS\r\npause\r\n");
  EXPECT_EQ(readHost(root_ / "c/docs/readme.txt"), "hello\r\n");
  EXPECT_EQ(typedKeys(), "");
}

TEST_F(SystemToolsRun, ExampleToolsDoWhatTheirDescriptionsSay) {
  run("Backup File");
  EXPECT_EQ(readHost(root_ / "c/docs/readme.bak"), "hello\r\n") << shell_.batch;

  shell_.launched = false;
  shell_.vars['T'] = "C:\\Z";
  run("Copy to %t");
  EXPECT_EQ(readHost(root_ / "c/z/readme.txt"), "hello\r\n") << shell_.batch;

  shell_.launched = false;
  // The answer is what askInput hands to the tool. Two runs with different answers show that the
  // second note is added below the first and does not replace it.
  shell_.answer = "buy milk";
  run("Add Note");
  shell_.launched = false;
  shell_.answer = "call Ann";
  run("Add Note");
  EXPECT_EQ(readHost(root_ / "c/z/notes.txt"), "buy milk\r\ncall Ann\r\n") << shell_.batch;

  fs::remove(log_);
  shell_.launched = false;
  run("Show Notes");
  EXPECT_EQ(log(), "zephview C:\\Z\\notes.txt C:\\Z\n");
}

}  // namespace

// A file name's "%" reaches the command as itself, through a batch that the interpreter
// expands, while the tool's own %NAME% and %%-pairs still mean what they mean there.
TEST_F(SystemToolsRun, PercentSignsOfTaggedNamesReachTheCommandUnchanged) {
  const char* names[] = {"%PATH%.TXT", "%1.TXT", "%%.TXT", "%.TXT", "A%Z%B.TXT", "100%"};
  std::string expected;
  for (const char* name : names) {
    std::string host = name;
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    writeHost(root_ / "c/docs" / host, std::string("<") + name + ">\r\n");
    shell_.tagged.push_back(name);
    expected += std::string("[") + name + "] on\r\n<" + name + ">\r\n";
  }
  dos::setEnv("MARK", "on");
  shell_.addTool("Each File", 0x33, {"echo [%i] %%MARK%%>>C:\\LOG.TXT", "type %d\\%i>>C:\\LOG.TXT"});
  run("Each File");
  EXPECT_EQ(readHost(root_ / "c/log.txt"), expected) << shell_.batch;
}
