// The interpreter's messages that more than one command gives, worded as DOS words them.
#pragma once

#include <string>

namespace command {

inline constexpr char kBadCommand[] = "Bad command or file name";
// A file the trash could not take, deleted for good: why.
inline constexpr char kDeletedForGoodDiskFull[] = "Deleted for good (disk full, no room in the trash)";
inline constexpr char kDeletedForGoodNoTrash[] = "Deleted for good (no usable trash on its drive)";
inline constexpr char kFileCreationError[] = "File creation error";
inline constexpr char kFileNotFound[] = "File not found";
inline constexpr char kFileNotFoundNamed[] = "File not found - ";
inline constexpr char kGeneralFailure[] = "General failure";
inline constexpr char kInvalidDrive[] = "Invalid drive";
inline constexpr char kNoSuchDrive[] = "Invalid drive specification";
inline constexpr char kInvalidParameter[] = "Invalid parameter - ";
inline constexpr char kInvalidPath[] = "Invalid path";
inline constexpr char kInvalidSwitch[] = "Invalid switch - ";
inline constexpr char kMustSpecifyOnOrOff[] = "Must specify ON or OFF";
inline constexpr char kPathNotFound[] = "Path not found";
inline constexpr char kPressAnyKey[] = "Press any key to continue . . .";
inline constexpr char kRequiredParameterMissing[] = "Required parameter missing";
inline constexpr char kSyntaxError[] = "Syntax error";
inline constexpr char kTooManyParameters[] = "Too many parameters - ";
inline constexpr char kUnableToCreateDirectory[] = "Unable to create directory";
inline constexpr char kWriteProtectError[] = "Write protect error";

// The volume line of DIR and VOL; drives here carry no label.
inline std::string volumeLine(char drive) { return std::string(" Volume in drive ") + drive + " has no label"; }

}  // namespace command
