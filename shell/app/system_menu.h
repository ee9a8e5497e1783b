// The System Commands that change a setting: display, blanker, rows, mouse, page scroll,
// keyboard clearing and the key rate.
#pragma once

#include <cstdint>

#include "shell/app/app.h"

namespace app {

void displayCommand(App& app, uint16_t key);
void blankerCommand(App& app, uint16_t key);
void rowsCommand(App& app, uint16_t key);
void mouseCommand(App& app, uint16_t key);
void pageScrollCommand(App& app, uint16_t key);
void keyboardClearingCommand(App& app, uint16_t key);
void keyRateCommand(App& app, uint16_t key);

}  // namespace app
