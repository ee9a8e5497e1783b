// A back end with no terminal: keeps the last presented frame for tests to read.
#pragma once

#include "platform/screen/display.h"

namespace screen {

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(int rows = 25) : rows_(rows) {}

  void present(const Screen& s) override;
  int availableRows() const override { return rows_; }
  void suspend() override { ++suspends_; }
  void resume() override { ++resumes_; }
  void bell() override { ++bells_; }

  void setAvailableRows(int rows) { rows_ = rows; }
  // The buffer as it was at the last present (a blank 25-row screen before any).
  const Screen& frame() const { return frame_; }
  int presents() const { return presents_; }
  int suspends() const { return suspends_; }
  int resumes() const { return resumes_; }
  int bells() const { return bells_; }

 private:
  int rows_;
  Screen frame_;
  int presents_ = 0;
  int suspends_ = 0;
  int resumes_ = 0;
  int bells_ = 0;
};

}  // namespace screen
