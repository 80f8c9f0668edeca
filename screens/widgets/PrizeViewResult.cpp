/*
 * Shows or hides the medal badge for a prize.
 */
#include "screens/widgets/PrizeViewResult.h"

#include "engine/core/GameObject.h"

void PrizeViewResult::SetPrize(Prize prize) {
    _prize = prize;
    const int entry = static_cast<int>(prize) - static_cast<int>(Prize::Gold);
    // Prizes below Gold give a negative entry, so this check also keeps the index inside both
    // tables.
    if (entry < 0 || entry >= MEDALS) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (auto* icon = _imgIcon.get()) icon->color = _iconColors[static_cast<size_t>(entry)];
    if (auto* text = _imgText.get()) text->SetText(_texts[static_cast<size_t>(entry)]);
}
