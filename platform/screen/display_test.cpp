// Video modes offered by the back end, and presenting the buffer to it.
#include "platform/screen/display.h"

#include <gtest/gtest.h>

#include "platform/screen/headless_display.h"

namespace screen {
namespace {

// Puts a back end in place for one test. Declare it after the display it points to: locals are
// destroyed in reverse order, so the global pointer is cleared before the display goes. The buffer
// from video() is shared by all tests, hence the return to 25 rows.
struct Installed {
  explicit Installed(Display* d) { setDisplay(d); }
  ~Installed() {
    setDisplay(nullptr);
    video().setRows(25);
  }
};

TEST(Display, RowsOfferedByTheBackEnd) {
  struct Case {
    int available;
    bool egaVga;
    int rowsFor50;
    int rowsFor43;
  };
  // The wanted count only matters as 25 or not 25: asking for 43 where 50 rows are available sets
  // 50, and asking for 50 where 49 are available sets 43.
  const Case cases[] = {
      {25, false, 25, 25}, {42, false, 25, 25}, {43, true, 43, 43},
      {49, true, 43, 43},  {50, true, 50, 50},  {120, true, 50, 50},
  };
  for (const Case& c : cases) {
    HeadlessDisplay d(c.available);
    Installed on(&d);
    EXPECT_EQ(egaVgaPresent(), c.egaVga) << c.available;
    EXPECT_EQ(setVideoRows(50), c.rowsFor50) << c.available;
    EXPECT_EQ(video().rows(), c.rowsFor50);
    EXPECT_EQ(setVideoRows(43), c.rowsFor43) << c.available;
    EXPECT_EQ(setVideoRows(25), 25);
    EXPECT_EQ(video().rows(), 25);
  }
}

TEST(Display, NoBackEndMeansNoEgaVgaAnd25Rows) {
  setDisplay(nullptr);
  EXPECT_FALSE(egaVgaPresent());
  EXPECT_EQ(setVideoRows(50), 25);
  present();  // must not crash with nothing installed
}

TEST(Display, PresentHandsTheCurrentBufferToTheBackEnd) {
  HeadlessDisplay d;
  Installed on(&d);
  video().clear();
  video().write(2, 3, "shown", 0x1E);
  // Writing to the buffer alone sends nothing to the back end.
  EXPECT_EQ(d.presents(), 0);
  present();
  EXPECT_EQ(d.presents(), 1);
  EXPECT_EQ(d.frame().readText(2, 3, 5), "shown");
  video().write(2, 3, "later", 0x1E);
  EXPECT_EQ(d.frame().readText(2, 3, 5), "shown");  // a kept frame, not a live view
}

}  // namespace
}  // namespace screen
