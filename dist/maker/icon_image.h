// The program icon kzephi.ico: one 32 x 32, 16-colour image in the icon file format.
#pragma once

#include <string>

namespace distmaker {

std::string makeIcon();

}  // namespace distmaker
