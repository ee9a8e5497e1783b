// Reading the viewer's few bytes of the settings file.
#include "viewer/viewer_settings.h"

#include "platform/dos/dos.h"
#include "settings/settings_block.h"

namespace viewer {

// Names the settings file, reads its start into a SettingsBlock and copies out five colours and
// two digits for the row count, which settingsScreenRows turns into a number. The caller's
// settings change only after a complete read, so a failure leaves them as they were.
std::string settingsFileName(std::string_view homeDir) {
  return std::string(homeDir) + "\\kz_init1.dat";
}

int settingsScreenRows(const ViewerSettings& s) {
  if (s.rows[0] == '4' && s.rows[1] == '3') return 43;
  if (s.rows[0] == '5' && s.rows[1] == '0') return 50;
  return 25;
}

namespace {

using settings::ColourItem;

// The block up to the last field the viewer reads.
constexpr uint32_t kBytesRead = settings::field::kRowCountText.offset + settings::field::kRowCountText.size;
// The item serves as an index from the start of the colours, so its byte must lie below the count
// read.
static_assert(settings::field::kColours.offset + size_t(ColourItem::DosScreen) < kBytesRead);

}  // namespace

bool readViewerSettings(std::string_view path, ViewerSettings& out) {
  dos::Handle h = -1;
  if (dos::open(path, dos::Access::Read, h) != dos::Error::None) return false;
  settings::SettingsBlock block;
  uint32_t done = 0;
  // A file that ends early reads without an error but gives fewer bytes, hence the check of done.
  const bool ok = dos::read(h, block.image().data(), kBytesRead, done) == dos::Error::None && done == kBytesRead;
  dos::close(h);
  if (!ok) return false;
  out.colours = {block.colour(ColourItem::ViewerText), block.colour(ColourItem::ViewerStatus),
                 block.colour(ColourItem::ViewerFind), block.colour(ColourItem::Blanking),
                 block.colour(ColourItem::DosScreen)};
  const std::string rows = block.rowCountText();
  out.rows[0] = rows[0];
  out.rows[1] = rows[1];
  return true;
}

}  // namespace viewer
