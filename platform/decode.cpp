// decode.cpp -- background decoding of image and sound files.
//
// Loading a picture or an effect returns at once; a worker thread of low priority decodes
// the files in the order they were asked for, leaving the game's own thread free to open
// its window and show its first pictures. The first use of a file still waiting is decoded
// on the spot; one being decoded is waited for.
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "backend.h"

enum { DECODE_THREADS = 1, DECODE_NICENESS = 10 };

// Made once and never destroyed: the worker waits on it until the process ends, so its
// destructor must not run at exit.
static struct Decoder {
  std::mutex lock;
  std::condition_variable work_ready, job_done;
  std::deque<DecodeJob*> queue;
  bool workers_started = false;
}& dec = *new Decoder;

// Claims a queued job for this thread; false when another thread has it.
static bool claim(DecodeJob* job) {
  int expected = JOB_QUEUED;
  return job->state.compare_exchange_strong(expected, JOB_RUNNING);
}

static void finish(DecodeJob* job) {
  job->run(job);
  std::lock_guard<std::mutex> hold(dec.lock);
  job->state = JOB_DONE;
  dec.job_done.notify_all();
}

static void worker() {
  setpriority(PRIO_PROCESS, (id_t)syscall(SYS_gettid), DECODE_NICENESS);
  for (;;) {
    DecodeJob* job;
    bool mine;
    {
      // Taken from the queue and claimed under the lock: once the lock is let go, a job
      // another thread has claimed is never touched here again (it may be freed).
      std::unique_lock<std::mutex> hold(dec.lock);
      dec.work_ready.wait(hold, [] { return !dec.queue.empty(); });
      job = dec.queue.front();
      dec.queue.pop_front();
      mine = claim(job);
    }
    if (mine) finish(job);
  }
}

void decode_async(DecodeJob* job) {
  std::lock_guard<std::mutex> hold(dec.lock);
  job->state = JOB_QUEUED;
  if (!dec.workers_started) {
    for (int i = 0; i < DECODE_THREADS; i++) std::thread(worker).detach();
    dec.workers_started = true;
  }
  dec.queue.push_back(job);
  dec.work_ready.notify_one();
}

void decode_wait(DecodeJob* job) {
  if (job->state == JOB_DONE) return;
  if (claim(job)) {
    // Still queued: run it here. The worker that later meets it in the queue skips it,
    // so it must not be freed before the queue has moved past it.
    finish(job);
    return;
  }
  std::unique_lock<std::mutex> hold(dec.lock);
  dec.job_done.wait(hold, [job] { return job->state == JOB_DONE; });
}

void decode_forget(DecodeJob* job) {
  decode_wait(job);
  std::lock_guard<std::mutex> hold(dec.lock);
  for (auto it = dec.queue.begin(); it != dec.queue.end(); ++it)
    if (*it == job) {
      dec.queue.erase(it);
      break;
    }
}
