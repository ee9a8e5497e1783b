// Tool runs against a scripted shell: conditions, passes, imbeds, aborts and launch modes.
#include "shell/tools/tool_engine.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace tools {
namespace {

// Runs ToolEngine against a host held in memory and checks the batch text, the messages and the
// launches it leaves behind. A test fills the host's tools, files, variables and scripted answers,
// builds an engine on it and calls run. This helper makes the tool lines, adding kConditionBase to
// whatever condition is given. Several tests run the same engine twice, which also shows that a
// run starts from fresh state.
ToolLine line(char type, std::string text, uint8_t condition = kConditionBase) {
  return {static_cast<uint8_t>(condition | kConditionBase), type, std::move(text)};
}

// Stands in for the shell. The upper fields are what a test sets beforehand, the lower ones record
// what the engine asked for.
class FakeHost : public RunHost {
 public:
  struct Tool {
    uint8_t flags = 0;
    std::vector<ToolLine> lines;
  };
  std::map<std::string, Tool> tools;
  std::map<char, std::string> vars;
  std::vector<std::string> files;  // tagged files
  bool filesLeft = true;           // false: every tagged file had gone from the disk
  std::string cursorFile = "CURSOR.TXT";
  std::string current = cursorFile;
  size_t fileIndex = 0;
  bool safety = false;
  bool debug = false;
  std::deque<bool> answers;  // Enter (true) or Esc (false) for messages and inputs
  std::string typedAnswer = "typed";
  std::optional<char> inputChoice;
  std::string passwordAnswer;

  std::vector<std::string> messages;
  std::string batch;
  bool batchOpen = false;
  std::vector<MemoryMode> launches;
  std::vector<std::string> pagesVisited;

