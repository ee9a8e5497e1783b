// Who runs each of the file manager's menu commands: one row per command.
#include "shell/files/file_commands.h"

#include "shell/files/bookmarks.h"
#include "shell/files/directory_operations.h"
#include "shell/files/drives.h"
#include "shell/files/file_manager.h"
#include "shell/files/tree_copy.h"

namespace files {

namespace {

using core::FileCommand;
using Mode = FileOperations::Mode;

// A handler is not told which command it runs for, so the command is a template argument: each
// instance is a plain function with the answer built in, and it fits the table's function pointer.
template <FileCommand How>
void endChoice(core::Shell&, FileManager& files, uint16_t, uint8_t) {
  files.operations().endDestinationChoice(How);
}

// The order of the two flags matters, as both are bool and a swap would still compile:
// treeCopy<false, true> copies the visible tree with its files.
template <bool FullTree, bool WithFiles>
void treeCopy(core::Shell& shell, FileManager& files, uint16_t, uint8_t) {
  startTreeCopy(shell, files, TreeCopyMode{FullTree, WithFiles});
}

// One body serves the three removal commands, which differ just in the value handed on.
template <Removal What>
void removal(core::Shell& shell, FileManager& files, uint16_t, uint8_t) {
  removeDirectoryContents(shell, files, What);
}

// The lambdas capture nothing, which lets them convert to the row's function pointer; a capture
// would not compile. The Attribute row is the one that uses key and shift. Rows are searched from
// the top, so a second row for the same command would never run.
constexpr FileCommandRow kFileCommands[] = {
    {FileCommand::Copy, [](core::Shell&, FileManager& f, uint16_t, uint8_t) { f.operations().copyOrMove(Mode::Copy); }},
    {FileCommand::Move, [](core::Shell&, FileManager& f, uint16_t, uint8_t) { f.operations().copyOrMove(Mode::Move); }},
    {FileCommand::Delete, [](core::Shell&, FileManager& f, uint16_t, uint8_t) { f.operations().remove(); }},
    {FileCommand::Rename, [](core::Shell&, FileManager& f, uint16_t, uint8_t) { f.operations().rename(); }},
    {FileCommand::Attribute,
     [](core::Shell&, FileManager& f, uint16_t key, uint8_t shift) { f.operations().changeAttribute(key, shift); }},
    {FileCommand::Bookmark, [](core::Shell& s, FileManager& f, uint16_t, uint8_t) { bookmarkCommand(s, f); }},
    {FileCommand::Jump, [](core::Shell& s, FileManager& f, uint16_t, uint8_t) { jumpCommand(s, f); }},
    {FileCommand::Swap, [](core::Shell& s, FileManager& f, uint16_t, uint8_t) { swapCommand(s, f); }},
    {FileCommand::NewDirectory, [](core::Shell& s, FileManager& f, uint16_t, uint8_t) { newDirectory(s, f); }},
    {FileCommand::EmptyDirectory, removal<Removal::Empty>},
    {FileCommand::RemoveFiles, removal<Removal::Files>},
    {FileCommand::KillDirectory, removal<Removal::Kill>},
    {FileCommand::RenameDirectory, [](core::Shell& s, FileManager& f, uint16_t, uint8_t) { renameDirectory(s, f); }},
    {FileCommand::CopyFullTree, treeCopy<true, false>},
    {FileCommand::CopyFullTreeFiles, treeCopy<true, true>},
    {FileCommand::CopyVisibleTree, treeCopy<false, false>},
    {FileCommand::CopyVisibleTreeFiles, treeCopy<false, true>},
    {FileCommand::ChooseDrive, [](core::Shell& s, FileManager& f, uint16_t, uint8_t) { drivesCommand(s, f); }},
    {FileCommand::DestinationSelected, endChoice<FileCommand::DestinationSelected>},
    {FileCommand::DestinationTarget, endChoice<FileCommand::DestinationTarget>},
    {FileCommand::DestinationBookmark, endChoice<FileCommand::DestinationBookmark>},
    {FileCommand::DestinationRoot, endChoice<FileCommand::DestinationRoot>},
    {FileCommand::EndDestinationChoice, endChoice<FileCommand::EndDestinationChoice>},
    {FileCommand::ForgetTags, [](core::Shell&, FileManager& f, uint16_t, uint8_t) { f.forgetTags(); }},
};

}  // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it.
std::span<const FileCommandRow> fileCommands() { return kFileCommands; }

// Handlers return nothing, so the return serves to end the search at the first match. Without a
// match the loop runs out and no handler is called.
void runFileCommand(core::Shell& shell, FileManager& files, core::FileCommand command, uint16_t key, uint8_t shift) {
  for (const FileCommandRow& row : kFileCommands)
    if (row.command == command) return row.run(shell, files, key, shift);
}

}  // namespace files
