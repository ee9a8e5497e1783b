// The terminal back end: owns the tty, renders the cell buffer to it and restores it on the way out.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/screen/display.h"
#include "platform/screen/frame_renderer.h"
#include "platform/screen/terminal_caps.h"

namespace screen {

class TerminalDisplay : public Display {
 public:
  // Takes the controlling terminal (stdin/stdout when both are ttys, else /dev/tty);
  // nullptr when there is none.
  static std::unique_ptr<TerminalDisplay> open();
  // Takes the terminal on the given descriptors (not owned) with the terminfo entry
  // `term` (empty: $TERM). Tests hand it a pseudo-terminal.
  TerminalDisplay(int inFd, int outFd, const std::string& term = "");
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  // Renders what changed since the last frame in one write. While the terminal is
  // smaller than 80 x rows it shows a request to enlarge it and waits.
  void present(const Screen& s) override;
  int availableRows() const override;
  // Cooked mode, modes off, cursor shown for a child; resume takes it back and repaints.
  void suspend() override;
  void resume() override;
  // BEL, unless the terminal is handed to a child.
  void bell() override;

  int inputFd() const { return inFd_; }
  // Bytes for the terminal, written at once (after any frame already sent).
  void writeRaw(std::string_view bytes);
  // enable is written now and on resume; disable on suspend, at exit and from the
  // signal handlers.
  void addModeStrings(std::string enable, std::string disable);
  // Readable when the window size changed; the input wait may poll it and call present().
  int resizeFd() const;
  // Picks up a pending window-size change (repaints at the next present); true if one came.
  bool checkResize();

  const TerminalCaps& caps() const { return caps_; }
  int columns() const { return cols_; }
  int rows() const { return rows_; }

 private:
  void readSize();
  void enter(bool resuming);
  void leave();
  void writeAll(std::string_view bytes);
  void showEnlargeRequest(int wantedRows);
  void updateRestoreBuffer();

  struct TtyModes;

  int inFd_;
  int outFd_;
  int ttyFd_;
  std::unique_ptr<TtyModes> original_;  // the modes found, put back on every way out
  int ownedFd_ = -1;
  TerminalCaps caps_;
  FrameRenderer renderer_;
  std::string enableModes_;
  std::string disableModes_;  // newest first, so modes unwind in reverse order
  Screen last_;
  bool haveLast_ = false;
  bool suspended_ = false;
  bool ownsSession_ = false;
  int rows_ = 25;
  int cols_ = 80;
};

}  // namespace screen
