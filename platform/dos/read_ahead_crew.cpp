// The threads that share out a large folder's stats, kept between searches.
#include "platform/dos/read_ahead_crew.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace dos {
namespace {

class Crew {
 public:
  // Never freed: its threads wait on it until the program ends. A forked child has none
  // of the parent's threads, so it starts a crew of its own.
  static Crew& get() {
    static Crew* crew = nullptr;
    if (!crew || crew->owner_ != ::getpid()) crew = new Crew;
    return *crew;
  }

  void run(unsigned n, const std::function<void(unsigned)>& part) {
    std::lock_guard oneAtATime(calls_);
    std::unique_lock lock(m_);
    while (helpers_ + 1 < n && start()) {
    }
    const unsigned shared = std::min(n - 1, helpers_);
    job_ = &part;
    next_ = 1;
    parts_ = shared + 1;
    left_ = shared;
    ++round_;
    wake_.notify_all();
    lock.unlock();
    part(0);
    for (unsigned i = shared + 1; i < n; ++i) part(i);  // no thread could be had for these
    lock.lock();
    done_.wait(lock, [this] { return left_ == 0; });
    job_ = nullptr;
  }

 private:
  // With m_ held: the new thread joins from the next round on. It blocks every signal, so
  // that the program's handlers (the terminal's restore, a resize) keep running on the
  // thread that set them up, not on one that only waits here.
  bool start() {
    sigset_t all, was;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &was);
    bool started = true;
    try {
      std::thread([this, seen = round_] { work(seen); }).detach();
    } catch (const std::system_error&) {
      started = false;
    }
    pthread_sigmask(SIG_SETMASK, &was, nullptr);
    if (started) ++helpers_;
    return started;
  }

  // Takes at most one part a round; `seen` is the last round it has been through.
  void work(unsigned seen) {
    std::unique_lock lock(m_);
    for (;;) {
      wake_.wait(lock, [&] { return round_ != seen && next_ < parts_; });
      seen = round_;
      const unsigned i = next_++;
      const std::function<void(unsigned)>& part = *job_;
      lock.unlock();
      part(i);
      lock.lock();
      if (--left_ == 0) done_.notify_one();
    }
  }

  const pid_t owner_ = ::getpid();
  std::mutex calls_;
  std::mutex m_;
  std::condition_variable wake_, done_;
  const std::function<void(unsigned)>* job_ = nullptr;
  unsigned helpers_ = 0, round_ = 0, next_ = 0, parts_ = 0, left_ = 0;
};

}  // namespace

void runInParts(unsigned n, const std::function<void(unsigned)>& part) {
  if (n == 0) return;
  if (n == 1) {
    part(0);
    return;
  }
  Crew::get().run(n, part);
}

}  // namespace dos
