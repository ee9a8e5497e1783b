// %-substitution in batch lines: %0-%9, %% and %NAME%.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/command/batch_file.h"

namespace command {

using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// A parameter that is missing and an undefined variable give empty text; a lone '%'
// with no closing one is dropped.
std::string expandBatchLine(std::string_view line, const BatchFile& batch, const EnvLookup& env);

}  // namespace command
