// Fuzz target: any bytes as KZ_JOBS!.DAT, read, written back, the jobs moved on by their repeats.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/sched/jobs_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  sched::JobsFile file = sched::parseJobs(bytes);
  // Nothing read is lost, damaged records included.
  if (sched::formatJobs(file) != bytes) __builtin_trap();
  for (sched::JobRecord& job : file.records) {
    if (!job.usable()) continue;
    if (job.text().size() > sched::kJobTextLength) __builtin_trap();
    // The editor's text of a job of its years (1952-2050) reads back as the same header;
    // its two digits hold repeats up to 99.
    sched::JobRecord copy = job;
    const std::string flags{job.runMode(), job.kind()};
    if (job.year() >= 52 && job.year() <= sched::kYearLimit && job.repeatAmount() <= 99 &&
        sched::applyJobEntry(copy, sched::dateTimeText(job), flags, {52, 1, 1, 1, 1}) &&
        (job.repeatAmount() != 0 || job.repeatUnit() == sched::RepeatYear) && copy.header != job.header)
      __builtin_trap();
    for (int i = 0; i < 3 && sched::addRepeat(job); ++i)
      if (!job.valid()) __builtin_trap();
  }
  return 0;
}
