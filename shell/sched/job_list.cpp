// The job list pop-up: the jobs sorted by their next run, edited through three prompts.
#include "shell/sched/job_list.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/input/keys.h"
#include "platform/text/letter_case.h"
#include "shell/core/layout.h"
#include "shell/core/main_screen.h"
#include "shell/core/message_box.h"
#include "shell/core/navigation.h"
#include "shell/core/popup_list.h"
#include "shell/core/record_file.h"
#include "shell/sched/calendar.h"
#include "shell/sched/interrupt_hooks.h"
#include "shell/sched/jobs_file.h"
#include "shell/tools/tool_list.h"
#include "shell/tools/tool_slots.h"

namespace sched {
namespace {

namespace key = input::key;
using settings::ColourItem;

// Shows the jobs in a pop-up and lets the user add, edit, delete and look things up until Esc or
// X. The file is held whole in file_, while entries_ is a sorted copy of its usable records, each
// with its index in file_. Every change alters file_, writes it out and calls load, which rebuilds
// both, so indexes and screen never outlive a change. Deletions only mark records; run compacts
// the file after the key loop and then chooses the next job.
constexpr std::string_view kFull = "You have reached the maximum of 512 jobs. No more can be added.";
constexpr std::string_view kConfirmDelete = "Job will be deleted.";
constexpr std::string_view kDatePrompt =
    "Edit date/time for NEXT job run (use two digits for numbers & 24hr time format!!):";
constexpr std::string_view kTextPrompt = "Edit reminder or tool name associated with job:";
constexpr std::string_view kFlagsPrompt = "Edit job flags (First letter = M/I/O;  Second letter = R/T)):";
constexpr std::string_view kBadEntry =
    "Operation not performed. Date-time or job flags had incorrect value or format.";
constexpr std::string_view kHelpSection = "14.2";
constexpr std::string_view kHelpSecondInput = "A";
// Fits the longest form, with a repeat: "96,12,25R01,08,30" is 17 characters.
constexpr size_t kDateTimeLength = 17;
constexpr size_t kFlagsLength = 2;
// Fills the job area exactly: 17 for the date, 3 for " * " and 27 of text make the 47 columns from
// 28 to 74.
constexpr size_t kShownText = 27;

// Positions for 25 rows; Layout::popupRow moves the rows in the taller modes.
constexpr core::ScreenText kTexts[] = {
    {5, 8, "Commands:"},
    {7, 5, "a - add"},
    {8, 5, "e - edit"},
    {9, 5, "d - delete"},
    {10, 5, "f - formatting"},
    {11, 9, "information"},
    {12, 5, "t - tool List"},
    {13, 5, "k - calendar"},
    {14, 5, "x - exit"},
    {4, 30, "Date-Time of"},
    {5, 32, "NEXT Execution"},
    {4, 50, "Reminder or"},
    {5, 52, "Tool Name"},
    {4, 24, "Job"},
    {5, 23, "Flags"},
    {16, 5, "Job Flags:"},
    {17, 5, "\xDA R = Reminder"},
    {18, 5, "\xC0 T = Run of Tool"},
    {19, 5, "\xDA M = Mandatory"},
    {20, 5, "\xB3 I = Run if Idle"},
    {21, 5, "\xC0 O = Off"},
    {6, 24, "\xC4\xC4\xC4 \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 "
            "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"},
    {20, 28, "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec"},
    {21, 29, "01  02  03  04  05  06  07  08  09  10  11  12"},
};
constexpr screen::Rect kBox{3, 1, 22, 78};
constexpr screen::Rect kRules[] = {{6, 5, 6, 21}, {15, 5, 15, 21}};
constexpr screen::Rect kFlagArea{7, 24, 19, 26};
constexpr screen::Rect kJobArea{7, 28, 19, 74};
constexpr int kRunModeCol = 24;
constexpr int kKindCol = 26;
constexpr uint8_t kRuleChar = 0xC4;

// What the list shows of a job, and where on file it is.
struct JobEntry {
  // Index into file_.records, valid until the next load. Appending a record does not disturb it.
  size_t record;
  JobRecord job;
};

// Lives for one showing of the list and keeps references to the caller's shell and tools, which
// must outlast it.
class JobListScreen {
 public:
  JobListScreen(core::Shell& shell, tools::ToolsState& tools)
      : shell_(shell), tools_(tools), popup_(shell, core::kJobListWindow) {}

