// Video modes offered by the back end, and presenting the buffer to it.
#include "platform/screen/display.h"

#include <gtest/gtest.h>

#include "platform/screen/headless_display.h"

namespace screen {
namespace {

// Checks which row counts the display functions offer for a given back end, and that presenting
// copies the buffer to it. The installed back end and the video buffer are shared by the whole
// process, so Installed puts both back when it goes: nothing installed, 25 rows. Declare the
// display before the Installed that points to it; destruction runs in reverse, so the pointer is
// dropped while the display still exists.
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
    bool shows43, shows50;
    int rowsFor50;
    int rowsFor43;
  };
  const Case cases[] = {
      {25, false, false, 25, 25}, {42, false, false, 25, 25}, {43, true, false, 43, 43},
      {49, true, false, 43, 43},  {50, true, true, 50, 50},   {120, true, true, 50, 50},
  };
  for (const Case& c : cases) {
    HeadlessDisplay d(c.available);
    Installed on(&d);
    EXPECT_TRUE(rowsShowable(25)) << c.available;
    EXPECT_EQ(rowsShowable(43), c.shows43) << c.available;
    EXPECT_EQ(rowsShowable(50), c.shows50) << c.available;
    EXPECT_EQ(setVideoRows(50), c.rowsFor50) << c.available;
    EXPECT_EQ(video().rows(), c.rowsFor50);
    EXPECT_EQ(setVideoRows(43), c.rowsFor43) << c.available;
    EXPECT_EQ(setVideoRows(25), 25);
    EXPECT_EQ(video().rows(), 25);
  }
}

TEST(Display, NoBackEndMeans25Rows) {
  setDisplay(nullptr);
  EXPECT_TRUE(rowsShowable(25));
  EXPECT_FALSE(rowsShowable(43));
  EXPECT_EQ(setVideoRows(50), 25);
  present();  // must not crash with nothing installed
}

TEST(Display, PresentHandsTheCurrentBufferToTheBackEnd) {
  HeadlessDisplay d;
  Installed on(&d);
  video().clear();
  video().write(2, 3, "shown", 0x1E);
  // Drawing alone reaches no back end: the count stays 0 until present() is called.
  EXPECT_EQ(d.presents(), 0);
  present();
  EXPECT_EQ(d.presents(), 1);
  EXPECT_EQ(d.frame().readText(2, 3, 5), "shown");
  video().write(2, 3, "later", 0x1E);
  EXPECT_EQ(d.frame().readText(2, 3, 5), "shown");  // a kept frame, not a live view
}

}  // namespace
}  // namespace screen
