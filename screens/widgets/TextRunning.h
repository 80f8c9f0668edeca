#pragma once
// A marquee label: a text narrower than its label stands still; a wider one is shown twice,
// `_space` spaces apart, and every cycle waits 2 x `_delay` seconds, then slides left at one
// label width per `_duration` seconds until the second copy stands where the first began,
// and starts over. Only a text that needs it runs (on scaled time, moved by this component's
// per-frame hook, so that a row showing a new text makes nothing); disabling the label stops it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

class TextRunning : public engine::Component {
public:
    engine::WeakRef<engine::Label> _text;
    float _duration = 5.0f;  // seconds per width of the label's rectangle
    int _space = 8;          // spaces between the two copies
    int _delay = 1;          // seconds of each pause

    const std::string& Text() const { return _rawText; }
    // Stores the text and restarts the marquee.
    void SetText(const std::string& text);

    bool IsRunning() const { return _running; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Restart();

    std::string _rawText;
    std::string _shown;  // the two copies, kept so that a new text reuses its room
    bool _running = false;
    float _elapsed = 0;   // seconds into the current cycle
    float _pauses = 0;    // the two pauses of a cycle, seconds
    float _move = 0;      // the slide of a cycle, seconds
    float _distance = 0;  // how far the slide goes, canvas units
};
