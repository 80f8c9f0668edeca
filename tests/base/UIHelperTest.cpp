/*
 * Checks the list, placement, scale and alpha helpers against real engine objects. The fixture
 * resets the engine around each test and creates one holder; the list helpers walk its children,
 * pass an item and the child's RowView to a callback, and fall back on a row builder when there
 * are too few children. RowView keeps what the callback received, while the built counter
 * separates reused rows from new ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/core/ColorHelper.h"
#include "base/ui/UIHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

using engine::Engine;
using engine::GameObject;
using engine::Transform;

namespace {

// Keeps the last item and index bound to a row; -1 is no child position, so an unbound row differs
// from row 0.
struct RowView : engine::Component {
    std::string item;
    int index = -1;
};

class UIHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        holder = GameObject::Create("Holder")->transform();
    }
    void TearDown() override { Engine::Get().Reset(); }

    // A holder with `rows` children named Row0.., each with a RowView.
    void AddRows(int rows) {
        for (int i = 0; i < rows; ++i) GameObject::Create("Row" + std::to_string(i), holder)->AddComponent<RowView>();
    }
    GameObject* Child(int i) const { return holder->GetChild(i)->gameObject(); }

    // The lambda reads built through this at call time, so it does not matter that built is
    // declared further down. ParseListView replaces the name given here.
    UIHelper::RowBuilder builder = [this](Transform* parent) {
        ++built;
        auto* row = GameObject::Create("built", parent);
        row->AddComponent<RowView>();
        return row;
    };
    std::function<void(const std::string&, RowView*, int)> bind = [](const std::string& item, RowView* v, int i) {
        v->item = item;
        v->index = i;
    };

    Transform* holder = nullptr;
    int built = 0;
};

TEST_F(UIHelperTest, ScaleIsAgainstANineBySixteenPortraitScreen) {
    struct Case {
        int width, height;
        float scale;
    };
    // The expected value is width / height divided by 9 / 16: 1536x2048 gives 0.75 / 0.5625 =
    // 1.3333, and 720x1600 gives 0.45 / 0.5625 = 0.8.
    for (Case c : {Case{1080, 1920, 1.0f}, Case{1536, 2048, 1.3333334f}, Case{720, 1600, 0.8f}}) {
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(UIHelper::CalculateScale(), c.scale, 1e-5f) << c.width << "x" << c.height;
    }
}

TEST_F(UIHelperTest, SetPositionCopiesThePlacementButNotThePivot) {
    auto* src = GameObject::CreateWith<engine::RectTransform>("src", holder)->transform();
    auto* dst = GameObject::CreateWith<engine::RectTransform>("dst", holder)->transform();
    auto* s = static_cast<engine::RectTransform*>(src);
    auto* d = static_cast<engine::RectTransform*>(dst);
    d->SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
    d->SetAnchoredPosition({12, -34});
    d->SetSizeDelta({-20, 40});
    d->SetPivot({0, 1});
    // The first argument receives the placement and the second supplies it, so src is the one that
    // changes. Its pivot stays centred although d has (0, 1).
    UIHelper::SetPosition(s, d);
    EXPECT_EQ(s->anchorMin(), d->anchorMin());
    EXPECT_EQ(s->anchorMax(), d->anchorMax());
    EXPECT_EQ(s->anchoredPosition(), d->anchoredPosition());
    EXPECT_EQ(s->sizeDelta(), d->sizeDelta());
    EXPECT_EQ(s->pivot(), (engine::Vector2{0.5f, 0.5f}));
}

TEST_F(UIHelperTest, ParseListViewUsesChildrenThenBuildsNamedRows) {
    AddRows(3);
    std::vector<std::string> items = {"a", "b", "c", "d", "e"};
    // Five items meet three children: items 0 to 2 go to the existing rows, 3 and 4 to built ones,
    // which are named after the first child and their own index.
    std::vector<RowView*> views = UIHelper::ParseListView<std::string, RowView>(holder, items, bind, builder);
    ASSERT_EQ(views.size(), 5u);
    EXPECT_EQ(built, 2);
    ASSERT_EQ(holder->childCount(), 5);
    EXPECT_EQ(Child(3)->name(), "Row0-Clone-3");
    EXPECT_EQ(Child(4)->name(), "Row0-Clone-4");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(views[i], Child(i)->GetComponent<RowView>());
        EXPECT_EQ(views[i]->item, items[i]);
        EXPECT_EQ(views[i]->index, i);
        EXPECT_TRUE(Child(i)->activeSelf());
    }

    // Fewer items: the spare rows are hidden, and the list is bound again without building.
    views = UIHelper::ParseListView<std::string, RowView>(holder, {"z"}, bind, builder);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->item, "z");
    EXPECT_EQ(built, 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Child(i)->activeSelf(), i == 0) << i;
}

TEST_F(UIHelperTest, ParseListViewSkipsRowsWithoutAView) {
    AddRows(1);
    GameObject::Create("Divider", holder);  // child 1 has no RowView
    AddRows(1);
    int calls = 0;
    std::function<void(const std::string&, RowView*, int)> count = [&](const std::string&, RowView*, int) { ++calls; };
    // Items are matched to children by position, so the one that falls on Divider is dropped:
    // three items give two views, and no extra row makes up for it. The result is packed, hence
    // views[1] belongs to child 2.
    auto views = UIHelper::ParseListView<std::string, RowView>(holder, {"a", "b", "c"}, count, builder);
    EXPECT_EQ(views.size(), 2u);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(views[1], Child(2)->GetComponent<RowView>());
}

TEST_F(UIHelperTest, ParseListViewBuildsFromARegisteredTemplate) {
    engine::Templates::Register("Rows/Song", [](Transform* parent) {
        auto* row = GameObject::Create("song", parent);
        row->AddComponent<RowView>();
        return row;
    });
    AddRows(1);
    // A Prefab takes the builder's place by naming a registered template path; the copy gets the
    // same kind of clone name.
    auto views = UIHelper::ParseListView<std::string, RowView>(holder, {"a", "b"}, bind, engine::Prefab{"Rows/Song"});
    EXPECT_EQ(views.size(), 2u);
    EXPECT_EQ(Child(1)->name(), "Row0-Clone-1");
    engine::Templates::Unregister("Rows/Song");
}

TEST_F(UIHelperTest, AppendListViewTakesTheFirstHiddenRowElseBuildsOne) {
    AddRows(3);
    UIHelper::HideListView(holder);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Child(i)->activeSelf());
    // Leaves rows 1 and 2 hidden, so x takes child 1, y takes child 2, and z finds no hidden row
    // and is built as child 3.
    Child(0)->SetActive(true);

    std::vector<std::string> seen;
    std::function<void(const std::string&, RowView*)> add = [&](const std::string& item, RowView* v) {
        v->item = item;
        seen.push_back(item);
    };
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument list.
    EXPECT_TRUE((UIHelper::AppendListView<std::string, RowView>(holder, "x", add, builder)));
    EXPECT_TRUE(Child(1)->activeSelf());
    EXPECT_EQ(Child(1)->GetComponent<RowView>()->item, "x");
    EXPECT_TRUE((UIHelper::AppendListView<std::string, RowView>(holder, "y", add, builder)));
    EXPECT_EQ(built, 0);
    EXPECT_TRUE((UIHelper::AppendListView<std::string, RowView>(holder, "z", add, builder)));
    EXPECT_EQ(built, 1);
    ASSERT_EQ(holder->childCount(), 4);
    EXPECT_EQ(Child(3)->GetComponent<RowView>()->item, "z");
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "y", "z"}));

    // A built row without a RowView cannot be bound: the call returns false and add is not run, so
    // seen keeps three entries.
    UIHelper::RowBuilder bare = [](Transform* parent) { return GameObject::Create("bare", parent); };
    EXPECT_FALSE((UIHelper::AppendListView<std::string, RowView>(holder, "w", add, bare)));
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(UIHelperTest, AHolderWithoutATemplateRowIsALoggedNoOp) {
    engine::LogCapture log;
    // The first child serves as the template row, so an empty holder gives nothing to start from
    // even though a builder is passed. The two calls log two messages in all and build nothing.
    EXPECT_TRUE((UIHelper::ParseListView<std::string, RowView>(holder, {"a"}, bind, builder)).empty());
    std::function<void(const std::string&, RowView*)> add = [](const std::string&, RowView*) {};
    EXPECT_FALSE((UIHelper::AppendListView<std::string, RowView>(holder, "a", add, builder)));
    EXPECT_EQ(built, 0);
    EXPECT_EQ(holder->childCount(), 0);
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_TRUE(log.Contains("no row template"));
}

TEST_F(UIHelperTest, SetAlphaKeepsTheRendererColour) {
    auto* renderer = GameObject::Create("sprite")->AddComponent<engine::SpriteRenderer>();
    renderer->color = {0.2f, 0.4f, 0.6f, 1.0f};
    ColorHelper::SetAlpha(renderer, 0.0f);
    EXPECT_EQ(renderer->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
    ColorHelper::SetAlpha(nullptr, 0.5f);  // a missing renderer is no crash
}

}  // namespace
