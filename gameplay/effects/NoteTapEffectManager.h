#pragma once
// Shows the pooled tap and fail effects where notes were hit or missed, at once or a number
// of frames later through its frame-delayed queue. Which pool tag a note kind uses is fixed
// by the two tables below; which effect class a tag carries is up to its template.
#include <string>
#include <vector>

#include "base/pools/SimpleObjectPooler.h"
#include "engine/core/Object.h"
#include "gameplay/effects/INoteTapEffectManager.h"
#include "gameplay/effects/NoteTapEffectCreateRequest.h"

class NoteTapEffect;

class NoteTapEffectManager : public INoteTapEffectManager {
public:
    // Scene value: the pooler holding the tap and fail effects under their pool tags.
    engine::WeakRef<SimpleObjectPooler> _pooler;

    NoteTapEffectManager();

    // Queues a success (isFail false) or fail effect, fired `delayFrames` passes from now.
    void Show_Delay(NoteType direction, engine::Vector3 position, int delayFrames, float speed, bool isFail, float size,
                    bool playAnim, const ConfigNote* data) override;
    // The success effect of a note kind now (drawn without its clip).
    void Show(NoteType direction, engine::Vector3 position, float size, float speed, const ConfigNote* data) override;
    // The returning form of Show by kind: the effect shown, or null.
    NoteTapEffect* ShowEffect(NoteType direction, engine::Vector3 position, float size, float speed,
                              const ConfigNote* data);
    // The effect of one pool tag now; null when the pool has no free effect.
    NoteTapEffect* Show(std::string_view poolName, engine::Vector3 position, float size, bool playAnim, float speed,
                        const ConfigNote* data);
    // The fail effect of a note kind now.
    NoteTapEffect* ShowFail(NoteType direction, engine::Vector3 position, float size, float speed, bool playAnim,
                            const ConfigNote* data);

    // The pool tag of a kind's success effect; null for kinds without one.
    static const char* SuccessPoolName(NoteType direction);
    // The pool tag of a kind's fail effect (a switch note's depends on its path).
    static const char* FailPoolName(NoteType direction, const ConfigNote* data);

    const std::vector<NoteTapEffectCreateRequest>& PendingRequests() const { return _createEffectRequests; }

protected:
    void Update() override;

private:
    std::vector<NoteTapEffectCreateRequest> _createEffectRequests;
};
