// KZ_JOBS!.DAT: its leading line and job records; the next job; firing a due job.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/core/shell.h"
#include "shell/sched/job_record.h"
#include "shell/tools/tools_state.h"

namespace sched {

constexpr std::string_view kJobsFileName = "KZ_JOBS!.DAT";
constexpr size_t kJobLimit = 512;

struct JobsFile {
  // Line 1 with its line end: not a job, kept as it is.
  std::string leading;
  // Live, deleted and damaged records in file order.
  std::vector<JobRecord> records;
};

JobsFile parseJobs(std::string_view bytes);
std::string formatJobs(const JobsFile& file);
// The index of the first usable job with this key, or records.size().
size_t findJob(const JobsFile& file, std::string_view key);

// Both end the shell through the fatal system-file path when the file cannot be used.
// Writing goes to KZ_JOBS!.NEW first, so a full disk leaves the old file as it was.
JobsFile readJobsFile(core::Shell& shell);
void writeJobsFile(core::Shell& shell, const JobsFile& file);

// A record marked deleted: one more for the next compaction to remove.
void countDeletedJob(core::Shell& shell);

// The live job with the smallest key that is not off becomes the settings' next job
// (on equal keys the earlier in the file); none: no next job is known.
void findNextJob(core::Shell& shell);
void findNextJob(core::Shell& shell, const JobsFile& file);

// Esc on the main screen while the next job is due: shows the reminder or runs the tool,
// moves the job on by its repeat (or deletes it) and chooses the next job.
void fireDueJob(core::Shell& shell, tools::ToolsState& tools);

}  // namespace sched
