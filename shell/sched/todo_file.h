// KZ_TODO.DAT: the to-do items as lines of priority, TAB and text; reading, sorting, writing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/shell.h"

namespace sched {

constexpr std::string_view kTodoFileName = "KZ_TODO.DAT";
constexpr size_t kTodoLimit = 200;
constexpr size_t kTodoTextLength = 54;
constexpr size_t kTodoLineLength = 2 + kTodoTextLength;

struct TodoItem {
  // The line as shown: priority, separator (normally a TAB) and text, at most 56 bytes.
  std::string line;
  // What a damaged line held beyond 56 bytes: never shown, written back unless edited.
  std::string rest;

  uint8_t priority() const { return line.empty() ? 0 : uint8_t(line[0]); }
  std::string_view text() const { return line.size() > 2 ? std::string_view(line).substr(2) : std::string_view(); }
  void setPriority(char digit);
  void setText(std::string_view text);
};

struct TodoList {
  std::vector<TodoItem> items;
  // Lines beyond the 200 the list holds, kept verbatim (with their line ends) for writing back.
  std::string overflow;
};

TodoList parseTodo(std::string_view bytes);
std::string formatTodo(const TodoList& list);

// The shell's exchange sort on the priority byte: an earlier item swaps with every later
// one of a smaller priority; equal priorities never swap with each other.
void sortTodo(std::vector<TodoItem>& items);

// Both end the shell through the fatal system-file path when the file cannot be used.
// Writing goes to KZ_TODO.NEW first, so a full disk leaves the old file as it was.
TodoList readTodoFile(core::Shell& shell);
void writeTodoFile(core::Shell& shell, const TodoList& list);

}  // namespace sched
