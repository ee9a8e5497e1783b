// The tool editor: one tool's run options and its up to 20 command lines, on a 25-row screen.
#include "shell/tools/tool_editor.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/kit/line_editor.h"
#include "platform/kit/popup_list.h"
#include "platform/screen/display.h"
#include "platform/text/letter_case.h"
#include "platform/text/trim.h"
#include "shell/core/layout.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_command.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "platform/input/keyboard.h"
#include "shell/core/message_box.h"
#include "shell/core/navigation.h"
#include "shell/core/record_file.h"
#include "shell/tools/line_types.h"
#include "shell/tools/tool_engine.h"
#include "shell/tools/tool_list.h"
#include "shell/tools/tool_slots.h"
#include "shell/tools/tools_file.h"

namespace tools {
namespace {

constexpr std::string_view kMaxLines = "Maximum of 20 command lines in a tool has already been reached.";
constexpr std::string_view kEditMode = "In Line Edit mode. Use <ENTER> or <ESCAPE> keys to exit this mode.";
constexpr std::string_view kTypePrompt = "Enter letter of command type:  ";
constexpr std::string_view kSaveAsPrompt = "Provide name of tool to save:";
constexpr std::string_view kOverwrite = "Tool already exists. It will be overwritten.";
constexpr std::string_view kOtherFilePrompt = "Enter name of tool file to save current tool to:";
constexpr std::string_view kNoToolFile = "No such tool file found!";
constexpr std::string_view kNoTagging = "This command is not compatible with file tagging.";
constexpr std::string_view kNotBatch = "File being imported must be a batch file with an extension of '.BAT'";
constexpr std::string_view kConfirmImport = "About to import currently selected batch file. Continue?";
constexpr std::string_view kImportDone =
    "Import done! Some editing may be required before the tool will run correctly.";
constexpr size_t kOtherFileNameLength = 12;
// This limit holds for a command text and for the new password of a P line.
constexpr size_t kInlineLength = 130;
constexpr std::string_view kNewPasswordPrompt = "Enter the new password for this line:";
// A P line's text is a password (or its digest): the screen shows this instead.
constexpr std::string_view kPasswordMask = "********";
// The manual's section on line formats, as the F command asks for it.
constexpr std::string_view kFormatSection = "12.3";
constexpr std::string_view kFormatPart = "A";

constexpr core::ScreenText kTexts[] = {
    {2, 6, "Tool Information"},       {4, 2, "1.If tagged files:"},   {6, 2, "2.VORTALIX in memory:"},
    {8, 2, "3.Runs in Safety Mode:"}, {10, 5, "Primary Line Types"},  {22, 5, "Secondary Line Types"},
    {24, 7, "p,1,f,w,>,<"},           {2, 33, "Type:"},               {2, 40, "Command Lines in Tool:"},
};
// The line types' legend rows, one below the other.
constexpr int kLegendRow = 12;
constexpr int kLegendCol = 3;
constexpr int kNameCol = 64;
constexpr int kRuleRow = 3;
constexpr int kFirstLineRow = 4;
constexpr int kLettersEnd = 35;  // the letters end in this column
constexpr int kLettersStart = 33;
constexpr int kTextCol = 40;
constexpr int kBufferRow = 24;
constexpr int kBufferTextCol = 42;
// The 23 characters fill columns 42 to 64, between the "Buffer: <" that ends in column 41 and the
// closing mark that starts in column 65.
constexpr size_t kBufferShown = 23;
constexpr int kBufferEndCol = 65;

// Condition letters in the order they are shown.
struct ConditionLetter {
  uint8_t bit;
  char letter;
};
constexpr ConditionLetter kLetters[] = {{kPauseAfter, 'p'}, {kIfNotNested, '<'}, {kOnceForAll, '1'},
                                        {kIfNested, '>'},   {kIfWMatches, 'w'},  {kFinalFileOnly, 'f'}};
// The pause bit is left out on purpose: chooseCondition clears these bits before it sets a new
// choice, and the pause, which has its own command, must survive that.
constexpr uint8_t kConditionBits = kIfNotNested | kIfNested | kOnceForAll | kIfWMatches | kFinalFileOnly;

// The "Execute Line When..." choices; the last is Cancel.
struct ConditionChoice {
  std::string_view text;
  uint8_t bits;
};
// The popup returns an index into this table, so the order here is the order on the screen, and
// Cancel must stay last because chooseCondition knows it by its position.
constexpr ConditionChoice kConditions[] = {
    {"Always", 0},
    {"Once for all files", kOnceForAll},
    {"for Final file only", kFinalFileOnly},
    {"if first 2 characters of %W identical", kIfWMatches},
    {"only if tool Nested", kIfNested},
    {"only If tool not nested", kIfNotNested},
    {"Cancel", 0},
};
// DOS memory is counted in paragraphs of 16 bytes, and adding 15 rounds up: 32 bytes need 2
// paragraphs, 33 need 3. Each line slot takes one byte more than the longest line.
constexpr uint32_t kLineBlockParagraphs = (kToolHeaderLength + kToolLineSlots * (kToolLineLength + 1) + 15) / 16;
constexpr int kPickTop = 8;
constexpr int kPickLeft = 20;

// "Enter letter of command type:  #,C,D,T,S,U,W,M,P,K,G".
std::string typePrompt() {
  std::string text(kTypePrompt);
  for (const LineType& t : kLineTypes) {
    // The address comparison finds the first entry, the only one without a comma before it.
    if (&t != kLineTypes) text += ',';
    text += t.keys[0];
  }
  return text;
}

// The line rows and the buffer both take their text from here, so a copied P line stays masked
// too. The mask has a fixed length and does not show how long the password is; an empty P line
// stays empty, which shows that none is set.
std::string shownText(const ToolLine& l) {
  return l.type == 'P' && !l.text.empty() ? std::string(kPasswordMask) : l.text;
}

class ToolEditor {
 public:
  ToolEditor(core::Shell& shell, ToolsState& tools, const ToolEditorHooks& hooks)
      : shell_(shell), tools_(tools), hooks_(hooks), w_(shell.window(core::kToolEditorWindow)) {}
  // The window record belongs to the shell and outlives the editor. Its lineText callback holds
  // this object's address, so it must be cleared here or a later draw of the window would call
  // into a destroyed object.
  ~ToolEditor() {
    w_.lineText = nullptr;
    w_.itemCount = 0;
  }
  // A copy would share the window record, and its destructor would clear the callback while the
  // other editor still needs it.
  ToolEditor(const ToolEditor&) = delete;
  ToolEditor& operator=(const ToolEditor&) = delete;

