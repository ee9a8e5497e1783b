// The lines of files deleted for good because the trash could not take them.
#include "platform/command/deleted_for_good.h"

#include "platform/command/dos_text.h"
#include "platform/command/messages.h"
#include "platform/console/console_out.h"

namespace command {

// Deletes through the DOS layer into the trash and, where the trash refuses a file, tells the user
// that it is gone for good and why. For one file the second delete is made here; for a tree
// removeTree calls back with each refusal to be shown.
std::string deletedForGoodLine(dos::TrashRefusal why, const std::string& shown) {
  return std::string(why == dos::TrashRefusal::DiskFull ? kDeletedForGoodDiskFull : kDeletedForGoodNoTrash) + " - " + shown;
}

dos::Error deleteFileSaying(const std::string& path, const std::string& shown) {
  dos::TrashRefusal why = dos::TrashRefusal::None;
  dos::Error e = dos::deleteFile(path, &why);
  // Success leaves here too, so the delete for good follows a refusal and no other error.
  if (e != dos::Error::TrashRefused) return e;
  e = dos::deleteFileForReal(path);
  if (e == dos::Error::None) console::outLine(deletedForGoodLine(why, shown));
  return e;
}

dos::Error deleteTreeSaying(const std::string& path) {
  return dos::removeTree(path, dos::TreeDelete::IntoTrash, [](const std::string& file, dos::TrashRefusal why) {
    console::outLine(deletedForGoodLine(why, file));
    return true;
  });
}

}  // namespace command
