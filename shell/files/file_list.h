// The file window's list: reading with the mask, order, tags, the tagged-file iteration.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/settings_block.h"
#include "shell/files/block_array.h"
#include "shell/files/directory_tree.h"
#include "shell/files/file_entry.h"
#include "shell/files/file_order.h"
#include "shell/files/message_sink.h"

namespace files {

struct ListPosition {
  uint16_t index = 1;
  uint8_t row = 5;
};

// The mask, order, display mode and current file name live in a settings block and the bar
// in a window record: the shell's for the Files window, or the list's own.
class FileList {
  // What a list shown in no window keeps (first, so that it exists before the references).
  struct Own {
    Own();
    core::SettingsBlock settings;
    uint16_t currentIndex = 1;
    uint8_t cursorRow = 5;
    uint16_t itemCount = 0;
  };
  std::unique_ptr<Own> own_;

 public:
  // A list with its own settings and bar.
  FileList();
  // The list shown in a window: its settings in the block, its bar in the window record,
  // whose item count follows the list.
  FileList(core::SettingsBlock& settings, uint16_t& windowIndex, uint8_t& windowRow, uint16_t& windowItemCount);
  FileList(FileList&&) = default;

  BlockArray<FileEntry> entries;  // the list block, trimmed to its entries after a read
  // The bar: 1-based index and screen row.
  uint16_t& currentIndex;
  uint8_t& cursorRow;
  uint16_t taggedCount = 0;
  uint64_t listingTotal = 0;  // sizes of the listed files; directories count 0
  char subdirectoryFound = '-';

  // Kept in the settings block.
  std::string mask() const { return settings_->fileMask(); }
  void setMask(std::string_view mask) { settings_->setFileMask(mask); }
  OrderKey order() const;
  void setOrder(const OrderKey& order);
  uint16_t orderLabelOffset() const { return settings_->orderLabel(); }
  DisplayMode mode() const;
  void setMode(DisplayMode mode);
  // NAME.EXT under the bar, or of the tagged file being processed.
  std::string currentFileName() const { return settings_->currentFileName(); }
  void setCurrentFileName(std::string_view name) { settings_->setCurrentFileName(name); }

  uint8_t currentAttr = 0;
  std::optional<ListPosition> pendingCursor;  // used once by the next read

  size_t count() const { return entries.size(); }
  const FileEntry* currentEntry() const;

  // Rebuilds the list from DOS's current directory with the mask; false when the
  // directory could not be searched (the list is then empty).
  // With `storedBitsLater` the hidden, system and archive bits are read as entries are
  // shown (or by completeAttributes), so that a large folder is on screen sooner.
  bool read(MessageSink& sink, const ListGeometry& geometry, bool storedBitsLater = false);
  // The same from entries already found (in the order DOS gave them).
  void load(const std::vector<FoundEntry>& found, const ListGeometry& geometry);

  // The name under the bar becomes the current file name (empty for an empty list).
  void takeCurrentFileName();
  std::string currentAttrLetters() const { return attributeLetters(currentAttr); }

  // ---- tags (directory entries are never tagged)
  enum class TagOp { Tag, Untag, Toggle, TagOnType };
  enum class TagScope { Current, All };
  // `quiet` leaves out the message (the directory operations use it).
  void tagOperation(TagOp op, TagScope scope, MessageSink& sink, bool quiet = false);
  // space, Shift+space, ",", ".".
  void toggleCurrentTag(MessageSink& sink) { tagOperation(TagOp::Toggle, TagScope::Current, sink); }
  void tagOrUntagAll(MessageSink& sink);
  void toggleAllTags(MessageSink& sink) { tagOperation(TagOp::Toggle, TagScope::All, sink); }
  void tagOnType(MessageSink& sink) { tagOperation(TagOp::TagOnType, TagScope::All, sink); }

  // ---- the files a command or tool acts on
  // Yields the next file as the current file name and attributes; the result tells whether
  // another call is due. Without tags (or with the tool input pointed elsewhere) the one
  // file is the current entry.
  bool nextIteratedFile(bool inputIsCurrentFile = true);
  // Writes the current attributes back into the last yielded entry and brings back the
  // current file name from before the first call.
  void endIteration();
  bool iterating() const { return iteration_.active; }
  // Whether the entry (1-based) is still there under its name: false when the host entry
  // it was listed as has gone, or another has taken the name meanwhile. DOS's current
  // directory is the listed one.
  bool stillListed(size_t index) const;
  // The entry the iteration yielded last (1-based); 0 before the first.
  size_t iteratedIndex() const { return iteration_.last; }
  // Whether a tagged entry after the one yielded last is still there.
  bool laterTaggedListed() const;

  // Whether a file command may act: yes in single-window mode or with tags; silently no
  // for an empty list; no with the message on a directory entry.
  bool checkCurrentFile(bool singleWindowMode, MessageSink& sink) const;

  // ---- masks, order and display; true when the list must be read again
  bool askMask(MessageSink& sink);
  bool clearMask();
  bool maskOnType();
  bool chooseOrder(char menuKey);
  void toggleDisplayMode();
  std::string_view orderLabel() const { return files::orderLabel(orderLabelOffset()); }
  // "Current File" or "Tagged Files".
  std::string_view fileLabel() const { return taggedCount > 0 ? "Tagged Files" : "Current File"; }

  // The 1-based index of the first entry whose 12-byte name field ("NAME     EXT") equals
  // the given one without regard to case; 0 when none does.
  uint16_t indexOfName(std::string_view name12) const;

  std::string lineText(size_t index) const { return fileLineText(entries[index - 1], mode()); }

  // Reads the bits a read left unread, for the entries first..last (1-based) or for all.
  void completeAttributes(size_t first, size_t last);
  void completeAttributes() { completeAttributes(1, entries.size()); }
  bool attributesUnread() const { return later_ != nullptr; }

 private:
  void counted() { *itemCount_ = static_cast<uint16_t>(entries.size()); }

  core::SettingsBlock* settings_;
  uint16_t* itemCount_;
  struct Iteration {
    bool active = false;
    bool overTags = false;
    size_t last = 0;  // 1-based index of the last yielded entry, 0 before the first
    uint16_t remaining = 0;
    std::string savedName;
  };
  Iteration iteration_;
  // By name (unique in a listing), sorted by it: the sort moves the entries, not this. A
  // flat list, since it is made anew for every read of a large folder.
  std::vector<std::pair<std::string, dos::HostIdentity>> identities_;
  std::shared_ptr<const dos::LaterAttributes> later_;
};

// Free bytes on DOS's current drive (0 when DOS reports it invalid).
uint64_t freeSpaceOfCurrentDrive();

}  // namespace files
