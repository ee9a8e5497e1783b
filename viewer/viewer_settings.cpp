// Reading the viewer's few bytes of the settings file.
#include "viewer/viewer_settings.h"

#include "platform/dos/dos.h"

namespace viewer {

// Builds the settings path, copies two short byte ranges out of the file through the DOS layer,
// and turns the two row characters into a screen height. The caller's settings are written only
// after both reads succeed, so after a failure they hold what they held before.
std::string settingsFileName(std::string_view homeDir) {
  return std::string(homeDir) + "\\kz_init1.dat";
}

int settingsScreenRows(const ViewerSettings& s) {
  if (s.rows[0] == '4' && s.rows[1] == '3') return 43;
  if (s.rows[0] == '5' && s.rows[1] == '0') return 50;
  return 25;
}

namespace {

bool readExactly(dos::Handle h, uint32_t offset, void* buf, uint32_t count) {
  uint32_t pos = 0;
  uint32_t done = 0;
  // A short read is a failure too: two bytes asked for and one delivered leaves done at 1.
  return dos::seek(h, static_cast<int32_t>(offset), dos::Origin::Start, pos) == dos::Error::None &&
         pos == offset && dos::read(h, buf, count, done) == dos::Error::None && done == count;
}

}  // namespace

bool readViewerSettings(std::string_view path, ViewerSettings& out) {
  dos::Handle h = -1;
  if (dos::open(path, dos::Access::Read, h) != dos::Error::None) return false;
  uint8_t colours[5];
  char rows[2];
  bool ok = readExactly(h, kColoursOffset, colours, sizeof colours) &&
            readExactly(h, kRowsOffset, rows, sizeof rows);
  // Closed before ok is tested, so a failed read does not leave the handle open.
  dos::close(h);
  if (!ok) return false;
  out.colours = {colours[0], colours[1], colours[2], colours[3], colours[4]};
  out.rows[0] = rows[0];
  out.rows[1] = rows[1];
  return true;
}

}  // namespace viewer
