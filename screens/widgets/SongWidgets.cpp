/*
 * Loads covers and labels difficulties at run time, and builds the object trees these widgets work
 * on. The builders add the component, create the child objects and fill in the references that
 * LoadSongCover and SetDifficult use later. LoadSongCover hides the old cover, asks one of two
 * loaders and lets a callback show the answer, provided Wanted still holds for that song.
 */
#include "screens/widgets/SongWidgets.h"

#include "base/dialogs/DialogArt.h"
#include "common/RunFlag.h"
#include "content/CfgSong.h"
#include "content/providers/EmbedSongAvatarLoader.h"
#include "content/providers/SongCoverManager2.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "screens/kit/DialogKit.h"
#include "screens/widgets/SongRowArt.h"

using DialogKit::Child;
using DialogKit::Rect;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace {

const Color STAR_LIT = Color::FromBytes(255, 206, 72);
const Color STAR_UNLIT = Color::FromBytes(74, 78, 100);
const Color COVER_DEFAULT = Color::FromBytes(77, 77, 115);

engine::Image* AddImage(GameObject* go, engine::SpritePtr sprite, Color color) {
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Label* AddLabel(GameObject* go, int fontSize, Color color) {
    auto* label = go->AddComponent<engine::Label>();
    label->fontSize = fontSize;
    label->bold = true;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

// The fallback of SetDifficult for a value with no sprite. The tutorial flag wins over the
// difficulty, as in TextOf and SpriteEntryOf.
Color DifficultyColor(Difficulty difficulty, bool tutorial) {
    if (tutorial) return Color::FromBytes(48, 176, 98);
    switch (difficulty) {
        case Difficulty::Hard:
            return Color::FromBytes(166, 91, 11);
        case Difficulty::Extreme:
            return Color::FromBytes(209, 48, 35);
        default:
            return Color::FromBytes(15, 146, 232);
    }
}

Color PrizeColor(Prize prize) {
    switch (prize) {
        case Prize::Gold:
            return Color::FromBytes(232, 178, 60);
        case Prize::Platinum:
            return Color::FromBytes(207, 117, 253);
        default:
            return Color::FromBytes(120, 190, 255);
    }
}

}  // namespace

// Asked by the load callbacks, which can arrive after the row has moved on to another song or is
// being torn down.
bool SongItemAvatar::Wanted(int32_t songId) const {
    return !_destroyed && !IsDestroyPending() && _data && _data->ID == songId;
}

void SongItemAvatar::LoadSongCover(const std::shared_ptr<CfgSong>& songCfg, bool isFull) {
    if (!songCfg) return;
    // Compares the size as well as the ID, so a row showing the small cover can still ask for the
    // full one.
    if (_data && _data->ID == songCfg->ID && _isFull == isFull) return;
    // Recorded before any request, because Wanted checks each answer against it, even one
    // delivered straight away.
    _data = songCfg;
    _isFull = isFull;
    // With this flag set, the song and size are remembered but nothing is loaded and the images
    // stay as they are.
    if (RunFlag::CONTENT_TOOL) return;
    // Hidden at once so that the previous song's cover doesn't stand in for the new one while it
    // loads.
    if (engine::Image* image = _image.get()) image->SetEnabled(false);
    if (engine::RawImage* raw = _rawImage.get()) raw->SetEnabled(false);
    // The callbacks hold a weak reference and the plain ID instead of `this`, as the avatar may be
    // gone when they run.
    engine::WeakRef<SongItemAvatar> self(this);
    const int32_t wanted = songCfg->ID;
    // The scene's embedded loader when none was set (the song intro's avatar, a result page's).
    if (songCfg->IsEmbedSong && !_embedSongAvatarLoader && EmbedSongAvatarLoader::IsInstanceValid())
        _embedSongAvatarLoader = EmbedSongAvatarLoader::Instance();
    // An embedded song without a loader falls through to the cover manager.
    if (songCfg->IsEmbedSong && _embedSongAvatarLoader) {
        _embedSongAvatarLoader->LoadSong(songCfg, {}, [self, wanted](std::shared_ptr<SongAvatarAsset> asset) {
            SongItemAvatar* avatar = self.get();
            // A row reused for another song drops the late answer.
            if (!avatar || !avatar->Wanted(wanted) || !asset) return;
            if (engine::Image* image = avatar->_image.get()) {
                image->sprite = avatar->_isFull ? asset->bigAvatar : asset->avatar;
                image->color = Color::white();
                image->SetEnabled(true);
            }
            if (engine::RawImage* raw = avatar->_rawImage.get()) raw->SetEnabled(false);
        });
        return;
    }
    if (!SongCoverManager2::IsInstanceValid()) return;
    SongCoverManager2::Instance()->Download(
        songCfg, isFull, gameObject(),
        [self, wanted](std::shared_ptr<CfgSong>, SongCoverManager2::TexturePtr texture,
                       SongCoverManager2::SpritePtr sprite) {
            SongItemAvatar* avatar = self.get();
            if (!avatar || !avatar->Wanted(wanted)) return;
            engine::RawImage* raw = avatar->_rawImage.get();
            engine::Image* image = avatar->_image.get();
            // A texture wins when both come. Each branch switches the other image off, so that a
            // sprite and a texture from separate answers don't show together.
            if (texture) {
                // Downloaded and cached covers come as a texture only.
                if (raw) {
                    raw->texture = texture;
                    raw->color = Color::white();
                    raw->SetEnabled(true);
                }
                if (image) image->SetEnabled(false);
            } else if (sprite) {
                if (image) {
                    image->sprite = sprite;
                    image->color = Color::white();
                    image->SetEnabled(true);
                }
                if (raw) raw->SetEnabled(false);
            }
            if (engine::Image* fallback = avatar->_imgDefaultAvatar.get()) fallback->SetEnabled(false);
        },
        !isFull);
}

std::string DifficultLabel::TextOf(const CfgSong& song) {
    if (song.IsTutorial) return "Tutorial";
    switch (song.Difficulty) {
        case Difficulty::Hard:
            return "Hard";
        case Difficulty::Extreme:
            return "Extreme";
        default:
            return "Normal";
    }
}

int DifficultLabel::SpriteEntryOf(const CfgSong& song) {
    return song.IsTutorial ? 0 : static_cast<int>(song.Difficulty);
}

void DifficultLabel::SetDifficult(const CfgSong& song) {
    // A tutorial song reports None whatever difficulty its config holds.
    _difficulty = song.IsTutorial ? Difficulty::None : song.Difficulty;
    const int entry = SpriteEntryOf(song);
    if (engine::Image* background = _imgBackground.get()) {
        // The table may be empty or shorter than the enum. With the table from SongRowArt, Extreme
        // is entry 3 and takes the red pill.
        if (entry >= 0 && entry < static_cast<int>(_sprites.size())) {
            background->sprite = _sprites[static_cast<size_t>(entry)];
            // White clears a tint left by the branch below when the label is reused.
            background->color = Color::white();
        } else {
            // A label without a sprite for the value keeps the old tint look.
            background->color = DifficultyColor(song.Difficulty, song.IsTutorial);
        }
    }
    if (engine::Label* name = _txtName.get()) name->SetText(TextOf(song));
}

SongItemAvatar* SongWidgets::BuildAvatar(GameObject* go) {
    auto* avatar = go->AddComponent<SongItemAvatar>();
    GameObject* fallback = Child("DefaultAvatar", go->transform());
    Rect(fallback)->StretchToParent();
    avatar->_imgDefaultAvatar = AddImage(fallback, DialogArt::RoundedPanel(), COVER_DEFAULT);
    avatar->_imgDefaultAvatar->type = engine::ImageType::Sliced;
    GameObject* cover = Child("Cover", go->transform());
    Rect(cover)->StretchToParent();
    avatar->_image = AddImage(cover, nullptr, Color::white());
    // Both covers start switched off, so the default look stands alone until an answer comes.
    avatar->_image->SetEnabled(false);
    GameObject* raw = Child("RawCover", go->transform());
    Rect(raw)->StretchToParent();
    auto* rawImage = raw->AddComponent<engine::RawImage>();
    rawImage->raycastTarget = false;
    rawImage->SetEnabled(false);
    avatar->_rawImage = rawImage;
    return avatar;
}

FiveStarView* SongWidgets::BuildFiveStars(GameObject* go, float starSize) {
    auto* stars = go->AddComponent<FiveStarView>();
    constexpr int STARS = 5;
    const float gap = starSize * 1.3f;
    for (int i = 0; i < STARS; ++i) {
        GameObject* star = Child("Star" + std::to_string(i), go->transform());
        Rect(star)->SetSizeDelta({starSize, starSize});
        // Centres the row on the middle star: with size 40 the gap is 52 and the stars stand at
        // -104, -52, 0, 52 and 104. The 2 is half of STARS - 1 and has to change with it.
        Rect(star)->SetAnchoredPosition({(static_cast<float>(i) - 2.0f) * gap, 0.0f});
        stars->_imgInactiveStars.push_back(AddImage(star, DialogArt::Disc(), STAR_UNLIT));
        GameObject* lit = Child("Lit", star->transform());
        Rect(lit)->StretchToParent();
        stars->_imgActiveStars.push_back(AddImage(lit, DialogArt::Disc(), STAR_LIT));
        // The three lists grow together, so index i means the same star in each.
        stars->_activeStars.push_back(lit);
    }
    // Comes last, once the lists hold all five stars.
    stars->SetStar(0);
    return stars;
}

DifficultLabel* SongWidgets::BuildDifficultLabel(GameObject* go, int fontSize) {
    auto* label = go->AddComponent<DifficultLabel>();
    label->_sprites = SongRowArt::DifficultySprites();
    // Entry 1 is Normal, a starting look until SetDifficult picks the song's own.
    engine::Image* background = AddImage(go, label->_sprites[1], Color::white());
    // The pill carries slice borders, which keep its round ends in shape when the label is wider
    // than the texture.
    background->type = engine::ImageType::Sliced;
    label->_imgBackground = background;
    GameObject* text = Child("Name", go->transform());
    Rect(text)->StretchToParent();
    label->_txtName = AddLabel(text, fontSize, Color::white());
    return label;
}

PrizeViewResult* SongWidgets::BuildPrizeView(GameObject* go, int fontSize) {
    auto* view = go->AddComponent<PrizeViewResult>();
    // The layout is worked out from this size, so the caller must size `go` first. At 200 x 40 the
    // icon is 40 square at x = -80, spanning -100 to -60, and the name takes the remaining 160,
    // centred at x = 20.
    const engine::Vector2 size = Rect(go)->sizeDelta();
    GameObject* icon = Child("Icon", go->transform());
    Rect(icon)->SetSizeDelta({size.y, size.y});
    Rect(icon)->SetAnchoredPosition({-size.x * 0.5f + size.y * 0.5f, 0.0f});
    view->_imgIcon = AddImage(icon, DialogArt::Disc(), PrizeColor(Prize::Gold));
    // Entry i belongs to the prize i steps above Gold, so the prizes must follow one another in
    // the enum.
    for (int i = 0; i < PrizeViewResult::MEDALS; ++i)
        view->_iconColors[static_cast<size_t>(i)] = PrizeColor(static_cast<Prize>(static_cast<int>(Prize::Gold) + i));
    GameObject* text = Child("Name", go->transform());
    Rect(text)->SetSizeDelta({size.x - size.y, size.y});
    Rect(text)->SetAnchoredPosition({size.y * 0.5f, 0.0f});
    view->_imgText = AddLabel(text, fontSize, Color::white());
    return view;
}
