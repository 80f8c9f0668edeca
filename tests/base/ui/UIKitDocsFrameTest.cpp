// A sample panel built from the interface kit, drawn headless: buttons in each state, a time
// counter, a number label and a list of rows whose icons are switched. The frame is written
// to TOLVA_DOCS_DIR when it is set (the documentation picture), else to a temporary file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/dialogs/DialogArt.h"
#include "base/time/DateTime.h"
#include "base/time/UtcTime.h"
#include "base/ui/ImageSwitcher.h"
#include "base/ui/animations/IconValueView.h"
#include "base/ui/animations/TimeCounter.h"
#include "base/ui/buttons/MyButton.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/base/ui/UIKitTestScene.h"
#include "tests/engine/TempFolder.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Color PANEL = Color::FromBytes(28, 30, 44);
const Color ACCENT = Color::FromBytes(72, 200, 255);
const Color TEXT = Color::FromBytes(245, 246, 250);

class UIKitDocsFrameTest : public UIKitTest {
protected:
    // Returns the box inactive; callers switch it on, usually after adding its components.
    // Positions are relative to the parent with y up.
    GameObject* Box(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 at) {
        GameObject* go = MakeInactive(name, parent);
        Rect(go)->SetSizeDelta(size);
        Rect(go)->SetAnchoredPosition(at);
        return go;
    }
    // Sliced drawing keeps the rounded corners their size while the middle stretches, so one
    // sprite serves buttons, rows and the large panel.
    engine::Image* Panel(GameObject* go, Color color) {
        auto* image = go->AddComponent<engine::Image>();
        image->sprite = DialogArt::RoundedPanel();
        image->type = engine::ImageType::Sliced;
        image->color = color;
        return image;
    }
    // The label gets its own child object, centred on the parent, and is returned so that callers
    // can restyle or move it.
    engine::Label* Text(GameObject* parent, const std::string& text, int size, Vector2 boxSize = {600, 60}) {
        GameObject* go = Box("Text", parent->transform(), boxSize, {});
        go->SetActive(true);
        auto* label = go->AddComponent<engine::Label>();
        label->SetText(text);
        label->fontSize = size;
        label->color = TEXT;
        label->alignment = engine::TextAnchor::MiddleCenter;
        return label;
    }
    static engine::SpritePtr Swatch(uint8_t r, uint8_t g, uint8_t b) {
        return engine::Sprite::Create(engine::Texture::Create(8, 8, {r, g, b, 255}));
    }
};

