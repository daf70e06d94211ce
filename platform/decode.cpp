// decode.cpp -- decoding of image and sound files off the game's thread.
//
// Loading an effect returns at once; a worker thread of low priority decodes the files in
// the order they were asked for, leaving the game's own thread free to open its window and
// show its first pictures. A file wanted before the worker has reached it, or one never
// queued (a picture is decoded when it is first drawn), is decoded at once on a thread of
// its own. Nothing is ever decoded on the game's thread, and the game waits for a file only
// so long: one that takes longer (a damaged file that sends a decoder into an endless loop)
// counts as undecodable, and the frames go on.
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "backend.h"

enum { DECODE_NICENESS = 10 };

int decode_patience_ms = 2000;

// Made once and never destroyed: the worker waits on it until the process ends, so its
// destructor must not run at exit.
static struct Decoder {
  std::mutex lock;
  std::condition_variable work_ready, job_done;
  std::deque<DecodeJob*> queue;
  bool worker_started = false;
}& dec = *new Decoder;

// Runs a job taken out of the queue; under the lock on entry and on return.
static void run_job(DecodeJob* job, std::unique_lock<std::mutex>& hold) {
  job->state = JOB_RUNNING;
  hold.unlock();
  job->run(job);
  hold.lock();
  job->state = JOB_DONE;
  dec.job_done.notify_all();
}

static void worker() {
  setpriority(PRIO_PROCESS, (id_t)syscall(SYS_gettid), DECODE_NICENESS);
  std::unique_lock<std::mutex> hold(dec.lock);
  for (;;) {
    dec.work_ready.wait(hold, [] { return !dec.queue.empty(); });
    DecodeJob* job = dec.queue.front();
    dec.queue.pop_front();
    job->on_worker = true;
    run_job(job, hold);
    // A job the game gave up on had a new worker started in this one's place.
    if (job->abandoned) return;
  }
}

static void start_worker() { std::thread(worker).detach(); }

// A job wanted now: off the queue, onto a thread of its own at normal priority.
static void run_alone(DecodeJob* job) {
  std::unique_lock<std::mutex> hold(dec.lock);
  run_job(job, hold);
}

// Takes a queued job out of the queue; under the lock.
static void unqueue(DecodeJob* job) {
  auto it = std::find(dec.queue.begin(), dec.queue.end(), job);
  if (it != dec.queue.end()) dec.queue.erase(it);
}

void decode_async(DecodeJob* job) {
  std::lock_guard<std::mutex> hold(dec.lock);
  job->state = JOB_QUEUED;
  if (!dec.worker_started) {
    start_worker();
    dec.worker_started = true;
  }
  dec.queue.push_back(job);
  dec.work_ready.notify_one();
}

// A job not yet begun starts at once on a thread of its own; under the lock.
static void start_alone(DecodeJob* job) {
  if (job->state != JOB_QUEUED && job->state != JOB_IDLE) return;
  unqueue(job);
  job->state = JOB_RUNNING;
  std::thread(run_alone, job).detach();
}

void decode_start(DecodeJob* job) {
  std::lock_guard<std::mutex> hold(dec.lock);
  if (!job->abandoned) start_alone(job);
}

bool decode_wait(DecodeJob* job) {
  if (job->state == JOB_DONE) return true;
  std::unique_lock<std::mutex> hold(dec.lock);
  if (job->abandoned) return false;
  start_alone(job);
  auto patience = std::chrono::milliseconds(decode_patience_ms);
  if (dec.job_done.wait_for(hold, patience, [job] { return job->state == JOB_DONE; }))
    return true;
  job->abandoned = true;
  if (job->on_worker) start_worker();  // the stuck one leaves when (if ever) it finishes
  return false;
}

bool decode_forget(DecodeJob* job) {
  {
    std::lock_guard<std::mutex> hold(dec.lock);
    if (job->state == JOB_QUEUED || job->state == JOB_IDLE) {
      unqueue(job);
      job->state = JOB_DONE;
      return true;
    }
  }
  return decode_wait(job);
}
