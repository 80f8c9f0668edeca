#pragma once
// The loading scene's controller: reads the transition kind, shows a status line and hands
// the open overlay to the transition of that kind.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Routine.h"
#include "shell/scenes/LoadingType.h"

class Loading_Base;
namespace engine {
class Label;
}

class SceneLoading : public engine::Component {
public:
    static inline ::LoadingType LoadingType = ::LoadingType::Splash_To_Home;

    // Builds the loading scene's object with its controller and the five transitions.
    static void Build();

    const std::string& Status() const { return _txtStatus; }
    // The transition started for the current kind, null before it starts.
    Loading_Base* Started() const { return _started.get(); }

protected:
    void Start() override;

private:
    engine::Routine Run();
    std::string _txtStatus;
    // The status line, drawn over the loading overlay's backdrop.
    engine::WeakRef<engine::Label> _statusLabel;
    engine::WeakRef<Loading_Base> _started;
};

// A fresh game after Engine::Reset: the start-up kind of transition.
inline const engine::ResetToInitial kResetSceneLoading(SceneLoading::LoadingType);