  // Menu 8: one row per key; a row that ends the editor sets closing_.
  static const core::MenuCommand<ToolEditor> kCommands[];

  // Returns true when a tool was saved under a name new to the file.
  bool run(std::string_view name, bool import) {
    core::Shell& s = shell_;
    // Loading comes before any change to the screen or settings, so a tool that is not found or is
    // refused can return without restoring anything. An empty name skips loading and starts a new
    // tool.
    if (!name.empty()) {
      switch (loadToolForEditing(s, tools_.dataFiles, name, tool_)) {
        case EditLoad::Loaded: break;
        case EditLoad::NotFound: {
          core::messageBox(s, core::MbContinue, toolNotFoundText(text::trimRight(name)));
          return false;
        }
        case EditLoad::Refused: return false;
      }
    }
    // The menu, window, row count and whole screen are kept before the editor changes them. With
    // 43 rows the saved area covers rows 0 to 42, so it has to be taken before the switch to 25
    // rows.
    const uint8_t previousMenu = s.settings.currentMenu();
    const uint8_t previousWindow = s.settings.currentWindow();
    const int previousRows = s.layout.screenRows();
    core::PopupArea saved = core::savePopupArea(s, {0, 0, previousRows - 1, screen::kColumns - 1});
    // The header and the 20 line slots take their DOS memory while the editor is open.
    dos::Block block = core::allocateBlock(s, kLineBlockParagraphs);
    core::shiftPopups(s, false);
    setRows(25);
    s.fullScreenEditor = true;

    // The window draws its rows through this callback, which therefore has to be in place before
    // drawAll.
    w_.lineText = [this](uint16_t index) { return lineText(index); };
    w_.currentIndex = 1;
    w_.cursorRow = uint8_t(w_.top);
    s.settings.setCurrentWindow(core::kToolEditorWindow);
    core::selectMenu(s, core::kToolEditorMenu);
    drawAll();
    // The import runs after the first drawing, so its messages appear over the editor's screen.
    if (import) importCurrentFile();
    loop();

    core::releaseBlock(s, block);
    s.fullScreenEditor = false;
    // The row count goes back first: the popups are shifted back and the saved area is restored
    // for the size they had before.
    setRows(previousRows);
    core::shiftPopups(s, true);
    s.settings.setCurrentWindow(previousWindow);
    // The editor returns to the main menu only if it was opened from there; from any other menu it
    // returns to the tool menu.
    core::selectMenu(s, previousMenu == core::kMainMenu ? core::kMainMenu : core::kToolMenu);
    core::restorePopupArea(s, saved);
    // The restored area brings back the menu lines as they were at opening, so they are drawn
    // again for the menu selected above.
    core::drawMenuLines(s);
    return savedNew_;
  }

