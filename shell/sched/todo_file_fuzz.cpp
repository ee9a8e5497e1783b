// Fuzz target: any bytes as KZ_TODO.DAT, read, sorted, changed and written back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/sched/todo_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  sched::TodoList list = sched::parseTodo(bytes);
  if (list.items.size() > sched::kTodoLimit) __builtin_trap();
  for (const sched::TodoItem& item : list.items)
    if (item.line.size() > sched::kTodoLineLength || item.text().size() > sched::kTodoTextLength) __builtin_trap();
  // Nothing read is lost: what is written reads back as the same file.
  const std::string image = sched::formatTodo(list);
  if (sched::formatTodo(sched::parseTodo(image)) != image) __builtin_trap();
  if (image.size() + 1 < size) __builtin_trap();
  sched::sortTodo(list.items);
  for (size_t i = 1; i < list.items.size(); ++i)
    if (list.items[i - 1].priority() > list.items[i].priority()) __builtin_trap();
  if (!list.items.empty()) {
    list.items.front().setPriority('9');
    list.items.back().setText(bytes);
    if (list.items.back().text().size() > sched::kTodoTextLength) __builtin_trap();
  }
  return 0;
}
