#pragma once
// Small components that switch objects on and off from their object's hooks, configured in
// the scene builders: kept across scene loads, hidden when created, children hidden, phone
// builds only, per-platform object sets, show/hide lists on enable or at start-up, numbered
// steps, and an empty marker.
//
// Builders set the lists before they activate the object: the creation hook reads them.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

// Keeps its (root) object across scene loads.
class DontDestroyMe : public engine::Component {
protected:
    void Awake() override;
};

// Deactivates the listed objects when created.
class HideInAwake : public engine::Component {
public:
    std::vector<engine::WeakRef<engine::GameObject>> _hideObjects;

protected:
    void Awake() override;
};

// Deactivates every direct child of its object when created.
class HideMyChildren : public engine::Component {
protected:
    void Awake() override;
};

// Deactivates its own object on every build target but iOS.
class IosOnly : public engine::Component {
protected:
    void Awake() override;
};

// One platform's object set.
class PlatformObjectsData : public engine::Component {
public:
    std::vector<engine::WeakRef<engine::Transform>> HideObjects;
    std::vector<engine::WeakRef<engine::Transform>> ShowObjects;
    std::vector<engine::WeakRef<engine::Button>> DisableComponents;
    std::vector<engine::WeakRef<engine::Button>> EnableComponents;
};

// Applies its phone set at start (editor and web sets are kept for those builds only).
class PlatformObjects : public engine::Component {
public:
    engine::WeakRef<PlatformObjectsData> Editor;
    engine::WeakRef<PlatformObjectsData> WebGL;
    engine::WeakRef<PlatformObjectsData> Mobile;

protected:
    void Start() override;

private:
    void Do(PlatformObjectsData* data);
};

// Shows and hides its lists each time it is enabled; with revert, gives every listed object
// back the state it had when the component was created when it is disabled.
class ShowHideInEnable : public engine::Component {
public:
    bool _revertStateWhenHideMe = false;
    std::vector<engine::WeakRef<engine::GameObject>> _showObjects;
    std::vector<engine::WeakRef<engine::GameObject>> _hideObjects;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<const engine::GameObject*, std::pair<engine::WeakRef<engine::GameObject>, bool>> _originalStatus;
};

// Shows and hides its lists once: when created (`_actionInAwait`) or when it starts.
class ShowHideInStartup : public engine::Component {
public:
    bool _actionInAwait = false;
    std::vector<engine::WeakRef<engine::GameObject>> _showObjects;
    std::vector<engine::WeakRef<engine::GameObject>> _hideObjects;

protected:
    void Awake() override;
    void Start() override;

private:
    void Do(bool active);
};

struct ShowHideObjectByStepData {
    std::string toolTip;
    std::vector<engine::WeakRef<engine::Transform>> showObjects;
    std::vector<engine::WeakRef<engine::Transform>> hideObjects;
};

// Numbered steps (from 0) of objects to show and hide; the current step is applied at start.
class ShowHideObjectsByStep : public engine::Component {
public:
    std::vector<ShowHideObjectByStepData> data;
    int32_t curStep = 0;
    bool hideAllObjIfNotInActiveStep = false;

    // The next step; past the last one it is a caller error and applies nothing.
    void NextStep(bool onlyMe);
    // Step `step`; outside 0..count - 1 it is a caller error and applies nothing.
    void SetStep(int32_t step, bool onlyMe);

protected:
    void Start() override;

private:
    bool ValidStep(int32_t step) const { return step >= 0 && step < static_cast<int32_t>(data.size()); }
    void ApplyStep(int32_t step);
    void HideAllObjectOfStep(int32_t step);
};

// A marker with no behaviour.
class WhoActiveMe : public engine::Component {
protected:
    void OnEnable() override {}
    void OnDisable() override {}
};
