/*
 * Both constructors register a reset hook with Engine; a OnceFlag's hook keeps its address.
 */
#include "engine/core/ResetRegistrar.h"

#include "engine/core/Engine.h"

namespace engine {

ResetRegistrar::ResetRegistrar(std::function<void()> reset) {
    Engine::Get().AddResetHook(std::move(reset));
}

OnceFlag::OnceFlag() {
    Engine::Get().AddResetHook([this] { done_ = false; });
}

}  // namespace engine
