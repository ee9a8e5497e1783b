// The file window's list: reading with the mask, order, tags, the tagged-file iteration.
#include "shell/files/file_list.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/text/letter_case.h"
#include "platform/text/trim.h"
#include "shell/files/directory_scan.h"

namespace files {

namespace {

// Holds the entries of one directory with their tags, order and bar. read scans with the mask and
// passes the result to load, which rebuilds the entries, totals, bar and identities_ and then
// sorts; tags and iteration work on that block until the next load. identities_ is kept sorted by
// name apart from the entries, so stillListed can check a name whatever the display order.
// nextIteratedFile hands files to a command through the current file name and currentAttr, and
// endIteration must follow to store the last attributes and bring back the earlier name.
constexpr std::string_view kNotTaggable = "Directory entries can not be tagged!";
constexpr std::string_view kNotOnDirectories =
    "File commands (including tagging) can not be performed on directory entries!";
constexpr std::string_view kEnterFilter = "Enter filter:";
// Counted in paragraphs of 16 bytes: 200 records of 36 bytes are 7200 bytes, or 450 paragraphs.
constexpr uint32_t kFirstListParagraphs = 7200 / 16;

}  // namespace

FileList::Own::Own() {
  const OrderKey order;
  settings.setFileMask("*.*");
  settings.setSortDirection(order.direction);
  settings.setSortKeyOffset(order.offset);
  settings.setSortKeyLength(order.length);
}

// The references point into the heap object held by own_, not into the list itself, so they stay
// valid when the list is moved.
FileList::FileList()
    : own_(std::make_unique<Own>()),
      currentIndex(own_->currentIndex),
      cursorRow(own_->cursorRow),
      settings_(&own_->settings),
      itemCount_(&own_->itemCount) {}

// own_ stays null here; the settings block and the window's fields belong to the caller and must
// outlive the list.
FileList::FileList(core::SettingsBlock& settings, uint16_t& windowIndex, uint8_t& windowRow,
                   uint16_t& windowItemCount)
    : currentIndex(windowIndex), cursorRow(windowRow), settings_(&settings), itemCount_(&windowItemCount) {}

OrderKey FileList::order() const {
  return OrderKey{settings_->sortDirection(), settings_->sortKeyOffset(), settings_->sortKeyLength()};
}

void FileList::setOrder(const OrderKey& order) {
  settings_->setSortDirection(order.direction);
  settings_->setSortKeyOffset(order.offset);
  settings_->setSortKeyLength(order.length);
}

DisplayMode FileList::mode() const {
  return settings_->fileDisplayMode() == 1 ? DisplayMode::Attributes : DisplayMode::DateTime;
}

void FileList::setMode(DisplayMode mode) { settings_->setFileDisplayMode(mode == DisplayMode::Attributes ? 1 : 0); }

const FileEntry* FileList::currentEntry() const {
  // The index is 1-based, so 0 and anything past the end, which covers an empty list, give null.
  if (currentIndex < 1 || currentIndex > entries.size()) return nullptr;
  return &entries[currentIndex - 1];
}

bool FileList::read(MessageSink& sink, const ListGeometry& geometry, bool storedBitsLater) {
  std::string pattern = text::trimRight(mask());
  ScanResult scan = scanDirectory(pattern, storedBitsLater ? ScanKind::EverythingStoredBitsLater : ScanKind::Everything, sink);
  later_ = scan.later;
  // Also done after a failed search, so that the previous directory's entries do not stay on show.
  load(scan.entries, geometry);
  return scan.ok();
}

void FileList::completeAttributes(size_t first, size_t last) {
  if (!later_) return;
  last = std::min(last, entries.size());
  for (size_t i = std::max<size_t>(first, 1); i <= last; ++i) {
    FileEntry& e = entries[i - 1];
    if (e.attr & dos::kStoredBitsUnread) e.attr = dos::completeAttributes(*later_, e.fileName(), e.attr);
  }
  // Only a call that covers the whole list releases later_; calls for one screenful after another
  // leave it set. last was clamped above, so an end beyond the list counts as the whole.
  if (first <= 1 && last == entries.size()) later_.reset();  // all read: the folder need not stay open
}

void FileList::load(const std::vector<FoundEntry>& found, const ListGeometry& geometry) {
  // A running iteration is dropped, not ended: its index refers to entries that are about to go,
  // so no attributes may be written back through it.
  iteration_ = Iteration{};
  identities_.clear();
  identities_.reserve(found.size());
  taggedCount = 0;
  listingTotal = 0;
  subdirectoryFound = '-';
  // A fresh block of 200 entries, grown by about 200 at a time and trimmed at the end, so
  // that a small directory holds little memory.
  entries.release();
  if (!entries.reserve(kFirstListParagraphs)) {
    counted();
    return;
  }
  for (const FoundEntry& f : found) {
    FileEntry e = makeFileEntry(f);
    // Adds 450 paragraphs plus one for the remainder lost in the division: 7200 bytes in use ask
    // for 450 + 451 = 901 paragraphs, room for 400 entries. When memory runs out, the entries read
    // so far are kept.
    if (entries.size() >= entries.room() && !entries.reserve(entries.bytesInUse() / 16 + 451)) break;
    entries.push_back(e, 0);
    identities_.emplace_back(e.fileName(), f.identity);
    if (e.isDirectory())
      subdirectoryFound = '+';
    else  // a total that stops at its largest value rather than wrapping
      listingTotal = f.size > UINT64_MAX - listingTotal ? UINT64_MAX : listingTotal + f.size;
  }
  entries.reserve(entries.bytesInUse() / 16 + 1);
  // A search gives its names in order already; a name given twice counts as its last.
  auto byName = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (!std::is_sorted(identities_.begin(), identities_.end(), byName))
    std::stable_sort(identities_.begin(), identities_.end(), byName);

  currentIndex = 1;
  cursorRow = static_cast<uint8_t>(geometry.listFirstRow);
  if (pendingCursor && pendingCursor->index >= 1 && pendingCursor->index <= entries.size()) {
    currentIndex = pendingCursor->index;
    // The bar cannot stand lower than the number of entries above it allows.
    const int lowest = geometry.listFirstRow +
                       std::min<int>(currentIndex - 1, geometry.pageSize - 1);
    // With the list starting on row 5, index 3 and a long page, the lowest row is 7, so a wanted
    // row 12 becomes 7.
    cursorRow = static_cast<uint8_t>(
        std::clamp<int>(pendingCursor->row, geometry.listFirstRow, lowest));
  }
  // Dropped even when its index did not fit, so that it cannot move the bar in some later read.
  pendingCursor.reset();
  counted();
  // The bar is a position, not an entry, so it keeps its index and the sort decides which entry
  // lies under it.
  sortEntries(entries.begin(), entries.end(), order());
}

bool FileList::stillListed(size_t index) const {
  if (index < 1 || index > entries.size()) return false;
  const std::string name = entries[index - 1].fileName();
  // upper_bound lands just past the last equal name, so one step back gives the last of any
  // duplicates; at begin there is nothing to step back to.
  auto it = std::upper_bound(identities_.begin(), identities_.end(), name,
                             [](const std::string& n, const auto& entry) { return n < entry.first; });
  return it != identities_.begin() && (--it)->first == name && dos::namesEntry(name, it->second);
}

bool FileList::laterTaggedListed() const {
  // last is 1-based, so the search starts with the entry after it, or with the first entry when
  // nothing has been yielded.
  for (size_t i = iteration_.last + 1; i <= entries.size(); ++i)
    if (entries[i - 1].tagged() && stillListed(i)) return true;
  return false;
}

void FileList::takeCurrentFileName() {
  const FileEntry* e = currentEntry();
  setCurrentFileName(e ? e->fileName() : std::string());
}

void FileList::tagOperation(TagOp op, TagScope scope, MessageSink& sink, bool quiet) {
  const FileEntry* current = currentEntry();
  if (!current) return;  // an empty list: nothing, and no message
  bool toTag = op == TagOp::Tag;
  if (op == TagOp::TagOnType) {
    // The entry under the bar decides for its whole extension: untagged, it tags every file with
    // that extension, including some already tagged; tagged, it untags them all.
    toTag = !current->tagged();
    scope = TagScope::All;
  }
  char extension[3];
  std::memcpy(extension, current->ext, sizeof extension);

  bool changed = false;
  // A half-open, 0-based range: with the bar on index 3 it covers element 2 alone.
  const size_t from = scope == TagScope::Current ? currentIndex - 1 : 0;
  const size_t to = scope == TagScope::Current ? currentIndex : entries.size();
  for (size_t i = from; i < to; ++i) {
    FileEntry& e = entries[i];
    if (e.isDirectory()) continue;
    if (op == TagOp::TagOnType && std::memcmp(e.ext, extension, sizeof extension) != 0) continue;
    char mark = ' ';
    switch (op) {
      case TagOp::Tag: mark = '>'; break;
      case TagOp::Untag: mark = ' '; break;
      case TagOp::Toggle: mark = e.tagged() ? ' ' : '>'; break;
      case TagOp::TagOnType: mark = toTag ? '>' : ' '; break;
    }
    // Entries that already have the mark are passed over, which keeps taggedCount equal to the
    // number of tagged entries.
    if (e.tag == mark) continue;
    e.tag = mark;
    changed = true;
    if (mark == '>')
      ++taggedCount;
    else
      --taggedCount;
  }
  const bool askedToTag = op == TagOp::Tag || (op == TagOp::TagOnType && toTag);
  // Only a request to tag that changed no mark brings the message; untagging and toggling stay
  // silent.
  if (askedToTag && !changed && !quiet) sink.message(kNotTaggable);
}

void FileList::tagOrUntagAll(MessageSink& sink) {
  tagOperation(taggedCount == 0 ? TagOp::Tag : TagOp::Untag, TagScope::All, sink);
}

bool FileList::nextIteratedFile(bool inputIsCurrentFile) {
  if (!iteration_.active) {
    // Unread bits are fetched before the first file is yielded, because its attributes are handed
    // out and later written back.
    completeAttributes();
    iteration_ = Iteration{};
    iteration_.active = true;
    iteration_.savedName = currentFileName();
    iteration_.overTags = taggedCount > 0 && inputIsCurrentFile;
    iteration_.remaining = taggedCount;
    if (!iteration_.overTags) {
      if (currentEntry()) {
        // Recorded for the single file as well, so that endIteration writes its attributes back.
        iteration_.last = currentIndex;
        setCurrentFileName(currentEntry()->fileName());
        currentAttr = currentEntry()->attr;
      }
      return false;
    }
  } else if (!iteration_.overTags) {
    return false;
  }
  // The command may have changed currentAttr for the previous file, so it is stored before the
  // next file's attributes replace it.
  if (iteration_.last > 0) entries[iteration_.last - 1].attr = currentAttr;
  // Being 1-based, last is also the 0-based position of the entry that follows.
  size_t i = iteration_.last;
  while (i < entries.size() && !entries[i].tagged()) ++i;
  if (i == entries.size()) {  // fewer tagged entries than counted: nothing more to give
    iteration_.remaining = 0;
    return false;
  }
  iteration_.last = i + 1;
  setCurrentFileName(entries[i].fileName());
  currentAttr = entries[i].attr;
  if (iteration_.remaining > 0) --iteration_.remaining;
  // False comes together with the last file: two tagged files give true with the first and false
  // with the second.
  return iteration_.remaining > 0;
}

void FileList::endIteration() {
  if (!iteration_.active) return;
  if (iteration_.last > 0 && iteration_.last <= entries.size())
    entries[iteration_.last - 1].attr = currentAttr;
  setCurrentFileName(iteration_.savedName);
  iteration_ = Iteration{};
}

bool FileList::checkCurrentFile(bool singleWindowMode, MessageSink& sink) const {
  if (singleWindowMode || taggedCount > 0) return true;
  const FileEntry* e = currentEntry();
  if (!e) return false;
  if (e->isDirectory()) {
    sink.message(kNotOnDirectories);
    return false;
  }
  return true;
}

bool FileList::askMask(MessageSink& sink) {
  std::optional<std::string> entered =
      sink.askName(kEnterFilter, text::trimRight(mask()), dos::kNameWidth);
  // A cancelled prompt leaves the mask alone and asks for no new read.
  if (!entered) return false;
  setMask(entered->substr(0, dos::kNameWidth));
  return true;
}

bool FileList::clearMask() {
  setMask("*.*");
  return true;
}

bool FileList::maskOnType() {
  const std::string name = currentFileName();
  const size_t dot = name.find('.');
  // REPORT.TXT gives "*.TXT" and README gives "*.".
  setMask(dot == std::string::npos ? "*." : "*." + name.substr(dot + 1));
  return true;
}

bool FileList::chooseOrder(char menuKey) {
  const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(menuKey)));
  for (const OrderChoice& choice : kOrderChoices) {
    if (choice.key != key) continue;
    setOrder(choice.order);
    // The label is stored along with the order so that the two agree; a key that matches no choice
    // changes neither.
    settings_->setOrderLabel(choice.labelOffset);
    return true;
  }
  return false;
}

void FileList::toggleDisplayMode() {
  setMode(mode() == DisplayMode::DateTime ? DisplayMode::Attributes : DisplayMode::DateTime);
}

uint16_t FileList::indexOfName(std::string_view name12) const {
  for (size_t i = 0; i < entries.size(); ++i)
    if (text::equalsNoCase(std::string_view(entries[i].name, 12), name12)) return static_cast<uint16_t>(i + 1);
  return 0;
}

uint64_t freeSpaceOfCurrentDrive() {
  uint64_t bytes = 0;
  // A failed query gives 0, the same value as a full disk.
  if (dos::freeSpace64(-1, bytes) != dos::Error::None) return 0;
  return bytes;
}

}  // namespace files