 private:
  void setRows(int rows) {
    if (shell_.layout.screenRows() == rows) return;
    // The layout keeps only the rows beyond 25, taken from the count that setVideoRows returns: 43
    // gives 18 and 25 gives 0.
    shell_.layout.extraRows = screen::setVideoRows(rows) - 25;
  }

  uint8_t attr() const { return shell_.colour(settings::ColourItem::Popups); }
  size_t count() const { return tool_.lines.size(); }
  // The window counts from 1 and the vector from 0. There must be at least one line, so callers
  // test count() first.
  ToolLine& selected() { return tool_.lines[w_.currentIndex - 1u]; }

  // Takes an index from 1. An index past the last line gives blanks, and short texts are filled to
  // the window's width, so a redraw wipes what a longer or deleted line left behind; longer texts
  // are cut.
  std::string lineText(uint16_t index) const {
    std::string t = index <= count() ? shownText(tool_.lines[index - 1u]) : std::string();
    t.resize(w_.width, ' ');
    return t;
  }

  void drawAll() {
    screen::Screen& v = shell_.video();
    // The fill starts at row 2 because rows 0 and 1 belong to the menu lines.
    v.fill({2, 0, 24, screen::kColumns - 1}, uint8_t(' '), attr());
    for (const core::ScreenText& t : kTexts) v.write(t.row, t.col, t.text, attr());
    int legendRow = kLegendRow;
    // Types without a legend take no row, so the legend stays without gaps.
    for (const LineType& t : kLineTypes)
      if (!t.legend.empty()) v.write(legendRow++, kLegendCol, t.legend, attr());
    v.write(kRuleRow, kLettersStart, std::string(5, char(0xC4)), attr());
    v.write(kRuleRow, kTextCol, std::string(w_.width, char(0xC4)), attr());
    v.write(kBufferRow, kLettersStart, "Buffer: <", attr());
    v.write(kBufferRow, kBufferEndCol, "...>", attr());
    redraw();
  }

  // The option texts, the name, the line rows and the buffer: after every command.
  void redraw() {
    screen::Screen& v = shell_.video();
    const uint8_t f = tool_.header.flags;
    // The alternative texts are padded to one length, so the shorter one fully covers the longer.
    v.write(5, 7, f & kRunForAllTagged ? "Run for all tagged files." : "Run only once.           ", attr());
    // Bit 0x02 is tested first and wins: flags 0x03 and 0x02 read "Keep in memory.", 0x01 alone
    // reads "Keep but refresh files.", and neither bit reads "Remove from memory."
    v.write(7, 7, f & 0x02 ? "Keep in memory.        " : f & 0x01 ? "Keep but refresh files." : "Remove from memory.    ",
            attr());
    v.write(8, 26, f & kSafeTool ? "Yes" : "No ", attr());
    v.write(2, kNameCol, paddedToolName(tool_.header.name), attr());
    for (int i = 0; i < w_.listRows(); ++i) {
      std::string letters;
      if (size_t(i) < count()) letters = lineLetters(tool_.lines[size_t(i)].condition, tool_.lines[size_t(i)].type);
      // The old letters are wiped first, since a shorter set would leave some standing. The new
      // ones are set flush right: two letters start in column 35 + 1 - 2 = 34, three in column 33.
      v.write(kFirstLineRow + i, kLettersStart, std::string(kTextCol - kLettersStart, ' '), attr());
      v.write(kFirstLineRow + i, kLettersEnd + 1 - int(letters.size()), letters, attr());
    }
    // The count must be set before drawWindow, as commands change tool_.lines without telling the
    // window.
    w_.itemCount = uint16_t(count());
    core::drawWindow(shell_, w_, core::RedrawContents);
    std::string buffer = shownText(buffer_);
    buffer = buffer.substr(0, std::min(buffer.size(), kBufferShown));
    buffer.resize(kBufferShown, ' ');
    v.write(kBufferRow, kBufferTextCol, buffer, attr());
  }

