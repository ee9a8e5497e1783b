// To-do list entry point.
#include "shell/sched/todo_list.h"

namespace sched {

void todoListScreen(core::Shell&) {}

}  // namespace sched
