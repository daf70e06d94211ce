// decode_now.cpp -- decoding in a browser page, which has no threads: a file is decoded on
// the game's thread when it is first wanted (a picture at its first draw, an effect at its
// first play), so a screen's loading never waits for pictures it does not draw yet.
#include "../backend.h"

// Decoding ahead would only move the same work to an earlier frame of the same thread.
void decode_start(DecodeJob*) {}

bool decode_wait(DecodeJob* job) {
  if (job->state == JOB_IDLE) {
    job->state = JOB_RUNNING;
    job->run(job);
    job->state = JOB_DONE;
  }
  return true;
}

// Nothing can be stuck in a job: it is either done or never begun.
bool decode_forget(DecodeJob*) { return true; }
