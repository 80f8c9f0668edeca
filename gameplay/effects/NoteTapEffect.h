#pragma once
// The base of every pooled tap and fail effect. The manager takes a free pooled object,
// calls OnUse and then Run; the effect checks its lifetime on every fifth frame and, once
// its duration has passed, deactivates itself, which hands it back to its pool.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ConfigNote;

class NoteTapEffect : public engine::Component {
public:
    // Lifetimes are tested on every _INTERVAL-th frame, advancing by that many frame times.
    static constexpr int _INTERVAL = 5;

    // Scene value: how long the effect shows, in seconds.
    float _duration = 0.5f;

    // Starts the effect at a world point. `size` and `playAnim` matter to the kinds that use
    // them; `speed` is the note's travel per second; `data` may be null.
    virtual void Run(engine::Vector3 position, float size, bool playAnim, float speed, const ConfigNote* data);
    // The effect is over: deactivates the object (the kinds stop their tweens after it).
    virtual void OnUnused();
    // Takes the pooled object: activates it.
    void OnUse();

    bool IsRunning() const { return _running; }
    float ElapsedTime() const { return _elapsedTime; }

protected:
    void Update() override;

    float _elapsedTime = 0.0f;
    bool _running = false;
    float _speed = 0.0f;
};