  void run() {
    // Holds back due jobs while the list is open; findNextJob below settles the next job again.
    shell_.settings.setNextJobKnown(false);
    // Must come before drawFrame, which overwrites these cells.
    popup_.saveArea(moved(kBox));
    drawFrame();
    popup_.takeOver([this] { drawEntries(); });
    load();
    keyLoop();
    // The counter is kept in the settings, so deletions made before this screen opened also lead
    // to a compaction.
    if (shell_.settings.deletedJobs() != 0) {
      // The file holds every change made here; the record layer keeps it as .BAK.
      core::compressFile(shell_, char(kLiveJob));
      // Takes the deleted records out of memory too, while damaged ones stay. It makes the indexes
      // in entries_ stale, which is harmless only because the key loop has ended.
      std::erase_if(file_.records, [](const JobRecord& r) { return !r.damaged && !r.live(); });
      shell_.settings.setDeletedJobs(0);
    }
    findNextJob(shell_, file_);
    presetClockTick(shell_);
  }

 private:
  screen::Screen& v() { return shell_.video(); }
  int row(int row25) const { return shell_.layout.popupRow(row25); }
  screen::Rect moved(screen::Rect r) const { return {row(r.top), r.left, row(r.bottom), r.right}; }
  uint8_t popupAttr() const { return shell_.colour(ColourItem::Popups); }
  uint8_t entryAttr() const { return shell_.colour(ColourItem::Entries); }
  // currentIndex starts at 1. The list must not be empty; keyLoop checks that before it calls
  // change or remove.
  const JobEntry& current() const { return entries_[w_.currentIndex - 1u]; }

  void drawFrame() {
    const uint8_t attr = popupAttr();
    v().fill(moved(kBox), uint8_t(' '), attr);
    v().frame(moved(kBox), core::popupBorder(shell_.settings.popupBorderStyle()), attr);
    for (const screen::Rect& r : kRules) v().fill(moved(r), kRuleChar, attr);
    v().fill(moved(kJobArea), uint8_t(' '), entryAttr());
    v().fill(moved(kFlagArea), uint8_t(' '), entryAttr());
    for (const core::ScreenText& t : kTexts) v().write(row(t.row), t.col, t.text, attr);
  }

  // The window's own renderer: the flag column beside the jobs, on every scroll.
  void drawEntries() {
    v().fill(moved(kFlagArea), uint8_t(' '), entryAttr());
    v().fill(moved(kJobArea), uint8_t(' '), entryAttr());
    // Index of the entry on the top row: with currentIndex 7 and the cursor three rows below the
    // top, 7 - 1 - 3 = 3, so the fourth entry comes first.
    const int first = int(w_.currentIndex) - 1 - (int(w_.cursorRow) - w_.top);
    if (first < 0) return;
    for (int r = 0; r < w_.listRows() && first + r < int(entries_.size()); ++r) {
      const JobRecord& job = entries_[size_t(first + r)].job;
      v().write(w_.top + r, kRunModeCol, std::string(1, job.runMode()), entryAttr());
      v().write(w_.top + r, kKindCol, std::string(1, job.kind()), entryAttr());
      std::string line = dateTimeText(job);
      // A date without a repeat has 14 characters; padding it to 17 keeps the " * " in one column.
      line.resize(kDateTimeLength, ' ');
      line += " * " + job.text().substr(0, kShownText);
      v().write(w_.top + r, w_.left, line, entryAttr());
    }
  }

  // The jobs from the file, exchange-sorted by date and time; the cursor on the first.
  void load() {
    file_ = readJobsFile(shell_);
    entries_.clear();
    for (size_t i = 0; i < file_.records.size(); ++i)
      if (file_.records[i].usable()) entries_.push_back({i, file_.records[i]});
    // Entries with equal stamps may change order: a and b at the same time followed by an earlier
    // c come out as c, b, a. The record index therefore has to travel with each entry.
    for (size_t i = 0; i < entries_.size(); ++i)
      for (size_t j = i + 1; j < entries_.size(); ++j)
        if (entries_[i].job.stamp() > entries_[j].job.stamp()) std::swap(entries_[i], entries_[j]);
    // Also set for an empty list, where index 1 names no entry.
    w_.currentIndex = 1;
    w_.cursorRow = uint8_t(w_.top);
  }

