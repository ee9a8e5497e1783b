// KZ_JOBS!.DAT reading and writing, the choice of the next job and the firing of a due one.
#include "shell/sched/jobs_file.h"

#include <algorithm>

#include "platform/input/keyboard.h"
#include "shell/core/record_file.h"
#include "shell/core/settings_file.h"
#include "shell/sched/interrupt_hooks.h"
#include "shell/sched/reminder_box.h"

namespace sched {
namespace {

constexpr size_t kHeaderBlock = kJobHeaderSize + 2;
constexpr uint8_t kCounterMax = 0xFF;

// A header is 13 bytes at a line start: mark, 0xFE, nine key bytes, CR LF.
bool headerAt(std::string_view b, size_t at) {
  return at + kHeaderBlock <= b.size() && (b[at] == char(kLiveJob) || b[at] == char(kDeletedJob)) &&
         uint8_t(b[at + 1]) == core::kRecordMark && b[at + kJobHeaderSize] == '\r' && b[at + kJobHeaderSize + 1] == '\n';
}

// The end of the line that starts at `at`: after its CR (and LF), or the end of the bytes.
size_t lineEnd(std::string_view b, size_t at) {
  size_t cr = b.find('\r', at);
  if (cr == std::string_view::npos) return b.size();
  return cr + 1 < b.size() && b[cr + 1] == '\n' ? cr + 2 : cr + 1;
}

}  // namespace

JobsFile parseJobs(std::string_view b) {
  JobsFile file;
  // A file that has lost its leading line starts with a job.
  size_t at = 0;
  if (!headerAt(b, 0)) {
    at = b.find('\n');
    at = at == std::string_view::npos ? b.size() : at + 1;
  }
  file.leading = std::string(b.substr(0, at));
  while (at < b.size()) {
    JobRecord rec;
    if (headerAt(b, at)) {
      std::copy_n(b.data() + at, kJobHeaderSize, reinterpret_cast<char*>(rec.header.data()));
      at += kHeaderBlock;
      // A header directly after a header: the first one has lost its text line.
      if (!headerAt(b, at)) {
        const size_t end = lineEnd(b, at);
        rec.textLine = std::string(b.substr(at, end - at));
        at = end;
      }
    } else {
      // Damaged bytes, up to the next line that starts a header.
      size_t next = at;
      do {
        next = b.find('\n', next);
        next = next == std::string_view::npos ? b.size() : next + 1;
      } while (next < b.size() && !headerAt(b, next));
      rec.damaged = true;
      rec.textLine = std::string(b.substr(at, next - at));
      at = next;
    }
    file.records.push_back(std::move(rec));
  }
  return file;
}

std::string formatJobs(const JobsFile& file) {
  std::string out = file.leading;
  for (const JobRecord& rec : file.records) {
    if (!rec.damaged) out.append(reinterpret_cast<const char*>(rec.header.data()), kJobHeaderSize).append("\r\n");
    out += rec.textLine;
  }
  return out;
}

size_t findJob(const JobsFile& file, std::string_view key) {
  for (size_t i = 0; i < file.records.size(); ++i)
    if (file.records[i].usable() && file.records[i].key() == key) return i;
  return file.records.size();
}

JobsFile readJobsFile(core::Shell& shell) {
  return parseJobs(core::readSystemFile(shell, kJobsFileName));
}

void writeJobsFile(core::Shell& shell, const JobsFile& file) {
  core::replaceSystemFile(shell, kJobsFileName, {formatJobs(file)});
}

void countDeletedJob(core::Shell& shell) {
  shell.settings.setDeletedJobs(uint8_t(std::min<int>(shell.settings.deletedJobs() + 1, kCounterMax)));
}

void findNextJob(core::Shell& shell, const JobsFile& file) {
  shell.settings.setNextJobKnown(false);
  const JobRecord* next = nullptr;
  for (const JobRecord& rec : file.records)
    if (rec.usable() && rec.runMode() != 'O' && (!next || compareKeys(rec.key(), next->key()) < 0)) next = &rec;
  if (!next) return;
  std::copy_n(next->header.begin(), kJobHeaderSize, shell.settings.nextJob().begin());
  shell.settings.setNextJobKnown(true);
}

void findNextJob(core::Shell& shell) { findNextJob(shell, readJobsFile(shell)); }

void fireDueJob(core::Shell& shell, tools::ToolsState& tools) {
  input::discardKeys();
  const std::string key(reinterpret_cast<const char*>(shell.settings.nextJob().data()) + kJobKeyOffset, kJobKeySize);
  JobsFile file = readJobsFile(shell);
  size_t at = shell.settings.nextJobKnown() ? findJob(file, key) : file.records.size();
  if (at < file.records.size()) {
    const JobRecord job = file.records[at];
    const JobStamp now = stampOf(dos::now());
    const bool late = job.runMode() == 'I' && earlierThan(job, now);
    char runMode = job.runMode();
    if (!late && job.kind() == 'R') {
      if (showReminder(shell, job.text(), job.repeatAmount() != 0)) runMode = 'O';
    } else if (!late) {
      shell.run.pendingAction = core::ActRestart;
      tools::RunOptions options;
      options.emptyI = true;
      tools::runByName(shell, tools, job.text().substr(0, kJobToolNameLength), options);
      // The tool may have changed the file while it ran with the shell in memory.
      file = readJobsFile(shell);
      at = findJob(file, key);
    }
    if (at < file.records.size()) {
      JobRecord& rec = file.records[at];
      rec.setRunMode(runMode);
      if (rec.repeatAmount() == 0) {
        rec.header[0] = kDeletedJob;
        countDeletedJob(shell);
      } else {
        // A repeat the year field cannot hold turns the job off at its last time.
        bool moved = addRepeat(rec);
        while (moved && late && earlierThan(rec, now)) moved = addRepeat(rec);
        if (!moved) rec.setRunMode('O');
      }
      writeJobsFile(shell, file);
    }
  }
  findNextJob(shell, file);
  shell.run.jobDue = false;
  presetClockTick(shell);
  // The restart keeps only what the settings file holds: the next job chosen just now.
  if (shell.run.pendingAction == core::ActRestart) core::saveSettings(shell);
}

}  // namespace sched
