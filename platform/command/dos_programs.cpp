// The table of the DOS programs the platform provides.
#include "platform/command/dos_programs.h"

#include <string>

#include "platform/command/dos_text.h"

namespace command {

namespace {

// Finds one of the provided DOS programs by name in a fixed table, comparing in upper case and
// without a .COM or .EXE ending; a program has to be listed here to be found.
constexpr const DosProgram* kPrograms[] = {
    &kAttribProgram, &kChkdskProgram, &kChoiceProgram, &kDefragProgram, &kDeltreeProgram,
    &kDiskcopyProgram, &kEditProgram, &kFcProgram, &kFdiskProgram, &kFindProgram,
    &kFormatProgram, &kMemProgram, &kMoreProgram, &kMoveProgram, &kScandiskProgram,
    &kSortProgram, &kSysProgram, &kTreeProgram, &kUndeleteProgram, &kXcopyProgram,
};

}  // namespace

const DosProgram* findDosProgram(std::string_view name) {
  std::string key = upper(name);
  if (key.ends_with(".COM") || key.ends_with(".EXE")) key.resize(key.size() - 4);
  // A name that was just .COM or .EXE is empty by now.
  if (key.empty()) return nullptr;
  for (const DosProgram* p : kPrograms)
    if (p->name == key) return p;
  return nullptr;
}

}  // namespace command
