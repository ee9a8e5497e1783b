// KZ_PAGES.DAT: the sorted page list, loading and writing the current page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/core/shell.h"
#include "shell/tools/data_files.h"
#include "shell/tools/page_record.h"

namespace tools {

constexpr std::string_view kPagesFileName = "KZ_PAGES.DAT";
constexpr uint8_t kPageCompactionLimit = 20;

struct PageState {
  std::vector<std::string> names;   // sorted, at most 100
  std::vector<ToolReference> refs;  // the current page's references
  std::string shownName;            // the page whose references are in refs
  bool modified = false;
};

// References a page may hold: 16 plus the extra rows.
size_t pageCapacity(const core::Shell& shell);

void loadPageList(core::Shell& shell, DataFiles& files, PageState& pages);
// The page under the Pages bar into refs (writing a modified page first).
void loadCurrentPage(core::Shell& shell, DataFiles& files, PageState& pages);
// Replaces the page's record: old one marked deleted, new one appended, compaction at 20.
void writeCurrentPage(core::Shell& shell, DataFiles& files, PageState& pages);
void writePageIfModified(core::Shell& shell, DataFiles& files, PageState& pages);

bool pageExists(core::Shell& shell, DataFiles& files, std::string_view name);
void appendPage(core::Shell& shell, DataFiles& files, std::string_view name, const std::vector<ToolReference>& refs);
bool markPageDeleted(core::Shell& shell, DataFiles& files, std::string_view name);

}  // namespace tools
