// DOSBox's short names for host entries, and our DOS paths put into them.
#include "platform/command/dosbox_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "platform/command/dos_text.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

struct Alias {
  std::string prefix;  // the first six characters of the base, which the numbering counts by
  int number = 0;
};

// Only a to z change, so the bytes of a non-ASCII host name pass through as they are, whatever the
// locale.
std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The entries of a host folder in the order the host reads them, as DOSBox meets them.
std::vector<std::string> readFolder(const std::string& host) {
  std::vector<std::string> names;
  // A folder that cannot be opened reads like an empty one; callers then find no match in it and
  // give nullopt.
  DIR* d = ::opendir(host.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    std::string_view n = e->d_name;
    if (n != "." && n != "..") names.emplace_back(n);
  }
  ::closedir(d);
  return names;
}

// Needs a slash in the path, which dosboxNameOf checks first. "/a" gives "/", since cutting at
// slash 0 would leave an empty path.
std::string parentOf(const std::string& host) {
  size_t slash = host.rfind('/');
  return slash == 0 ? "/" : host.substr(0, slash);
}

// DOSBox's name of one existing entry, given by its host path.
std::optional<std::string> dosboxNameOf(const std::string& host) {
  size_t slash = host.rfind('/');
  if (slash == std::string::npos || slash + 1 == host.size()) return std::nullopt;
  std::string name = host.substr(slash + 1);
  std::vector<std::string> names = readFolder(parentOf(host));
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return std::nullopt;
  names.erase(it + 1, names.end());  // later entries do not change an earlier one's name
  // The list now ends with the entry itself, and dosboxShortNames gives one name per entry, so the
  // last one is its name.
  return dosboxShortNames(names).back();
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool exists(const std::string& dosPath) {
  uint8_t attr = 0;
  return dos::getAttributes(dosPath, attr) == dos::Error::None;
}

}  // namespace

bool plainInBatch(std::string_view dosboxName) {
  // The cast matters where char is signed: bytes from 0x80 up would be negative there and count as
  // control characters.
  for (char c : dosboxName)
    if (static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '<' || c == '>' || c == '|') return false;
  return true;
}

// Takes the names in order, because each result depends on those before it: a plain name is kept
// in upper case unless already given out, and an alias is numbered by the earlier aliases.
std::vector<std::string> dosboxShortNames(const std::vector<std::string>& hostNames) {
  std::vector<std::string> shortNames;
  std::vector<Alias> aliases;
  for (const std::string& host : hostNames) {
    std::string name;
    bool spaceDropped = false;
    for (char c : host) {
      if (c == ' ')
        spaceDropped = true;
      else
        name += c;
    }
    name = upperAscii(name);
    // The base ends at the first dot, but the extension starts after the last: "archive.tar.gz"
    // has base ARCHIVE and extension GZ, and TAR.GZ, longer than three, makes it the alias
    // ARCHIV~1.GZ.
    size_t first = name.find('.');
    size_t last = name.rfind('.');
    std::string base = name.substr(0, first);
    std::string afterFirst = first == std::string::npos ? "" : name.substr(first + 1);
    std::string ext = last == std::string::npos ? "" : name.substr(last + 1, 3);
    // A dropped space forces an alias even when the rest would fit. The last test catches host
    // names differing only in case: "readme.txt" after "README.TXT" becomes README~1.TXT.
    bool alias = spaceDropped || afterFirst.size() > 3 || base.size() > 8 ||
                 std::find(shortNames.begin(), shortNames.end(), name) != shortNames.end();
    if (!alias) {
      shortNames.push_back(name);
      continue;
    }
    Alias a{base.substr(0, 6), 1};
    for (const Alias& before : aliases)
      if (before.prefix == a.prefix) a.number = std::max(a.number, before.number + 1);
    aliases.push_back(a);
    std::string digits = std::to_string(a.number);
    // The base gives way to the digits so that both fit in eight: number 1 leaves six characters,
    // number 10 five, as in LONGF~10. Counting still goes by the six-character prefix.
    std::string shortName = base.substr(0, 8 - digits.size() - 1) + "~" + digits;
    if (!ext.empty()) shortName += "." + ext;
    shortNames.push_back(shortName);
  }
  return shortNames;
}