  // Hands out a copy of the lines, so a test can change the tool between two runs. Names must
  // match exactly.
  bool loadTool(std::string_view name, ToolHeader& header, std::vector<ToolLine>& lines) override {
    auto it = tools.find(std::string(name));
    if (it == tools.end()) return false;
    header = {std::string(name), it->second.flags};
    lines = it->second.lines;
    return true;
  }
  // An empty queue means Enter, so a test scripts answers only when it needs an Esc.
  bool next() {
    if (answers.empty()) return true;
    bool a = answers.front();
    answers.pop_front();
    return a;
  }
  bool showMessage(std::string_view text, bool escAllowed) override {
    messages.emplace_back(text);
    // A message that takes Enter only uses up no scripted answer.
    return escAllowed ? next() : true;
  }
  // Esc leaves the caller's text untouched. Enter replaces it with typedAnswer, whatever the field
  // held, and the length is not applied.
  bool askInput(std::string_view prompt, std::string& text, size_t) override {
    messages.emplace_back(prompt);
    if (!next()) return false;
    text = typedAnswer;
    return true;
  }
  bool askPassword(std::string_view stored) override { return passwordMatches(stored, passwordAnswer); }
  std::optional<char> chooseInputSource() override { return inputChoice; }
  bool safetyMode() override { return safety; }
  bool debugMode() override { return debug; }
  void goToPage(std::string_view prefix) override { pagesVisited.emplace_back(prefix); }
  std::string variable(char letter) override { return vars[letter]; }
  void setVariable(char letter, std::string value) override { vars[letter] = std::move(value); }
  std::string currentFileName() override { return current; }
  void setCurrentFileName(std::string value) override { current = std::move(value); }
  bool beginTaggedFiles() override {
    if (files.empty()) return false;
    fileIndex = 0;
    current = files[0];
    return true;
  }
  bool taggedFilesLeft() override { return filesLeft; }
  bool lastTaggedFile() override { return fileIndex + 1 == files.size(); }
  // At the last file the index stays put, so it never runs past the list.
  bool nextTaggedFile() override {
    if (fileIndex + 1 >= files.size()) return false;
    current = files[++fileIndex];
    return true;
  }
  // Puts back the file under the cursor, which is how tests see that the walk was ended.
  void endTaggedFiles() override { current = cursorFile; }
  // Overwrites the text of an earlier run, so a second run on the same host is compared on its
  // own.
  void startBatch() override {
    batch = debug ? "@ECHO on \r\n" : "@ECHO off\r\n";
    batchOpen = true;
  }
  void appendBatch(std::string_view text) override { batch += text; }
  // Keeps the text, so a test can still read what was collected in a run that was not launched.
  void closeBatch() override { batchOpen = false; }
  void launch(MemoryMode mode) override {
    batchOpen = false;
    launches.push_back(mode);
  }
  void runEnded() override {}
};

// Three passes: the once line runs in the first only, the final line in the third only. Lines keep
// the tool's order, so final C.TXT comes before always C.TXT.
TEST(ToolEngine, ConditionsOverThreeTaggedFiles) {
  FakeHost host;
  host.files = {"A.TXT", "B.TXT", "C.TXT"};
  host.tools["EACH"] = {kRunForAllTagged,
                        {line('#', "once %I", kOnceForAll), line('#', "final %I", kFinalFileOnly),
                         line('#', "always %I")}};
  ToolEngine engine(host);
  RunOutcome out = engine.run("EACH");
  EXPECT_TRUE(out.launched);
  EXPECT_EQ(host.batch,
            "@ECHO off\r\nonce A.TXT\r\nalways A.TXT\r\nalways B.TXT\r\nfinal C.TXT\r\nalways C.TXT\r\n");
  EXPECT_EQ(host.current, "CURSOR.TXT");
}

// The walk begins, since a file is tagged, but none is left. The run must close the batch and
// still end the walk, which brings CURSOR.TXT back.
TEST(ToolEngine, TaggedFilesAllGoneRunNothing) {
  FakeHost host;
  host.files = {"A.TXT"};
  host.filesLeft = false;
  host.tools["EACH"] = {kRunForAllTagged, {line('#', "x %I")}};
  ToolEngine engine(host);
  EXPECT_FALSE(engine.run("EACH").launched);
  EXPECT_FALSE(host.batchOpen);
  EXPECT_EQ(host.current, "CURSOR.TXT");
}

// With flags 0 there is one pass, on A.TXT. That is not the last of the three files, so the final
// line is skipped although no later pass follows.
TEST(ToolEngine, RunOnlyOnceWithTagsUsesTheFirstFileAndSkipsFinalLines) {
  FakeHost host;
  host.files = {"A.TXT", "B.TXT", "C.TXT"};
  host.tools["ONCE"] = {0, {line('#', "final %I", kFinalFileOnly), line('#', "x %I")}};
  ToolEngine engine(host);
  engine.run("ONCE");
  EXPECT_EQ(host.batch, "@ECHO off\r\nx A.TXT\r\n");
  EXPECT_EQ(host.current, "CURSOR.TXT");
}

// The imbed's mode 0 wins over the parent's 3, as 3 & 0 is 0, which is Remove. Forcing the run
// into memory overrides that result.
TEST(ToolEngine, MemoryModesAndThroughAnImbed) {
  FakeHost host;
  host.tools["TOP"] = {3, {line('#', "top"), line('N', "INNER")}};
  host.tools["INNER"] = {0, {line('#', "inner")}};
  ToolEngine engine(host);
  RunOutcome out = engine.run("TOP");
  ASSERT_EQ(host.launches.size(), 1u);
  EXPECT_EQ(out.mode, MemoryMode::Remove);

  RunOutcome forced = engine.run("TOP", {.keepInputs = true, .forceInMemory = true});
  EXPECT_EQ(forced.mode, MemoryMode::Keep);
}

// L1, L2 and L3 run at levels 1 to 3, and the imbed of L4 from level 3 is refused. The default
// Enter ignores only that line, so level3 and after are still collected.
TEST(ToolEngine, FourthImbedLevelIsRefusedAndEnterGoesOn) {
  FakeHost host;
  host.tools["L0"] = {3, {line('N', "L1"), line('#', "after")}};
  host.tools["L1"] = {3, {line('N', "L2")}};
  host.tools["L2"] = {3, {line('N', "L3")}};
  host.tools["L3"] = {3, {line('N', "L4"), line('#', "level3")}};
  host.tools["L4"] = {3, {line('#', "never")}};
  ToolEngine engine(host);
  engine.run("L0");
  EXPECT_EQ(host.messages, std::vector<std::string>{"Maximum level of tool imbeds is 3. Imbed ignored!"});
  EXPECT_EQ(host.batch, "@ECHO off\r\nlevel3\r\nafter\r\n");
}

// The single message shows that the D and C lines pass silently. After Esc the batch text still
// holds one, but it is not launched.
TEST(ToolEngine, DescriptionsAndCommentsDoNothingAndAnUnknownTypeIsReported) {
  struct Case {
    bool enterAtUnknown;
    std::string batch;
    bool launched;
  };
  const Case cases[] = {
      {true, "@ECHO off\r\none\r\ntwo\r\n", true},
      {false, "@ECHO off\r\none\r\n", false},  // Esc ends the run; nothing is launched
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.tools["MIX"] = {3, {line('D', "what it does"), line('C', "a note"), line('#', "one"), line('X', "odd"),
                             line('#', "two")}};
    host.answers = {c.enterAtUnknown};
    ToolEngine engine(host);
    EXPECT_EQ(engine.run("MIX").launched, c.launched);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Invalid Command in Tool. It will be ignored!"});
    EXPECT_EQ(host.batch, c.batch);
  }
}

// Going to a page drops the two commands collected before it, and the line after it is not
// reached.
TEST(ToolEngine, GoToPageAfterCommandsLaunchesNothing) {
  FakeHost host;
  host.tools["G"] = {3, {line('#', "one"), line('#', "two"), line('G', "Ut"), line('#', "three")}};
  ToolEngine engine(host);
  EXPECT_FALSE(engine.run("G").launched);
  EXPECT_EQ(host.pagesVisited, std::vector<std::string>{"Ut"});
  EXPECT_FALSE(host.batchOpen);
}

// A wrong password ends the lines but launches what came before. The second run also shows that
// letter case does not matter: OPEN matches the digest made from open.
TEST(ToolEngine, WrongPasswordKeepsEarlierCommands) {
  FakeHost host;
  host.tools["PW"] = {3, {line('#', "before"), line('P', passwordDigestText("open")), line('#', "after")}};
  host.passwordAnswer = "wrong";
  ToolEngine engine(host);
  EXPECT_TRUE(engine.run("PW").launched);
  EXPECT_EQ(host.batch, "@ECHO off\r\nbefore\r\n");
  host.passwordAnswer = "OPEN";
  engine.run("PW");
  EXPECT_EQ(host.batch, "@ECHO off\r\nbefore\r\nafter\r\n");
}

// A missing imbed discards the parent's collected command too. The name is written over the
// blanks, so the shorter GHOST leaves one more space after its quote than NOSUCH.
TEST(ToolEngine, MissingToolsAreNamedAndNothingLaunches) {
  FakeHost host;
  host.tools["PARENT"] = {3, {line('#', "collected"), line('N', "GHOST,arg"), line('#', "later")}};
  ToolEngine engine(host);
  EXPECT_FALSE(engine.run("PARENT").launched);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "Imbedded tool 'GHOST'          could not be found. Operation aborted.");
  EXPECT_FALSE(engine.run("NOSUCH").launched);
  EXPECT_EQ(host.messages[1], "Tool 'NOSUCH'         could not be Found!");
}

