#include "platform/dos/read_ahead_crew.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

namespace dos {
namespace {

// Each part once, whatever the rounds before it asked for: more parts than there are
// threads yet, fewer, and one alone.
TEST(ReadAheadCrew, EveryPartRunsOnceInEveryRound) {
  for (unsigned n : {8u, 3u, 1u, 8u, 12u, 2u, 12u}) {
    std::vector<std::atomic<int>> ran(n);
    runInParts(n, [&ran](unsigned i) { ran[i].fetch_add(1); });
    for (unsigned i = 0; i < n; ++i) EXPECT_EQ(ran[i].load(), 1) << "part " << i << " of " << n;
  }
}

// Part 0 is the caller's; the others run beside it, so the stats are shared out at all.
TEST(ReadAheadCrew, OtherPartsRunOnOtherThreads) {
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::thread::id> where(4);
  runInParts(4, [&where](unsigned i) { where[i] = std::this_thread::get_id(); });
  EXPECT_EQ(where[0], caller);
  for (unsigned i = 1; i < 4; ++i) {
    EXPECT_NE(where[i], caller) << i;
    for (unsigned k = 1; k < i; ++k) EXPECT_NE(where[i], where[k]) << i << " and " << k;
  }
}

// A signal for the program waits for the thread that runs it, which has it blocked for a
// moment, rather than going to one of the helpers that stay between rounds.
std::atomic<int> signalsOnMain{0}, signalsOnHelpers{0};
pthread_t mainThread;
void noteWhere(int) { (pthread_equal(pthread_self(), mainThread) ? signalsOnMain : signalsOnHelpers).fetch_add(1); }

TEST(ReadAheadCrew, SignalsForTheProgramStayOffItsHelpers) {
  runInParts(8, [](unsigned) {});  // helpers there and waiting
  mainThread = pthread_self();
  struct sigaction was{};
  struct sigaction note{};
  note.sa_handler = noteWhere;
  sigaction(SIGUSR1, &note, &was);
  sigset_t usr1, before;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &usr1, &before);
  ::kill(::getpid(), SIGUSR1);
  ::usleep(20000);  // time for a helper to take it, were it let
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGUSR1, &was, nullptr);
  EXPECT_EQ(signalsOnHelpers.load(), 0);
  EXPECT_EQ(signalsOnMain.load(), 1);
}

// A child forked after a round has none of the parent's threads: it must not wait on them.
TEST(ReadAheadCrew, AForkedChildGetsACrewOfItsOwn) {
  runInParts(4, [](unsigned) {});
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::atomic<int> ran{0};
    runInParts(4, [&ran](unsigned) { ran.fetch_add(1); });
    ::_exit(ran.load() == 4 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace dos
