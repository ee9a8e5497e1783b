// DOS attributes of host entries: read-only from the owner-write bit, hidden/system/archive
// in the user.DOSATTRIB extended attribute.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct stat;

namespace dos {

// The attribute bits a user.DOSATTRIB value holds: the "0x%x" text form or an NDR blob.
std::optional<uint32_t> parseDosAttrib(std::string_view value);
// The text form written: "0x" + lower-case hex, no NUL.
std::string formatDosAttrib(uint8_t attr);

// The DOS attributes of a host entry (errno on failure).
int hostAttributes(const std::string& host, uint8_t& attr);
// The same for an entry already stat()ed.
uint8_t attributesOf(const std::string& host, const struct stat& st);
uint8_t attributesOf(const std::string& host, bool directory, bool writable);
// The same for the entry `name` of the host directory `dir`, open as `dirFd`.
uint8_t attributesAt(int dirFd, const std::string& name, const std::string& dir, const struct stat& st);
// The same from what a listing knew of the entry already: directory or not, and for a
// file its owner-write bit.
uint8_t attributesAt(int dirFd, const std::string& name, const std::string& dir, bool directory, bool writable);
// Sets them: read-only through the write bits (files) or the xattr (directories),
// hidden/system/archive through the xattr. Returns an errno.
int setHostAttributes(const std::string& host, uint8_t attr);
// Adds the archive bit, as creating or writing a file does; failures are ignored.
void markArchive(const std::string& host);

// The host's extended-attribute calls, replaceable for tests of file systems without them.
struct XattrFunctions {
  ssize_t (*get)(const char* path, const char* name, void* value, size_t size);
  int (*set)(const char* path, const char* name, const void* value, size_t size, int flags);
};
// {nullptr, nullptr} puts the host's calls back.
void setXattrFunctionsForTests(XattrFunctions f);

}  // namespace dos
