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
//
// Values that simply go back to what they held at start-up name themselves, so the start
// value is written once, in the definition:
//
//   struct Foo { static inline float Timeout = 20.0f; static inline std::string Last = "a"; };
//   inline const engine::ResetToInitial kResetFoo(Foo::Timeout, Foo::Last);
#include <functional>
#include <tuple>

namespace engine {

class ResetRegistrar {
public:
    explicit ResetRegistrar(std::function<void()> reset);
    ResetRegistrar(const ResetRegistrar&) = delete;
    ResetRegistrar& operator=(const ResetRegistrar&) = delete;
};

// Takes a copy of each value when it is made (keep it after the values' definitions: in a
// header after the class, in a .cpp after the variables) and puts the copies back at every
// Engine::Reset.
template <typename... T>
class ResetToInitial {
public:
    explicit ResetToInitial(T&... values)
        : registrar_([&values..., initial = std::tuple<T...>(values...)] { std::tie(values...) = initial; }) {}
    ResetToInitial(const ResetToInitial&) = delete;
    ResetToInitial& operator=(const ResetToInitial&) = delete;

private:
    ResetRegistrar registrar_;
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
