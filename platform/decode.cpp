// decode.cpp -- decoding of image and sound files off the game's thread.
//
// A file is decoded when it is first wanted (a picture at its first draw, or ahead of it
// when a screen asks; an effect at its first play), on a thread of its own, so that the
// game's thread never decodes. The game waits for a file only so long: one that takes
// longer (a damaged file that sends a decoder into an endless loop) counts as undecodable,
// and the frames go on.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "backend.h"

int decode_patience_ms = 2000;

// Made once and never destroyed: a thread stuck in a file may wait on it until the process
// ends, so its destructor must not run at exit.
static struct Decoder {
  std::mutex lock;
  std::condition_variable job_done;
}& dec = *new Decoder;

static void run_alone(DecodeJob* job) {
  job->run(job);
  std::lock_guard<std::mutex> hold(dec.lock);
  job->state = JOB_DONE;
  dec.job_done.notify_all();
}

// A job not yet begun starts at once on a thread of its own; under the lock.
static void start_alone(DecodeJob* job) {
  if (job->state != JOB_IDLE) return;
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
  job->abandoned = true;  // the stuck thread leaves when (if ever) it finishes
  return false;
}

bool decode_forget(DecodeJob* job) {
  {
    std::lock_guard<std::mutex> hold(dec.lock);
    if (job->state == JOB_IDLE) {
      job->state = JOB_DONE;
      return true;
    }
  }
  return decode_wait(job);
}
