// The tool slot table: the current page's references, the system tools, run-by-name.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tools {

constexpr int kSlotCount = 53;
constexpr int kPageSlots = 43;
constexpr int kSlotRun = 44;
constexpr int kSlotEdit = 45;
constexpr int kSlotView = 46;
constexpr int kSlotPrint = 47;
constexpr int kSlotShell = 48;
constexpr int kSlotHelp = 49;
constexpr int kSlotUndelete = 50;
constexpr int kSlotViewBatch = 51;
constexpr int kSlotFindFile = 52;
constexpr int kSlotByName = 53;

// The tools of slots 44-52, fixed at build time.
constexpr std::array<std::string_view, 9> kSystemSlotTools = {
    "SYS_RUN", "SYS_EDIT", "SYS_VIEW", "SYS_PRINT", "SYS_SHELL",
    "SYS_HELP", "SYS_UNDELETE", "SYS_VIEWBAT", "SYS_FINDFILE"};

constexpr std::string_view kChangeTool = "SYS_CHANGE";
constexpr std::string_view kKeyStuffTool = "SYS_KEYSTUFF";

}  // namespace tools