TEST(ToolEngine, AltChoiceNoneEmptiesI) {
  FakeHost host;
  host.tools["T"] = {3, {line('#', "[%I]")}};
  host.inputChoice = 'N';
  ToolEngine engine(host);
  engine.run("T", {.alt = true});
  EXPECT_EQ(host.batch, "@ECHO off\r\n[]\r\n");
  host.inputChoice = std::nullopt;  // Esc: no run at all
  // Cleared by hand so that an empty batch afterwards proves that Esc ended the run before
  // startBatch.
  host.batch.clear();
  EXPECT_FALSE(engine.run("T", {.alt = true}).launched);
  EXPECT_EQ(host.batch, "");
}

TEST(ToolEngine, AltChoiceGivesTheSourceThatIReadsAndAnSLineSets) {
  struct Case {
    char choice;
    std::string batch;
    char changed;  // the variable the S line set; 'I' the current file, 0 nothing
  };
  const Case cases[] = {
      {'1', "[one][new]", '1'},       {'2', "[two][new]", '2'}, {'O', "[out][new]", 'O'},
      {'M', "[typed][new]", 'U'},     {'N', "[][]", 0},          {'I', "[CURSOR.TXT][new]", 'I'},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.vars = {{'1', "one"}, {'2', "two"}, {'O', "out"}};
    host.tools["T"] = {3, {line('#', "[%I]"), line('S', "%I=new"), line('#', "[%I]")}};
    host.inputChoice = c.choice;
    ToolEngine engine(host);
    // A job's run starts with %I empty; the choice still decides.
    engine.run("T", {.alt = true, .emptyI = true});
    std::string batch = host.batch;
    // Line ends are removed so that each expected batch fits on one line of the table.
    std::erase(batch, '\r');
    std::erase(batch, '\n');
    EXPECT_EQ(batch, "@ECHO off" + c.batch) << c.choice;
    // Checks every candidate variable, so a value written to the wrong one fails as well as one
    // not written at all.
    for (char v : {'1', '2', 'O', 'U'}) EXPECT_EQ(host.vars[v] == "new", v == c.changed) << c.choice << v;
    EXPECT_EQ(host.current == "new", c.changed == 'I') << c.choice;
  }
}

// In a%% the first expansion leaves a% and the second drops the single percent sign, giving a. In
// b%%%% one sign is left after both, and the batch line doubles it.
TEST(ToolEngine, KeyLinesExpandTwice) {
  FakeHost host;
  host.tools["K"] = {3, {line('K', "a%%"), line('K', "b%%%%")}};
  host.tools["SYS_KEYSTUFF"] = {3, {line('#', "stuff %I")}};
  ToolEngine engine(host);
  engine.run("K");
  // The argument "b%" goes into the batch doubled, so that the interpreter passes on "b%".
  EXPECT_EQ(host.batch, "@ECHO off\r\nstuff a\r\nstuff b%%\r\n");
}

