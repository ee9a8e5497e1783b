// Running the built programs from tests without a shell.
#include "platform/run_program/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace run_program {

RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::pair<std::string, std::string>>& env, const std::string& cwd,
                     const std::string& input) {
  RunResult result;
  char inName[] = "/tmp/vortalix-stdin-XXXXXX";
  int inFd = ::mkstemp(inName);
  if (inFd < 0) return result;
  ::unlink(inName);
  if (::write(inFd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return result;
  ::lseek(inFd, 0, SEEK_SET);
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;

  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& [n, v] : env) replaced = replaced || n == name;
    if (!replaced) envStrings.push_back(entry);
  }
  for (const auto& [n, v] : env) envStrings.push_back(n + "=" + v);
  std::vector<char*> envp;
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : argStrings) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inFd, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  ::close(inFd);
  if (rc != 0) {
    ::close(pipeFds[0]);
    return result;
  }
  char buf[4096];
  ssize_t n = 0;
  while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) result.output.append(buf, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string binary(const std::string& name) {
  const char* bin = std::getenv("VORTALIX_BIN");
  return std::string(bin ? bin : "build/bin") + "/" + name;
}

TempFolder::TempFolder() {
  char name[] = "/tmp/vortalix-test-XXXXXX";
  if (::mkdtemp(name)) path_ = name;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& relative, const std::string& content, bool executable) const {
  std::filesystem::path p = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
  if (executable) ::chmod(p.c_str(), 0755);
}

std::string TempFolder::read(const std::string& relative) const {
  std::ifstream f(std::filesystem::path(path_) / relative, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool TempFolder::exists(const std::string& relative) const {
  return std::filesystem::exists(std::filesystem::path(path_) / relative);
}

}  // namespace run_program
