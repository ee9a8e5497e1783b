// Copy, move, delete, rename and attribute changes of the current file or the tagged files,
// and the choice of a copy destination in the directory window.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "shell/core/message_box.h"
#include "shell/core/shell.h"
#include "shell/core/window_record.h"
#include "shell/files/directory_tree.h"

namespace files {

class FileManager;

// The texts with a gap for a file name: where the name goes and how wide it may be.
struct NamedMessage {
  std::string_view text;
  size_t at;
  size_t width;
};
inline constexpr NamedMessage kProtectedFile{
    "Warning!! File              is a read-only, hidden and/or system file. (Continue or Skip this file?)", 15, 13};
inline constexpr NamedMessage kReplaceFile{
    "A copy/move of              will replace an existing file. (Continue or Skip this file?)", 15, 13};
inline constexpr NamedMessage kCopyFailed{
    "Error processing              (May be lack of space, or new file name supplied conflicts with existing directory name)",
    17, 13};
inline constexpr NamedMessage kDeleteFailed{
    "File              Not Found or Access Denied (file may be Read-Only or in use by another program).", 5, 12};
inline constexpr NamedMessage kOntoItself{
    "File              can not be copied onto itself (the target leads to it).", 5, 12};
inline constexpr NamedMessage kRenameFailed{
    "Rename of              failed (there may already be a file or directory by the name you were trying to change it to).",
    10, 12};
// Where the trash cannot take a file, whether to delete it for good.
inline constexpr NamedMessage kTrashFull{
    "Warning!! File              does not fit in the trash (disk full). Delete it for good? (Continue or Skip this file?)",
    15, 13};
inline constexpr NamedMessage kNoTrash{
    "Warning!! File              can not be put in a trash on its disk. Delete it for good? (Continue or Skip this file?)",
    15, 13};
// The message with the name written into its gap (cut to the gap's width).
std::string withName(const NamedMessage& m, std::string_view name);

// The target text's file-name part rewritten for a source NAME.EXT.
std::string targetName(std::string_view source, std::string_view targetText);
// Where the target text's name part starts when its directory is the source directory
// (0 when it names no directory); nothing when it names another directory.
std::optional<size_t> nameOffsetInSource(std::string_view targetText, std::string_view sourcePath);

class FileOperations {
 public:
  enum class Mode { Copy, Move };

  FileOperations(core::Shell& shell, FileManager& files) : shell_(shell), files_(files) {}

  // ---- copy and move
  // The copy or move key: the destination choice starts in the directory window.
  void copyOrMove(Mode mode);
  // A tree copy chooses its destination the same way; `handOver` gets the destination
  // path (nothing for Esc) once the choice has ended and the tree is back.
  void startTreeCopyChoice(std::function<void(std::optional<std::string>)> handOver);
  bool choosingDestination() const { return choice_.running; }
  // The "Copy to:" keys S, T, B, R and Esc.
  void endDestinationChoice(core::FileCommand how);
  // Set by the drive and bookmark module: the bookmark slot's path (nothing: the choice
  // goes on), and the drive prompt's key.
  std::function<std::optional<std::string>()> bookmarkDestination;
  std::function<uint16_t()> drivePrompt;

  // ---- the others
  void rename();
  void remove();
  // The per-file part of delete over the tagged files (or the current one), without the
  // busy indicator, messages about tags or redraws. False when the user stopped the run.
  bool deleteLoop();
  // The walks over a directory tree ask the read-only/hidden/system and the for-good
  // questions afresh.
  void resetAnswers() { warnAll_ = forGoodAll_ = false; }
  // Whether to delete for good a file the trash refused (asked unless answered for all).
  bool askForGood(std::string_view name, dos::TrashRefusal why);
  // 'A', 'R', 'H' or 'S'; Shift turns the attribute off.
  void changeAttribute(uint16_t key, uint8_t shift);

 private:
  struct Choice {
    bool running = false;
    Mode mode = Mode::Copy;
    std::function<void(std::optional<std::string>)> treeCopy;  // set while a tree copy chooses
    uint8_t previousWindow = 0;
    core::WindowRecord treeWindow;
    std::string sourcePath;
    core::PopupArea area;
    uint8_t entriesColour = 0;
    DirectoryTree tree;
  };

  void startChoice(Mode mode);
  // Tree, window, colour and path as before the choice; returns the chosen path.
  std::string finishChoice();
  void copyFiles(Mode mode, const std::string& sourcePath, const std::string& targetText);
  // Asks the Continue-or-Skip question; false for Skip. Continue with Shift sets `all`.
  bool askContinue(const NamedMessage& m, std::string_view name, bool& all);
  // Into the trash, or for good where the user says so when the trash cannot take it;
  // None also for a file the user chose to keep.
  dos::Error deleteOne(const std::string& name, uint8_t attr);
  // Whether the run must stop after this file: Shift on the last answer, a disk error.
  bool runStopped() const;
  // A Cancel left from an earlier command is not this run's.
  void clearDiskError();
  void untagAll();
  void redrawFileWindow();

  core::Shell& shell_;
  FileManager& files_;
  Choice choice_;
  bool replaceAll_ = false;
  bool warnAll_ = false;
  bool forGoodAll_ = false;  // files the trash cannot take are deleted for good unasked
  bool somethingDone_ = false;
};

}  // namespace files
