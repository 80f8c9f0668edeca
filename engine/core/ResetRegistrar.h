#pragma once
// Process-wide state resets in one place. Engine::Reset gives the next test a fresh engine;
// the game's statics (flags, values shared by subsystems, "said once" warnings) must come
// back fresh with it. Their owner registers the reset once, beside the statics, and
// Engine::Reset runs every registered reset after the scene objects are gone:
//
//   // Foo.cpp, next to the functions of Foo
//   namespace {
//   const engine::ResetRegistrar kResetFoo([] { Foo::ResetStatics(); });
//   }
//
//   // a header-only owner
//   inline const engine::ResetRegistrar kResetRunFlag([] { RunFlag::ResetStatics(); });
//
// A registrar in a .cpp is linked in only with its file, so keep it in the file that defines
// the owner's functions (whatever uses the owner then links it). No test resets a static by
// hand.
#include <functional>

namespace engine {

class ResetRegistrar {
public:
    explicit ResetRegistrar(std::function<void()> reset);
    ResetRegistrar(const ResetRegistrar&) = delete;
    ResetRegistrar& operator=(const ResetRegistrar&) = delete;
};

// A one-shot flag for what is said once per run ("... is not connected yet"), cleared again
// by Engine::Reset:
//
//   static engine::OnceFlag said;
//   if (said.First()) Log::Warning("...");
class OnceFlag {
public:
    OnceFlag();
    OnceFlag(const OnceFlag&) = delete;
    OnceFlag& operator=(const OnceFlag&) = delete;
    // True the first time since the start or the last Engine::Reset.
    bool First() {
        if (done_) return false;
        done_ = true;
        return true;
    }

private:
    bool done_ = false;
};

}  // namespace engine
