#pragma once
// A marquee label: a text narrower than its label stands still; a wider one is shown twice,
// `_space` spaces apart, and every cycle waits 2 x `_delay` seconds, then slides left at one
// label width per `_duration` seconds until the second copy stands where the first began,
// and starts over. Only a text that needs it runs a sequence; disabling the label kills it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Label;
}

class TextRunning : public engine::Component {
public:
    engine::WeakRef<engine::Label> _text;
    float _duration = 5.0f;  // seconds per width of the label's rectangle
    int _space = 8;          // spaces between the two copies
    int _delay = 1;          // seconds of each pause

    const std::string& Text() const { return _rawText; }
    // Stores the text and restarts the marquee.
    void SetText(const std::string& text);

    bool IsRunning() const;
    const engine::SequencePtr& RunningSequence() const { return _mySequence; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Restart();
    void Kill();

    std::string _rawText;
    engine::SequencePtr _mySequence;
};
