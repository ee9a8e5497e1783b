// Installation directory checks and creation.
#include "installer/target_directory.h"

#include "platform/dos/dos.h"
#include "platform/text/letter_case.h"

namespace installer {
namespace {

bool validNameChar(char c) {
  constexpr std::string_view kMarks = "_!-&$#^@~%(){}'`.";
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         kMarks.find(c) != std::string_view::npos;
}

}  // namespace

bool validTargetText(std::string_view dir) {
  if (dir.size() < 2 || dir[1] != ':') return false;
  char drive = text::upper(dir[0]);
  if (drive < 'A' || drive > 'Z') return false;
  for (char c : dir.substr(2)) {
    if (c != '\\' && !validNameChar(c)) return false;
  }
  return true;
}

bool enterTargetDirectory(std::string_view dir) {
  if (!validTargetText(dir)) return false;
  int drive = text::upper(dir[0]) - 'A';
  // An unmapped or missing drive must not get a directory made on another one.
  if (dos::driveStatus(drive) != dos::Error::None) return false;
  if (dos::selectDrive(drive) != dos::Error::None) return false;
  dos::makeDirectory(dir);  // an existing directory is what an upgrade expects
  return dos::changeDirectory(dir) == dos::Error::None;
}

}  // namespace installer
