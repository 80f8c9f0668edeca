#pragma once
// A number label with an icon: writes prefix + the number with thousands separators and
// rebuilds the layouts around it at once and again one frame later (the label's size is
// known only after it is drawn once). SetTweenValue counts the label from one number to
// another.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

class IconValueView : public engine::Component {
public:
    engine::WeakRef<engine::Label> _txtValue;
    engine::WeakRef<engine::RectTransform> _icon;
    std::vector<engine::WeakRef<engine::RectTransform>> _dynamicSizeObjects;
    float _tweenDuration = 0.5f;

    void SetValue(int32_t coin, const std::string& prefix);
    void SetTweenValue(int32_t oldCoin, int32_t newCoin, const std::string& prefix);
    void Refresh();
    engine::Label* GetText() const { return _txtValue.get(); }
    engine::RectTransform* GetIcon() const { return _icon.get(); }

protected:
    void OnEnable() override;

private:
    void RefreshNowAndNextFrame();
};
