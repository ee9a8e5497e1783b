// KZ_TODO.DAT reading, sorting and writing.
#include "shell/sched/todo_file.h"

#include <utility>

#include "shell/core/record_file.h"

namespace sched {
namespace {

// The DOS end-of-file mark.
constexpr char kCtrlZ = 0x1A;

}  // namespace

// A line shorter than two bytes is filled up first, so that the text still starts at offset 2: an
// empty line becomes the digit and a TAB.
void TodoItem::setPriority(char digit) {
  if (line.empty()) line = "\t";
  if (line.size() == 1) line += '\t';
  line[0] = digit;
}

void TodoItem::setText(std::string_view text) {
  if (line.empty()) line = "1";
  if (line.size() == 1) line += '\t';
  line.resize(2);
  line += text.substr(0, kTodoTextLength);
  // Otherwise the old tail would be written back behind the new text.
  rest.clear();
}

TodoList parseTodo(std::string_view file) {
  std::string_view bytes = file;
  // Only one mark at the very end is dropped; any other stays part of its line.
  if (!bytes.empty() && bytes.back() == kCtrlZ) bytes.remove_suffix(1);
  TodoList list;
  size_t at = 0;
  while (at < bytes.size()) {
    if (list.items.size() == kTodoLimit) {
      // The tail keeps its end-of-file mark: dropping it would change the next read.
      list.overflow = std::string(file.substr(at));
      break;
    }
    size_t cr = bytes.find('\r', at);
    std::string_view line = bytes.substr(at, cr == std::string_view::npos ? std::string_view::npos : cr - at);
    at = cr == std::string_view::npos ? bytes.size() : cr + 1;
    // CR ends a line and an LF after it is optional; an LF on its own stays in the text.
    if (cr != std::string_view::npos && at < bytes.size() && bytes[at] == '\n') ++at;
    TodoItem item;
    item.line = std::string(line.substr(0, kTodoLineLength));
    if (line.size() > kTodoLineLength) item.rest = std::string(line.substr(kTodoLineLength));
    list.items.push_back(std::move(item));
  }
  return list;
}

std::string formatTodo(const TodoList& list) {
  std::string out;
  for (const TodoItem& item : list.items) out += item.line + item.rest + "\r\n";
  out += list.overflow;
  return out;
}

// Not stable: with 2a, 2b, 1 the first swap gives 1, 2b, 2a. An empty line has priority 0 and
// comes first.
void sortTodo(std::vector<TodoItem>& items) {
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j)
      if (items[i].priority() > items[j].priority()) std::swap(items[i], items[j]);
}

TodoList readTodoFile(core::Shell& shell) {
  return parseTodo(core::readSystemFile(shell, kTodoFileName));
}

void writeTodoFile(core::Shell& shell, const TodoList& list) {
  core::replaceSystemFile(shell, kTodoFileName, {formatTodo(list)});
}

}  // namespace sched
