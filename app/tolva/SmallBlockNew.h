#pragma once
// The game executable's operator new and delete: forwarded to malloc and free, until
// SmallBlockNew::Arm makes the calling thread's blocks of up to 512 bytes come from an
// engine::SmallBlocks stretch instead (engine/core/SmallBlocks.h).
#include <cstddef>

namespace SmallBlockNew {

// From now on the calling thread's small blocks come from a stretch of `bytes` bytes taken from
// the heap at once; a block of the stretch deleted on another thread is not reused. Once per
// process (a later call does nothing); nothing under the sanitizers, which keep their own
// operator new. Returns whether it took effect.
bool Arm(size_t bytes);

}  // namespace SmallBlockNew