  // The three prompts; false when one was left with Esc or the entry was refused.
  bool edit(JobRecord& job) {
    // The prompts work on copies of the fields, and the callers pass a copy of the job, so leaving
    // early or being refused changes nothing on file.
    std::string when = dateTimeText(job);
    std::string text = job.text();
    std::string flags{job.runMode(), job.kind()};
    if (core::messageBoxInput(shell_, core::MbInput | core::MbEsc, kDatePrompt, when, kDateTimeLength) == key::Esc)
      return false;
    if (core::messageBoxInput(shell_, core::MbInput | core::MbEsc, kTextPrompt, text, kJobTextLength) == key::Esc)
      return false;
    if (core::messageBoxInput(shell_, core::MbInput | core::MbEsc, kFlagsPrompt, flags, kFlagsLength) == key::Esc)
      return false;
    // The current time goes in so that an entry in the past can be refused. The text is set only
    // after date and flags have passed.
    if (!applyJobEntry(job, when, flags, stampOf(dos::now()))) {
      core::messageBox(shell_, core::MbContinue, kBadEntry);
      return false;
    }
    job.setText(text);
    return true;
  }

  // The entry's own record, even when another job has the same key.
  void deleteRecord(size_t record) {
    // Only marks the record and raises the counter that run looks at; the caller must still write
    // the file.
    file_.records[record].header[0] = kDeletedJob;
    countDeletedJob(shell_);
  }

  void add() {
    // Counts the listed jobs, so deleted and damaged records take up no room in the limit.
    if (entries_.size() >= kJobLimit) {
      core::messageBox(shell_, core::MbContinue, kFull);
      return;
    }
    JobRecord job = newJob(dos::now());
    if (!edit(job)) return;
    file_.records.push_back(job);
    writeJobsFile(shell_, file_);
    load();
  }

  void change() {
    JobRecord job = current().job;
    if (!edit(job)) return;
    // The new version is appended and the old one marked before the single write, so the file
    // never holds just half of the edit. The old index stays right because the new record goes at
    // the end.
    file_.records.push_back(job);
    deleteRecord(current().record);
    writeJobsFile(shell_, file_);
    load();
  }

  void remove() {
    if (core::messageBox(shell_, core::MbConfirm, kConfirmDelete) == key::Esc) return;
    deleteRecord(current().record);
    writeJobsFile(shell_, file_);
    load();
  }

  void formatHelp() {
    // A help tool with the command "rem help %U %W" then runs as "rem help 14.2 A".
    tools_.userInput = std::string(kHelpSection);
    tools_.secondInput = std::string(kHelpSecondInput);
    tools::RunOptions options;
    options.keepInputs = true;
    options.forceInMemory = true;
    tools::runSlot(shell_, tools_, tools::kSlotHelp, options);
  }

  void keyLoop() {
    for (;;) {
      // Set on every pass, because the command before may have changed the number of entries.
      w_.itemCount = uint16_t(entries_.size());
      core::drawWindow(shell_, w_, core::RedrawContents);
      const input::KeyEvent k = core::navigationLoop(shell_);
      if (k.code == key::Esc) return;
      // Must come before the cast to char, which would cut a code such as 0x0161 down to 'a' and
      // start an add.
      if (k.code > 0xFF) continue;
      const char c = text::upper(char(k.code));
      // Edit and delete need a current entry, so on an empty list both keys do nothing.
      const bool any = !entries_.empty();
      if (c == 'X') return;
      if (c == 'A') add();
      else if (c == 'E' && any) change();
      else if (c == 'D' && any) remove();
      else if (c == 'T') tools::toolListScreen(shell_, tools_.dataFiles, tools::ToolListMode::LookUp);
      else if (c == 'K') showCalendar(shell_);
      else if (c == 'F') formatHelp();
    }
  }

  core::Shell& shell_;
  tools::ToolsState& tools_;
  core::PopupList popup_;
  // Refers into popup_, so it has to be declared after it.
  core::WindowRecord& w_ = popup_.window();
  JobsFile file_;
  std::vector<JobEntry> entries_;
};

}  // namespace

void showJobList(core::Shell& shell, tools::ToolsState& tools) {
  JobListScreen screen(shell, tools);
  screen.run();
}

}  // namespace sched
