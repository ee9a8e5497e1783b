// The table of the DOS programs the platform provides.
#include "platform/command/dos_programs.h"

#include <string>

#include "platform/command/dos_text.h"

namespace command {

namespace {

constexpr DosProgram kPrograms[] = {
    {"ATTRIB", runAttrib},   {"CHKDSK", runChkdsk},     {"CHOICE", runChoice},     {"DEFRAG", runDefrag},
    {"DELTREE", runDeltree}, {"DISKCOPY", runDiskcopy}, {"EDIT", runEdit},         {"FC", runFc},
    {"FDISK", runFdisk},     {"FIND", runFind},         {"FORMAT", runFormat},     {"MEM", runMem},
    {"MORE", runMore},       {"MOVE", runMove},         {"SCANDISK", runScandisk}, {"SORT", runSort},
    {"SYS", runSys},         {"TREE", runTree},         {"UNDELETE", runUndelete}, {"XCOPY", runXcopy},
};

}  // namespace

const DosProgram* findDosProgram(std::string_view name) {
  std::string key = upper(name);
  if (key.ends_with(".COM") || key.ends_with(".EXE")) key.resize(key.size() - 4);
  if (key.empty()) return nullptr;
  for (const auto& p : kPrograms)
    if (p.name == key) return &p;
  return nullptr;
}

}  // namespace command