// Debug mode adds a PAUSE after each command even though neither line has the pause condition, and
// the batch starts with echo on.
TEST(ToolEngine, DebugModeBatchHasFiveLines) {
  FakeHost host;
  host.debug = true;
  host.tools["D"] = {3, {line('#', "one"), line('#', "two")}};
  ToolEngine engine(host);
  engine.run("D");
  EXPECT_EQ(host.batch, "@ECHO on \r\none\r\nPAUSE\r\ntwo\r\nPAUSE\r\n");
}

// The imbed is refused after x was collected, and the whole run is given up, not just the imbed.
// The walk over the tagged files is still ended. Once the imbedded tool is marked safe as well,
// the same run launches.
TEST(ToolEngine, SafetyModeRefusesUnmarkedToolsEvenInAnImbed) {
  FakeHost host;
  host.safety = true;
  host.files = {"A.TXT", "B.TXT"};
  host.tools["SAFE"] = {kSafeTool | kRunForAllTagged | 3, {line('#', "x"), line('N', "UNSAFE")}};
  host.tools["UNSAFE"] = {3, {line('#', "y")}};
  ToolEngine engine(host);
  EXPECT_FALSE(engine.run("SAFE").launched);
  EXPECT_EQ(host.current, "CURSOR.TXT");
  host.tools["UNSAFE"].flags |= kSafeTool;
  EXPECT_TRUE(engine.run("SAFE").launched);
}

// Covers both ways an answer gets in: a U or W line inside the tool, and the manual input of an
// Alt start. The same characters pass outside safety mode, and a wildcard passes inside it.
TEST(ToolEngine, SafetyModeRefusesPipesAndRedirectionsInAnswers) {
  struct Case {
    const char* question;  // "U", "W" or "M" (the manual input of an Alt start)
    const char* answer;
    bool safety;
    bool runs;
  };
  const Case cases[] = {
      {"U", "x|touch bypass", true, false}, {"W", "a>out.txt", true, false},  {"U", "a<in.txt", true, false},
      {"M", "x|touch bypass", true, false}, {"U", "*.txt", true, true},       {"M", "notes.txt", true, true},
      {"U", "x|more", false, true},         {"M", "a>out.txt", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.question) + " " + c.answer + (c.safety ? " safe" : ""));
    FakeHost host;
    host.safety = c.safety;
    host.typedAnswer = c.answer;
    // Set for every case but asked for only when alt is given, so the U and W cases are not
    // affected.
    host.inputChoice = 'M';
    const bool manual = c.question[0] == 'M';
    std::vector<ToolLine> lines;
    if (!manual) lines.push_back(line(c.question[0], "Enter name of file to find:"));
    lines.push_back(line('#', manual ? "dir %I" : std::string("dir %") + c.question));
    host.tools["FIND"] = {kSafeTool | 3, lines};
    ToolEngine engine(host);
    EXPECT_EQ(engine.run("FIND", {.alt = manual}).launched, c.runs);
    if (c.runs) {
      EXPECT_EQ(host.batch, std::string("@ECHO off\r\ndir ") + c.answer + "\r\n");
    } else {
      // Holds on both paths: a refused U or W line closes the batch it had open, and a refused
      // manual input ends the run before one is opened.
      EXPECT_FALSE(host.batchOpen);
      EXPECT_EQ(host.messages.back(),
                "Input holding |, < or > is not accepted while in safety mode. Operation aborted.");
    }
  }
}

TEST(ToolEngine, EscAtAMessageAbortsAndArgumentsReachImbeds) {
  FakeHost host;
  host.tools["TOP"] = {3, {line('N', "SHOW,%I.bak"), line('M', "stop?"), line('#', "never")}};
  host.tools["SHOW"] = {3, {line('#', "got %I"), line('S', "%I=changed")}};
  // The only Esc goes to the M line, because the SHOW imbed before it shows no message that takes
  // an answer.
  host.answers = {false};
  ToolEngine engine(host);
  EXPECT_FALSE(engine.run("TOP").launched);
  EXPECT_EQ(host.current, "CURSOR.TXT");  // the S line set the imbed's argument, not the file
  host.tools["TOP"].lines.pop_back();
  host.tools["TOP"].lines.pop_back();
  engine.run("TOP");
  EXPECT_EQ(host.batch, "@ECHO off\r\ngot CURSOR.TXT.bak\r\n");
}

}  // namespace
}  // namespace tools