  // Keeps the bar on an existing line (or the first row of an empty tool).
  void select(size_t index) {
    // For an empty tool the upper bound is raised to 1, because clamp needs a range that is not
    // reversed. After the last of five lines is deleted, index 5 becomes 4.
    index = std::clamp<size_t>(index, 1, std::max<size_t>(count(), 1));
    w_.currentIndex = uint16_t(index);
    // The list does not scroll: line n always sits n - 1 rows below the window's top.
    w_.cursorRow = uint8_t(w_.top + int(index) - 1);
  }

  // A message shown on the menu lines while a mode lasts.
  void showMode(std::string_view text) {
    screen::Screen& v = shell_.video();
    const uint8_t a = shell_.colour(settings::ColourItem::CommandLines);
    v.fill({0, 0, 1, screen::kColumns - 1}, uint8_t(' '), a);
    v.write(0, 0, text.substr(0, std::min<size_t>(text.size(), screen::kColumns)), a);
  }

  void addLine(const ToolLine& line) {
    // The limit is tested here because both adding an empty line and pasting the buffer come
    // through this method.
    if (count() >= kToolLineSlots) {
      core::messageBox(shell_, core::MbContinue, kMaxLines);
      return;
    }
    tool_.lines.push_back(line);
    select(count());
  }

  void deleteLine() {
    // Needs an existing line. The index is unchanged afterwards, so the bar moves to the line that
    // followed, or to the new last line if the end was deleted.
    tool_.lines.erase(tool_.lines.begin() + (w_.currentIndex - 1));
    select(w_.currentIndex);
  }

  void moveMode() {
    showMode(kMoveModeText);
    for (;;) {
      core::highlightBar(shell_, w_, true);
      const input::KeyEvent k = input::readKey();
      const size_t i = w_.currentIndex;
      if (k.code == input::key::Up && i > 1) {
        std::swap(tool_.lines[i - 1], tool_.lines[i - 2]);
        select(i - 1);
      } else if (k.code == input::key::Down && i < count()) {
        std::swap(tool_.lines[i - 1], tool_.lines[i]);
        select(i + 1);
      } else if (k.code != input::key::Up && k.code != input::key::Down) {
        break;
      }
      redraw();
    }
    core::drawMenuLines(shell_);
  }

  void inlineEdit() {
    if (selected().type == 'P') {
      // The old password is never shown: a new one replaces it, typed into a masked field.
      std::string answer;
      if (core::messageBoxPassword(shell_, core::MbEsc, kNewPasswordPrompt, answer, kInlineLength) == input::key::Enter) {
        // Only Enter gets here, so leaving the box with Esc keeps the old password. A blank answer
        // empties the text.
        selected().text = text::trimRight(answer);
        edited_ = true;
      }
      return;
    }
    showMode(kEditMode);
    // A copy is edited, so Esc leaves the line as it was. The copy holds at most the first 130
    // characters, and Enter stores just these.
    std::string text = selected().text.substr(0, std::min(selected().text.size(), kInlineLength));
    kit::LineEditOptions o;
    // The input field lies exactly over the selected line's row in the window.
    o.row = w_.cursorRow;
    o.col = kTextCol;
    o.visibleWidth = w_.width;
    o.maxLength = int(kInlineLength);
    o.attr = shell_.colour(settings::ColourItem::CurrentEntries);
    if (kit::editLine(text, o) == input::key::Enter) {
      selected().text = text::trimRight(text);
      edited_ = true;
    }
    core::drawMenuLines(shell_);
  }

  void chooseType() {
    for (;;) {
      const uint16_t k = core::messageBox(shell_, core::MbQuestion, typePrompt());
      if (k == input::key::Esc) return;
      // Codes above 0xFF are keys without a character. The conversion to char would keep only
      // their low byte, which could pass for a letter, so they are turned away first and the
      // question is asked again.
      const LineType* chosen = k > 0xFF ? nullptr : lineTypeOfKey(char(input::upperKey(k)));
      if (!chosen) continue;
      const char type = chosen->letter;
      // A password does not become a visible command text.
      if (selected().type == 'P' && type != 'P') selected().text.clear();
      selected().type = type;
      return;
    }
  }