TEST_F(UIKitDocsFrameTest, HeadlessFrameShowsASamplePanel) {
    // Freezes UTC time at the counter's start value, so the remaining time cannot drift while
    // frames are stepped.
    UtcTime::SetNowOverride(1767000000000);
    GameObject* panel = Box("Panel", root, {960, 1560}, {0, 0});
    Panel(panel, PANEL);
    panel->SetActive(true);
    GameObject* title = Box("Title", panel->transform(), {900, 90}, {0, 660});
    title->SetActive(true);
    Text(title, "Interface kit", 56, {900, 90})->bold = true;

    // Four buttons, each held in one state.
    const char* names[] = {"Normal", "Highlighted", "Pressed", "Disabled"};
    std::vector<MyButton*> buttons;
    for (int i = 0; i < 4; ++i) {
        // Column from i % 2, row from i < 2: button 2, "Pressed", lands at (-215, 300). The pixel
        // samples below repeat these offsets, so both must change together.
        GameObject* go =
            Box(names[i], panel->transform(), {400, 130}, {i % 2 == 0 ? -215.0f : 215.0f, i < 2 ? 470.0f : 300.0f});
        Panel(go, ACCENT);
        auto* button = go->AddComponent<MyButton>();
        // The blue parts run 255, 200, 140 and 110 for highlighted, normal, pressed and disabled.
        // The checks at the end compare blue, where the accent colour is at its full 255.
        button->colors.highlightedColor = Color::FromBytes(255, 255, 255);
        button->colors.normalColor = Color::FromBytes(200, 200, 200);
        button->colors.pressedColor = Color::FromBytes(120, 120, 140);
        button->colors.disabledColor = Color::FromBytes(110, 110, 110, 140);
        Text(go, names[i], 40);
        go->SetActive(true);
        buttons.push_back(button);
    }
    // The buttons get one active frame before any pointer event reaches them.
    Step();
    buttons[1]->OnPointerEnter(pointer);
    buttons[2]->OnPointerEnter(pointer);
    // A press follows an enter, as with a real pointer. No up event is sent, so the button stays
    // pressed for the picture.
    buttons[2]->OnPointerDown(pointer);
    buttons[3]->SetInteractable(false);

    // A counter and a number label.
    GameObject* counterBox = Box("Counter", panel->transform(), {860, 90}, {0, 150});
    counterBox->SetActive(true);
    auto* counter = counterBox->AddComponent<TimeCounter>();
    counter->_txtTimeTMP = Text(counterBox, "", 44, {860, 90});
    // The end lies 3725000 ms after the frozen now: 3600 + 120 + 5 seconds, shown as 01:02:05 in
    // place of {0}.
    counter->Initialize(DateTime(1767000000000, DateTimeKind::Utc),
                        DateTime(1767000000000 + 3725000, DateTimeKind::Utc), "Next song in {0}");
    GameObject* coinsBox = Box("Coins", panel->transform(), {860, 80}, {0, 60});
    coinsBox->SetActive(true);
    auto* coins = coinsBox->AddComponent<IconValueView>();
    coins->_txtValue = Text(coinsBox, "", 40, {860, 80});
    coins->SetValue(1234567, "Score ");

    // A list whose row icons come from an image switcher: by index, the default for an index
    // out of range, and hidden when there is no default.
    const std::vector<engine::SpritePtr> sprites = {Swatch(255, 94, 120), Swatch(120, 230, 110), Swatch(250, 200, 60)};
    const engine::SpritePtr fallback = Swatch(150, 150, 170);
    struct Row {
        const char* title;
        int index;
        bool withDefault;
    } rows[] = {
        {"Rock", 0, true}, {"Pop", 1, true}, {"Hard", 2, true}, {"Unknown genre", 7, true}, {"No icon", 7, false}};
    // Rows are 130 apart and 110 high, which leaves gaps of 20. Their centres run from -80 down to
    // -600, inside the panel's lower edge at -780.
    for (int i = 0; i < 5; ++i) {
        GameObject* row = Box(std::string("Row") + rows[i].title, panel->transform(), {860, 110},
                              {0, -80.0f - 130.0f * static_cast<float>(i)});
        Panel(row, Color::FromBytes(44, 48, 70));
        row->SetActive(true);
        GameObject* icon = Box("Icon", row->transform(), {80, 80}, {-360, 0});
        icon->AddComponent<engine::Image>();
        auto* switcher = icon->AddComponent<ImageSwitcher>();
        switcher->_sprites = sprites;
        // Left unset for the last row, so that SetDefault has nothing to show and must hide the
        // icon.
        if (rows[i].withDefault) switcher->_defaultSprite = fallback;
        icon->SetActive(true);
        if (rows[i].withDefault)
            switcher->Set(rows[i].index);
        else
            switcher->SetDefault();
        engine::Label* title = Text(row, rows[i].title, 40, {600, 90});
        // Shifted right to clear the icon: the 600 wide text box now spans -240 to 360, and the
        // icon ends at -320.
        engine::AsRectTransform(title->transform())->SetAnchoredPosition({60, 0});
    }
    StepSeconds(0.3f);  // the press and tint tweens settle

    const testkit::FramePicture picture("ui-kit.png");
    const std::string path = picture.string();
    ASSERT_TRUE(engine::Screenshot::SaveFrame(path));
    ASSERT_TRUE(std::filesystem::exists(path));

    // A second rendering, kept in memory for reading pixels; it must be freed here.
    SDL_Surface* frame = engine::Screenshot::RenderFrameToSurface();
    ASSERT_NE(frame, nullptr);
    // Takes y upwards like the layout, while surface rows run from the top: yUp 0 is row h - 1.
    auto pixel = [&](int x, int yUp) {
        uint8_t r, g, b, a;
        const int y = frame->h - 1 - yUp;
        // Rows are stepped by pitch, in bytes, because a surface row may be longer than its
        // pixels.
        const auto* row = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch;
        // Reads four bytes at once, so the frame must have 32-bit pixels.
        SDL_GetRGBA(*reinterpret_cast<const uint32_t*>(row + x * frame->format->BytesPerPixel), frame->format, &r, &g,
                    &b, &a);
        return std::array<int, 3>{r, g, b};
    };
    // The panel is centred on the canvas, so layout offsets are added straight to the frame's
    // centre. This needs one canvas unit to equal one pixel.
    const int cx = frame->w / 2, cy = frame->h / 2;
    // Button faces near their left edges: highlighted brighter than normal, pressed and
    // disabled darker.
    const auto normal = pixel(cx - 215 - 170, cy + 470);
    // Buttons are 400 wide, so 170 left of the centre is 30 inside the edge, away from the centred
    // caption.
    const auto highlighted = pixel(cx + 215 - 170, cy + 470);
    // Sampled 50 inside the edge instead of 30, which leaves more room if the press tween changes
    // the face's size.
    const auto pressed = pixel(cx - 215 - 150, cy + 300);
    const auto disabled = pixel(cx + 215 - 170, cy + 300);
    // The first row's icon and the hidden icon of the last row.
    const auto rockIcon = pixel(cx - 360, cy - 80);
    // The fifth row is four steps of 130 below the first, at -600.
    const auto noIcon = pixel(cx - 360, cy - 80 - 4 * 130);
    // The samples are copies, so the surface can go before they are compared.
    SDL_FreeSurface(frame);
    // Gives the real clock back before the comparisons, so that later tests do not run on the
    // frozen time.
    UtcTime::SetNowOverride(std::nullopt);
    EXPECT_GT(highlighted[2], normal[2]);
    EXPECT_LT(pressed[2], normal[2]);
    EXPECT_LT(disabled[2], normal[2]);
    // The first swatch has red 255, far above the row's 44.
    EXPECT_GT(rockIcon[0], 200);
    // The limit of 80 lies between the row panel's red of 44 and the fallback swatch's 150, so a
    // default icon drawn by mistake would fail.
    EXPECT_LT(noIcon[0], 80);  // the row's own panel shows through
    EXPECT_EQ(counter->_txtTimeTMP->text(), "Next song in 01:02:05");
}

}  // namespace
