/*
 * Turns a prize into the colours, name and sprite entries of a song row. Setup is the way in: it
 * records the prize, asks LookOf for the name and colours, then either switches the sprites to the
 * prize's entry or hands over to StateToDefault. Each widget is reached through a weak reference
 * and tested before use, so a row may lack some of them.
 */
#include "screens/widgets/SongEditionView.h"

#include <cctype>

#include "base/ui/ImageSwitcher.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

using engine::Color;

namespace {

// The prize names are plain ASCII words.
std::string Upper(std::string text) {
    // std::toupper is undefined for negative values, which a plain char may hold, hence the cast
    // to unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

SongEditionView::PrizeLook SongEditionView::LookOf(Prize prize) {
    switch (prize) {
        case Prize::Gold:
            return {"Gold", true, Color::FromBytes(124, 82, 9), Color::FromBytes(124, 82, 9),
                    Color::FromBytes(166, 96, 88, 100)};
        case Prize::Platinum:
            return {"Platinum", true, Color::white(), Color::white(), Color::FromBytes(207, 117, 253, 100)};
        // Both diamonds share the name and colours; only the entry computed in Setup (2 or 3)
        // tells them apart.
        case Prize::Diamond:
        case Prize::Diamond_Perfect:
            return {"Diamond", true, Color::FromBytes(24, 43, 83), Color::black(), Color::FromBytes(82, 102, 167, 140)};
        default:
            return {};
    }
}

void SongEditionView::Setup(Prize prize) {
    _currentPrize = prize;
    const PrizeLook look = LookOf(prize);
    if (look.changesColors) {
        if (engine::Label* l = _txtSongName.get()) l->color = look.title;
        if (engine::Label* l = _txtSinger.get()) l->color = look.singer;
        if (engine::Image* bg = _imgBackground.get()) bg->color = look.background;
    }
    engine::Label* name = _txtName.get();
    // Below Gold the name is empty, so this clears the text of an earlier prize when a row is
    // reused.
    if (name) name->SetText(_isUpperCase ? Upper(look.name) : look.name);
    if (prize >= Prize::Gold) {
        const int entry = static_cast<int>(prize) - static_cast<int>(Prize::Gold);
        if (ImageSwitcher* tab = _imgSongTab.get()) {
            if (engine::Image* image = tab->Image()) image->color = Color::white();
            tab->Set(entry);
        }
        if (ImageSwitcher* icon = _imgIcon.get()) icon->Set(entry);
        if (ImageSwitcher* splash = _imgSplash.get()) {
            splash->Set(entry);
            splash->gameObject()->SetActive(true);
        }
        // The width is read after SetText above, so it measures the new name: a name 120 units
        // wide gets a 200 unit background. The height is kept.
        if (engine::RectTransform* bg = _rectBackground.get(); bg && name)
            bg->SetSizeDelta({name->preferredWidth() + NAME_PADDING, bg->sizeDelta().y});
    } else {
        StateToDefault();
    }
    if (engine::RectTransform* mask = _rectMaskName.get())
        mask->SetAnchoredPosition({mask->anchoredPosition().x, NAME_MASK_Y});
}

void SongEditionView::StateToDefault() {
    if (ImageSwitcher* tab = _imgSongTab.get()) {
        tab->SetDefault();
        if (engine::Image* image = tab->Image()) image->color = _defaultSongTabColor;
    }
    if (engine::Label* l = _txtSongName.get()) l->color = Color::white();
    if (engine::Label* l = _txtSinger.get()) l->color = Color::white();
    if (ImageSwitcher* splash = _imgSplash.get()) splash->gameObject()->SetActive(false);
}