  void chooseCondition() {
    std::vector<std::string> items;
    for (const ConditionChoice& c : kConditions) items.emplace_back(c.text);
    kit::PopupListOptions o;
    o.title = "Execute Line When...";
    o.border = core::popupBorder(shell_.settings.popupBorderStyle());
    std::optional<int> chosen = kit::popupList(kPickTop, kPickLeft, items, o);
    // There are seven entries, so index 6, Cancel, gives 7 >= 7 and returns like a closed popup.
    if (!chosen || size_t(*chosen) + 1 >= std::size(kConditions)) return;
    ToolLine& l = selected();
    // The old choice is cleared before the new one is set, so a line has one choice at a time.
    // "Always" adds no bits and just clears; the pause bit is kept.
    l.condition = uint8_t((l.condition & ~kConditionBits) | kConditionBase | kConditions[*chosen].bits);
  }

  void formatInfo() {
    // The help slot gets its section and part through these two inputs, so they have to be set
    // before runSlot.
    tools_.userInput = std::string(kFormatSection);
    tools_.secondInput = std::string(kFormatPart);
    RunOptions options;
    options.keepInputs = true;
    options.forceInMemory = true;
    runSlot(shell_, tools_, kSlotHelp, options);
  }

  void lookUp() {
    // The window number is put back because the editor's navigation goes on after the list closes;
    // a changed menu is put right in loop().
    const uint8_t window = shell_.settings.currentWindow();
    toolListScreen(shell_, tools_.dataFiles, ToolListMode::LookUp);
    shell_.settings.setCurrentWindow(window);
  }

  // Works on a copy, so saving under another name leaves the name of the tool being edited
  // unchanged.
  ToolHeader headerNamed(std::string_view name) const {
    ToolHeader h = tool_.header;
    h.name = text::trimRight(name);
    return h;
  }

  // True when saved; false when cancelled or refused.
  bool saveAs() {
    std::string name = tool_.header.name;
    if (core::messageBoxInput(shell_, core::MbInput | core::MbEsc, kSaveAsPrompt, name, kToolNameLength) ==
        input::key::Esc)
      return false;
    if (auto problem = newToolNameProblem(name)) {
      core::messageBox(shell_, core::MbContinue, *problem);
      return false;
    }
    // Whether the name is already in the file decides between replacing and appending. Only an
    // append sets savedNew_, which run() returns to its caller.
    if (findTool(shell_, tools_.dataFiles, name)) {
      if (core::messageBox(shell_, core::MbConfirm, kOverwrite) == input::key::Esc) return false;
      saveTool(shell_, tools_.dataFiles, headerNamed(name), tool_.lines);
    } else {
      appendTool(shell_, tools_.dataFiles, headerNamed(name), tool_.lines);
      savedNew_ = true;
    }
    tool_.mode = 'E';
    return true;
  }

  // Save-as into another file of the home directory; KZ_TOOLS.DAT is open again after it.
  void saveToOtherFile() {
    std::string file;
    if (core::messageBoxInput(shell_, core::MbInput | core::MbEsc, kOtherFilePrompt, file, kOtherFileNameLength) ==
        input::key::Esc)
      return;
    // saveAs works on whatever handle is in dataFiles.tools, so the other file is put in its place
    // for the call. Every path below this line must reach the reopening at the end, or the shell
    // would be left without its tools file.
    core::closeFile(tools_.dataFiles.tools);
    // An existing file only: a mistyped name must not create one.
    dos::Handle other = -1;
    if (file.empty() ||
        dos::open(core::systemPath(shell_, file), dos::Access::ReadWrite, other) != dos::Error::None) {
      core::messageBox(shell_, core::MbContinue, kNoToolFile);
    } else {
      tools_.dataFiles.tools = other;
      // Deletions there are not KZ_TOOLS.DAT's: they neither count nor compact it.
      const uint8_t deleted = shell_.settings.deletedTools();
      shell_.settings.setDeletedTools(0);
      // Saving elsewhere must not change how the tool stands in KZ_TOOLS.DAT. Without restoring
      // both values, a new tool would have mode 'E' afterwards, and S would save it without asking
      // for a name. The result of saveAs is ignored, because a cancelled save needs the same
      // steps.
      const bool wasNew = savedNew_;
      const char mode = tool_.mode;
      saveAs();
      savedNew_ = wasNew;
      tool_.mode = mode;
      shell_.settings.setDeletedTools(deleted);
      core::closeFile(tools_.dataFiles.tools);
    }
    tools_.dataFiles.tools = core::openSystemFile(shell_, kToolsFileName, dos::Access::ReadWrite);
  }

