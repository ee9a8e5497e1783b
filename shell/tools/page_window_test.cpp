// Tests for the Pages and Tools on Page windows as the running shell shows them.
#include "shell/tools/page_window.h"

#include <gtest/gtest.h>

#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "shell/app/startup.h"
#include "shell/core/window_record.h"
#include "shell/tools/page_record.h"
#include "shell/app/test_app.h"
#include "shell/tools/tool_record.h"

namespace tools {
namespace {

using input::kLeftShift;

std::string tool(const std::string& name, const std::vector<ToolLine>& lines) {
  std::string r = encodeHeaderLine({name, 0});
  for (const ToolLine& l : lines) r += encodeCommandLine(l);
  return r;
}

// The Pages and Tools on Page rows, and which of them carry the bar.
struct Windows {
  std::vector<std::string> pages, refs;
  std::vector<bool> pageBars, refBars;
};

// A shell on three pages; FIRST and HELP have tools whose one line is a G line.
struct PageShell : app::testing::TestApp {
  std::vector<Windows> seen;  // when each key arrived

  PageShell() {
    home.write("KZ_PAGES.DAT", encodePageRecord("FIRST", {{'B', "BACK"}, {'G', "GOHELP"}, {'E', "EMPTYGO"}}) +
                                   encodePageRecord("HELP", {{'A', "HELPTOOL"}, {'E', "EMPTYGO"}}) +
                                   encodePageRecord("OTHER", {}));
    home.write("KZ_TOOLS.DAT", ";v3.0 \r\n" + tool("GOHELP", {{kConditionBase, 'G', "he"}}) +
                                   tool("EMPTYGO", {{kConditionBase, 'G', ""}}) + tool("HELPTOOL", {}));
    input::setKeyHook([this] {
      const screen::Screen& v = console.video();
      const uint8_t bar = shell.colour(settings::ColourItem::CurrentEntries);
      Windows w;
      for (int row = 5; row <= 8; ++row) {
        w.pages.push_back(v.readText(row, 1, 8));
        w.pageBars.push_back(v.attrAt(row, 1) == bar);
        w.refs.push_back(v.readText(row, 11, 16));
        w.refBars.push_back(v.attrAt(row, 11) == bar);
      }
      seen.push_back(w);
    });
  }
};

TEST(PageWindows, GoToPageLineRedrawsBothWindowsOnTheNewPage) {
  struct Case {
    std::vector<input::KeyEvent> keys;  // from the first page, in Tools on Page
    std::vector<bool> pageBars;         // Pages rows FIRST, HELP, OTHER and the empty one
    std::vector<std::string> refs;
  };
  const Case cases[] = {
      {{{'G', kLeftShift}}, {false, true, false, false}, {"A HELPTOOL      ", "E EMPTYGO       ", std::string(16, ' ')}},
      // From another window: both page windows change all the same.
      {{{input::key::Right, 0}, {'G', kLeftShift}}, {false, true, false, false},
       {"A HELPTOOL      ", "E EMPTYGO       ", std::string(16, ' ')}},
      // An empty text goes to the first page.
      {{{'G', kLeftShift}, {'E', kLeftShift}}, {true, false, false, false},
       {"B BACK          ", "G GOHELP        ", "E EMPTYGO       "}},
  };
  for (const Case& c : cases) {
    PageShell s;
    for (const input::KeyEvent& k : c.keys) s.console.pushKey(k);
    s.console.pushKey('x');
    EXPECT_EQ(app::runShell(s.app, std::nullopt), 0);
    ASSERT_EQ(s.seen.size(), c.keys.size() + 1);
    const Windows& w = s.seen.back();  // when x arrived
    EXPECT_EQ(w.pages[0], "FIRST   ");
    EXPECT_EQ(w.pages[1], "HELP    ");
    EXPECT_EQ(w.pageBars, c.pageBars) << c.keys.size();
    EXPECT_EQ(std::vector<std::string>(w.refs.begin(), w.refs.begin() + 3), c.refs) << c.keys.size();
    EXPECT_EQ(w.refBars, (std::vector<bool>{true, false, false, false})) << c.keys.size();
  }
}

TEST(PageWindows, DeletedPagesCounterReachesTheSettingsFile) {
  struct Case {
    std::string_view what;
    uint8_t counter;  // in the settings file before the start
    std::vector<input::KeyEvent> keys;
    uint8_t saved;
    bool compacted;
  };
  const Case cases[] = {
      {"delete page", 3, {{'p', 0}, {'d', 0}, {input::key::Enter, 0}}, 4, false},
      {"changed page, then quit", 3, {{'p', 0}, {'r', 0}, {input::key::Esc, 0}, {'x', 0}}, 4, false},
      {"the 20th deletion", 19, {{'p', 0}, {'r', 0}, {input::key::Esc, 0}, {'x', 0}}, 0, true},
  };
  for (const Case& c : cases) {
    PageShell s;
    s.toolsFile(tool("SYS_CHANGE", {{kConditionBase, '#', "rem change"}}));
    std::string settings = s.home.read("KZ_INIT1.DAT");
    settings[0x3E3] = char(c.counter);
    s.home.write("KZ_INIT1.DAT", settings);
    for (const input::KeyEvent& k : c.keys) s.console.pushKey(k);
    app::runShell(s.app, std::nullopt);
    EXPECT_EQ(uint8_t(s.home.read("KZ_INIT1.DAT")[0x3E3]), c.saved) << c.what;
    const std::string pages = s.home.read("KZ_PAGES.DAT");
    const bool deletedLeft = pages.rfind(" \xFE", 0) == 0 || pages.find("\n \xFE") != std::string::npos;
    EXPECT_EQ(!deletedLeft, c.compacted)
        << c.what << ": " << pages;
  }
}

TEST(PageWindows, SettingsKeepTheHeaderLineOfThePageOnScreen) {
  struct Case {
    std::vector<input::KeyEvent> keys;
    std::string header;
  };
  const Case cases[] = {
      {{{input::key::Left, 0}, {input::key::Down, 0}, {'x', 0}}, "P\xFEHELP    ,\x02\r\n"},
      {{{'p', 0}, {'r', 0}, {input::key::Esc, 0}, {'x', 0}}, "P\xFE" "FIRST   ,\x02\r\n"},  // written with one less
  };
  for (const Case& c : cases) {
    PageShell s;
    for (const input::KeyEvent& k : c.keys) s.console.pushKey(k);
    app::runShell(s.app, std::nullopt);
    EXPECT_EQ(s.home.read("KZ_INIT1.DAT").substr(0x3D5, 14), c.header) << c.keys.size();
  }
}

}  // namespace
}  // namespace tools
