#pragma once
// A frame stepped by a headless run that waits for loads: songs and lists read on the worker
// pool, answers from the network.

namespace engine {

// Steps one frame of `seconds`. While no request is on the network, it first lets the worker
// pool finish its jobs (for at most a tenth of a second), whose results the frame then runs: a
// local load so takes the same frames however fast the workers ran, instead of frames spun
// until they are done, and the clock reads the same when the waiting ends. While a request is
// on the network the frame is stepped at once and the thread then rests a millisecond: the
// answer takes wall time whatever the frames do.
void StepLoadingFrame(float seconds);

}  // namespace engine