  // A command; true when the editor is to close.
  bool command(const input::KeyEvent& k);

  void loop() {
    for (;;) {
      const input::KeyEvent k = core::navigationLoop(shell_);
      // A closing command returns before the redraw, since run() then puts the earlier screen
      // back.
      if (command(k)) return;
      // A command may have left another menu selected, and the next key must be read under the
      // editor's own.
      if (shell_.settings.currentMenu() != core::kToolEditorMenu) core::selectMenu(shell_, core::kToolEditorMenu);
      redraw();
    }
  }

  void importCurrentFile() {
    std::string dir = tools_.files.currentDirectory();
    // A root such as "C:\" already ends in a backslash, while "C:\BATCH" needs one before the file
    // name.
    if (!dir.empty() && dir.back() != '\\') dir += '\\';
    const std::string name = tools_.files.currentFileName();
    const ImportResult r = importBatchFile(dir + name, tool_.lines);
    // The two tests overlap on purpose: Ok shows only the closing message, CannotOpen only its
    // own, and any other result shows both, its problem first.
    if (r != ImportResult::Ok) core::messageBox(shell_, core::MbContinue, importMessage(r));
    if (r != ImportResult::CannotOpen) core::messageBox(shell_, core::MbContinue, kImportDone);
    select(1);
    redraw();
  }

