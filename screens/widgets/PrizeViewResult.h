#pragma once
// The medal badge of a result: hidden below Gold, else shown with the medal's colour and name
// (entry prize - Gold of the look tables).
#include <array>
#include <string>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class PrizeViewResult : public engine::Component {
public:
    // Gold, Platinum, Diamond, Diamond_Perfect.
    static constexpr int MEDALS = 4;
    std::array<engine::Color, MEDALS> _iconColors{};
    std::array<std::string, MEDALS> _texts{"GOLD", "PLATINUM", "DIAMOND", "PERFECT"};
    engine::WeakRef<engine::Image> _imgIcon;
    engine::WeakRef<engine::Label> _imgText;

    void SetPrize(Prize prize);
    Prize ShownPrize() const { return _prize; }

private:
    Prize _prize = Prize::Star_0;
};
