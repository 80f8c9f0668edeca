#pragma once
// The bounce of the note holder when a note passes untouched: the lanes' contents sink back
// and settle, then return to rest when play goes on.
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

class Missing_NotTap : public engine::Component {
public:
    void Play();
    void Rewind();

    bool IsPlaying() const { return _mySequence && _mySequence->IsPlaying(); }

protected:
    void OnDestroy() override;

private:
    void Kill();

    engine::SequencePtr _mySequence;
};