  core::Shell& shell_;
  ToolsState& tools_;
  // Only a reference, so the caller's hooks must last as long as the editor; open() builds and
  // runs it within a single call.
  const ToolEditorHooks& hooks_;
  core::WindowRecord& w_;
  EditedTool tool_;
  // Until C has copied a line, P adds this empty one.
  ToolLine buffer_{kConditionBase, '#', {}};
  // Set only when a text or password edit is accepted; adding, deleting, moving and option changes
  // do not set it.
  bool edited_ = false;
  bool savedNew_ = false;
  // The table's functions return nothing, so they report through this member that the editor is to
  // close.
  bool closing_ = false;
};

using Command = core::MenuCommand<ToolEditor>;
// These functions may use private members because the table is itself a member of the class. A row
// that works on the selected line must test count() first, since an empty tool has no line to
// select.
const Command ToolEditor::kCommands[] = {
    {'A', [](ToolEditor& e, uint16_t) { e.addLine({}); }},
    {'D', [](ToolEditor& e, uint16_t) { if (e.count() > 0) e.deleteLine(); }},
    {'C', [](ToolEditor& e, uint16_t) { if (e.count() > 0) e.buffer_ = e.selected(); }},
    {'P', [](ToolEditor& e, uint16_t) { e.addLine(e.buffer_); }},
    {'M', [](ToolEditor& e, uint16_t) { if (e.count() > 0) e.moveMode(); }},
    {core::kToolEditorEditKey, [](ToolEditor& e, uint16_t) { if (e.count() > 0) e.inlineEdit(); }},
    {'T', [](ToolEditor& e, uint16_t) { if (e.count() > 0) e.chooseType(); }},
    {'Z', [](ToolEditor& e, uint16_t) { if (e.count() > 0) e.selected().condition ^= kPauseAfter; }},
    {'W', [](ToolEditor& e, uint16_t) { if (e.count() > 0) e.chooseCondition(); }},
    {'1', [](ToolEditor& e, uint16_t) { e.tool_.header.flags &= uint8_t(~kRunForAllTagged); }},
    {'G', [](ToolEditor& e, uint16_t) { e.tool_.header.flags |= kRunForAllTagged; }},
    {'Y', [](ToolEditor& e, uint16_t) { e.tool_.header.flags ^= kSafeTool; }},
    {'I', [](ToolEditor& e, uint16_t) { e.tool_.header.flags |= kMemoryModeBits; }},
    {'O', [](ToolEditor& e, uint16_t) { e.tool_.header.flags &= uint8_t(~kMemoryModeBits); }},
    {'R', [](ToolEditor& e, uint16_t) {
       // The old mode is cleared before 0x01 is set, because a remaining 0x02 would still count as
       // "Keep in memory."
       e.tool_.header.flags = uint8_t((e.tool_.header.flags & ~kMemoryModeBits) | 0x01);
     }},
    {'L', [](ToolEditor& e, uint16_t) { e.lookUp(); e.drawAll(); }},
    {'F', [](ToolEditor& e, uint16_t) { e.formatInfo(); e.drawAll(); }},
    {'?', [](ToolEditor& e, uint16_t) {
       // The hook is optional. The screen is drawn again in either case, as help may have covered
       // it.
       if (e.hooks_.contextHelp) e.hooks_.contextHelp();
       e.drawAll();
     }},
    {'S', [](ToolEditor& e, uint16_t) {
       // A tool in mode 'N' is saved only after a name is asked for. If that is cancelled or
       // refused, closing_ becomes false and the editor stays open with the lines intact.
       if (e.tool_.mode == 'N') {
         e.closing_ = e.saveAs();
         return;
       }
       saveTool(e.shell_, e.tools_.dataFiles, e.tool_.header, e.tool_.lines);
       e.closing_ = true;
     }},
    {'V', [](ToolEditor& e, uint16_t) { e.closing_ = e.saveAs(); }},
    {'2', [](ToolEditor& e, uint16_t) { e.saveToOtherFile(); }},
    {'Q', [](ToolEditor& e, uint16_t) { e.closing_ = true; }},
};

bool ToolEditor::command(const input::KeyEvent& k) {
  // Esc closes the editor only while no text edit has been accepted. After one it does nothing,
  // and the user has to leave with Q or a save.
  if (k.code == input::key::Esc) return !edited_;
  if (k.code > 0xFF) return false;
  const Command* row = core::findMenuCommand<ToolEditor>(kCommands, char(input::upperKey(k.code)));
  if (!row) return false;
  // Reset before each command, since most rows never touch it.
  closing_ = false;
  row->run(*this, k.code);
  return closing_;
}

bool open(core::Shell& shell, ToolsState& tools, std::string_view name, bool import, const ToolEditorHooks& hooks) {
  ToolEditor editor(shell, tools, hooks);
  return editor.run(name, import);
}

}  // namespace

// Read from the command table itself, in its order, so a new row appears here without further
// work.
std::string toolEditorCommandKeys() {
  std::string keys;
  for (const Command& c : ToolEditor::kCommands) keys += c.key;
  return keys;
}

// The letters follow the order of kLetters, with the type's key last: pause and final file only on
// a type with key 'C' give "pfC". A type that is not in the table shows its own letter.
std::string lineLetters(uint8_t condition, char type) {
  std::string s;
  for (const ConditionLetter& l : kLetters)
    if (condition & l.bit) s += l.letter;
  const LineType* t = lineType(type);
  s += t ? t->keys[0] : type;
  return s;
}

bool editTool(core::Shell& shell, ToolsState& tools, std::string_view name, const ToolEditorHooks& hooks) {
  // A blank name is stopped here because run() takes an empty one as the request for a new tool.
  if (text::trimRight(name).empty()) return false;
  return open(shell, tools, name, false, hooks);
}

bool newTool(core::Shell& shell, ToolsState& tools, bool import, const ToolEditorHooks& hooks) {
  return open(shell, tools, {}, import, hooks);
}

void importToolCommand(core::Shell& shell, ToolsState& tools, const ToolEditorHooks& hooks) {
  // The import takes the one current file, so it is refused while files are tagged.
  if (shell.fileManager().taggedCount() > 0) {
    core::messageBox(shell, core::MbContinue, kNoTagging);
    return;
  }
  if (!tools.files.checkCurrentFile()) return;
  const std::string name = tools.files.currentFileName();
  const size_t dot = name.rfind('.');
  // The extension starts after the last dot: "setup.bat" gives "bat", upper-cased below, and a
  // name without a dot gives an empty text, which is refused like any other extension.
  std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  ext = text::upper(ext);
  if (ext != "BAT") {
    core::messageBox(shell, core::MbContinue, kNotBatch);
    return;
  }
  if (core::messageBox(shell, core::MbConfirm, kConfirmImport) == input::key::Esc) return;
  // No file name is passed on: the editor asks for the current file again, so nothing may change
  // the selection between the checks above and this call.
  newTool(shell, tools, true, hooks);
}

}  // namespace tools