std::string dosboxPath(std::string_view dosPath) {
  // Both paths grow together: `ours` is what the DOS calls can look up, `theirs` the result with
  // each part translated.
  std::string ours, theirs;
  size_t i = 0;
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    ours = theirs = std::string(dosPath.substr(0, 2));
    i = 2;
  }
  while (i < dosPath.size()) {
    if (dosPath[i] == '\\') {
      ours += '\\';
      theirs += '\\';
      ++i;
      continue;
    }
    size_t end = dosPath.find('\\', i);
    if (end == std::string_view::npos) end = dosPath.size();
    std::string part(dosPath.substr(i, end - i));
    ours += part;
    std::string host;
    std::optional<std::string> name;
    if (part != "." && part != ".." && exists(ours) && dos::hostPath(ours, host) == dos::Error::None)
      name = dosboxNameOf(host);
    // With no NEW.TXT in it, "C:\DOCS\NEW.TXT" keeps its translated folder and gets "NEW.TXT"
    // appended unchanged.
    if (part != "." && part != ".." && !name) return theirs + std::string(dosPath.substr(i));
    theirs += name ? *name : part;
    i = end;
  }
  return theirs;
}

std::optional<std::string> hostFolderOfDosbox(const std::string& root, std::string_view dosboxDir) {
  std::string host = root;
  size_t i = 0;
  while (i < dosboxDir.size()) {
    size_t end = dosboxDir.find('\\', i);
    if (end == std::string_view::npos) end = dosboxDir.size();
    // Upper case, because the names it is compared with come out of dosboxShortNames that way.
    std::string part = upperAscii(dosboxDir.substr(i, end - i));
    i = end + 1;
    if (part.empty()) continue;
    if (part == "." || part == "..") return std::nullopt;
    // The whole folder is named in reading order, as the alias numbers require; the position of
    // the match then picks the host name from the parallel list.
    std::vector<std::string> names = readFolder(host);
    std::vector<std::string> shortNames = dosboxShortNames(names);
    auto it = std::find(shortNames.begin(), shortNames.end(), part);
    if (it == shortNames.end()) return std::nullopt;
    host += (host.ends_with('/') ? "" : "/") + names[static_cast<size_t>(it - shortNames.begin())];
    // stat follows symbolic links, so a link to a folder counts as a folder.
    struct stat st{};
    if (::stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  }
  return host;
}

std::string dosboxTail(std::string_view tail) {
  std::string out;
  size_t i = 0;
  while (i < tail.size()) {
    if (isBlank(tail[i])) {
      out += tail[i++];
      continue;
    }
    size_t end = i;
    // Each quote flips the state, so a blank inside quotes does not end the word; an unclosed
    // quote takes in the rest of the tail.
    bool quoted = false;
    while (end < tail.size() && (quoted || !isBlank(tail[end]))) quoted ^= tail[end++] == '"';
    std::string_view word = tail.substr(i, end - i);
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    bool inQuotes = word.size() >= 2 && word.front() == '"' && word.back() == '"';
    std::string_view name = inQuotes ? word.substr(1, word.size() - 2) : word;
    if (!name.empty() && name.front() != '/' && name.find('"') == std::string_view::npos && !hasWildcards(name) &&
        exists(std::string(name))) {
      std::string translated = dosboxPath(name);
      // The translated name could split the word or redirect the batch line, so the user's own
      // spelling stays.
      if (!plainInBatch(translated)) translated = name;
      out += inQuotes ? "\"" + translated + "\"" : translated;
    } else {
      out += word;
    }
    i = end;
  }
  return out;
}

}  // namespace command
