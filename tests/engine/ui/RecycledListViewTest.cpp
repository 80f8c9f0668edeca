/*
 * Drives a list that keeps row objects only for the items in view, and checks which items are
 * shown, where they land and how many row objects were made. The fixture registers two templates,
 * builds a masked scroll view around them, and Init supplies a provider that logs each index it is
 * asked for. Tests then scroll by dragging, by jumping to an item or by velocity. Most expected
 * values follow from 50-unit rows in a 300-unit viewport.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"
#include "engine/core/Templates.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecycledListView.h"
#include "engine/ui/ScrollRect.h"

namespace engine::testing {
namespace {

// A 200 x 300 viewport over rows 50 units high; the second template is a 100-unit footer.
class RecycledListViewTest : public UITest {
protected:
    // The base set-up comes first because MakeRect needs its canvas, and the templates must be
    // registered before the list is given their names.
    void SetUp() override {
        UITest::SetUp();
        Templates::Register("Test/Row", [](Transform* parent) {
            GameObject* go = GameObject::CreateWith<RectTransform>("Row", parent);
            AsRectTransform(go->transform())->SetSizeDelta({200, 50});
            go->AddComponent<Image>();
            return go;
        });
        Templates::Register("Test/Footer", [](Transform* parent) {
            GameObject* go = GameObject::CreateWith<RectTransform>("Footer", parent);
            AsRectTransform(go->transform())->SetSizeDelta({200, 100});
            return go;
        });
        view = MakeRect("view", nullptr, {0, 0}, {200, 300});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        // The height of 10 is a placeholder; the list sets the content's height from its item
        // count.
        scroll->content = MakeRect("content", view, {0, 0}, {200, 10});
        list = view->gameObject()->AddComponent<RecycledListView>();
        // The order matters: the provider in Init picks template 0 for a row and 1 for the footer.
        list->AddItemTemplate("Test/Row");
        list->AddItemTemplate("Test/Footer");
    }
    // Registration goes through static calls and not through the fixture, so the names are taken
    // back before the next test registers them again.
    void TearDown() override {
        Templates::Unregister("Test/Row");
        Templates::Unregister("Test/Footer");
        UITest::TearDown();
    }
    // The provider reads footerAt each time it is called, so a test that wants a footer must set
    // it before Init. Indices past the footer get nullptr, which the list must accept as an item
    // without a row.
    void Init(int count) {
        list->InitListView(count, [this](RecycledListView& v, int index) -> ListItem* {
            requests.push_back(index);
            if (index < 0 || index > footerAt) return nullptr;
            return v.NewListViewItem(v.ItemTemplateName(index == footerAt ? 1 : 0));
        });
    }
    // Goes by position among the shown rows and skips positions without one, so the result can be
    // shorter than shownItemCount.
    std::vector<int> ShownIndices() const {
        std::vector<int> out;
        for (int i = 0; i < list->shownItemCount(); ++i)
            if (ListItem* it = list->GetShownItemByIndex(i)) out.push_back(it->itemIndex());
        return out;
    }

    RectTransform* view = nullptr;
    ScrollRect* scroll = nullptr;
    RecycledListView* list = nullptr;
    std::vector<int> requests;
    // Far above any item count used here, so there is no footer unless a test lowers it.
    int footerAt = 1 << 30;
};

TEST_F(RecycledListViewTest, MakesRowsOnlyForItemsInView) {
    Init(1000);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // 300 / 50 = 6 rows fill the viewport exactly at offset 0, with no spare one made ahead.
    EXPECT_EQ(list->createdRowCount(), 6);
    EXPECT_FLOAT_EQ(scroll->content->height(), 1000 * 50.0f);
    // Row 2 sits 100 units below the top of the viewport.
    ListItem* row2 = list->GetShownItemByItemIndex(2);
    ASSERT_NE(row2, nullptr);
    EXPECT_EQ(row2->rectTransform()->WorldRect(), (Rect{0, 150, 200, 50}));
    EXPECT_EQ(list->GetShownItemByItemIndex(40), nullptr);
}

TEST_F(RecycledListViewTest, DraggingReusesRowsInsteadOfMakingNewOnes) {
    Init(1000);
    // Without this the content could coast on after the release, and the exact indices below would
    // not hold.
    scroll->inertia = false;
    PointerInput::Drag({100, 50}, {100, 280}, 10);  // content up by 230: items 4.6 onwards
    Step();
    // The view covers 230 to 530, which touches items 4 (200 to 250) to 10 (500 to 550). That is
    // seven rows, one more than at rest, so a single new row object is enough.
    EXPECT_EQ(ShownIndices(), (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
    EXPECT_LE(list->createdRowCount(), 7);
    // Thirty drags of 240 add 7200 to the first 230, which puts the front row near 7430 / 50 =
    // 148. The bound on created rows must hold all the way there.
    for (int frame = 0; frame < 30; ++frame) {
        PointerInput::Drag({100, 50}, {100, 290}, 4);
        Step();
    }
    EXPECT_LE(list->createdRowCount(), 8);
    EXPECT_GT(ShownIndices().front(), 100);
}

TEST_F(RecycledListViewTest, MovePanelPutsTheItemAtTheOffsetAndClampsAtTheEnd) {
    Init(1000);
    list->MovePanelToItemIndex(500, 60);
    ListItem* row = list->GetShownItemByItemIndex(500);
    ASSERT_NE(row, nullptr);
    // Its top edge 60 units below the viewport's top edge (300).
    EXPECT_FLOAT_EQ(row->rectTransform()->WorldRect().yMax(), 240);

    list->MovePanelToItemIndex(999, 0);  // cannot scroll past the end
    // The content is 50000 high and the view 300, so the largest offset is 49700. That leaves the
    // last item's lower edge on the bottom of the viewport, not its top edge at the top as
    // requested.
    EXPECT_FLOAT_EQ(list->scrollOffset(), 1000 * 50.0f - 300);
    ASSERT_NE(list->GetShownItemByItemIndex(999), nullptr);
    EXPECT_FLOAT_EQ(list->GetShownItemByItemIndex(999)->rectTransform()->WorldRect().y, 0);
}

TEST_F(RecycledListViewTest, ItemCountChangesKeepOrResetThePosition) {
    Init(1000);
    list->MovePanelToItemIndex(300, 0);
    // Item 300 starts at 15000, still well inside 800 x 50 = 40000, so the position can be kept.
    list->SetListItemCount(800, false);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 300 * 50.0f);
    list->SetListItemCount(3, true);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    // Three rows take up 150 of the 300 units; nothing is made to fill the rest.
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2}));
    list->SetListItemCount(0, true);
    EXPECT_EQ(list->shownItemCount(), 0);
}

TEST_F(RecycledListViewTest, RowsOfOtherSizesAndMissingRowsAreLaidOutInOrder) {
    footerAt = 3;
    Init(5);  // rows 0..2, the footer at 3, nothing for 4
    ASSERT_NE(list->GetShownItemByItemIndex(3), nullptr);
    EXPECT_EQ(list->GetShownItemByItemIndex(3)->templateName(), "Test/Footer");
    EXPECT_EQ(list->GetShownItemByItemIndex(4), nullptr);
    // Three rows use 150 below the top, so the footer's top is at 300 - 150 = 150 and its bottom
    // at 50.
    EXPECT_EQ(list->GetShownItemByItemIndex(3)->rectTransform()->WorldRect(), (Rect{0, 50, 200, 100}));
}

TEST_F(RecycledListViewTest, RefreshAsksTheProviderAgainAndKeepsTheRowObjects) {
    Init(1000);
    ListItem* before = list->GetShownItemByItemIndex(1);
    // Drops the indices logged by Init, so the list below comes from the refresh alone.
    requests.clear();
    list->RefreshAllShownItem();
    EXPECT_EQ(requests, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The same pointer shows that the row was handed back to the provider's request for item 1,
    // not swapped with that of another item.
    EXPECT_EQ(list->GetShownItemByItemIndex(1), before);
    EXPECT_EQ(list->createdRowCount(), 6);
}

TEST_F(RecycledListViewTest, ScrollingCanBeSwitchedOff) {
    Init(1000);
    list->SetScrollingEnabled(false);
    EXPECT_FALSE(list->scrollingEnabled());
    PointerInput::Drag({100, 50}, {100, 280}, 10);
    // Extra frames give any leftover motion time to show before the offset is checked.
    Step(5);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    list->SetScrollingEnabled(true);
    PointerInput::Drag({100, 50}, {100, 280}, 10);
    Step();
    // The same drag now scrolls. The bound is loose because inertia is left on, so the offset need
    // not stop at 230.
    EXPECT_GT(list->scrollOffset(), 100);
}

TEST_F(RecycledListViewTest, AFlingCoastsAndSlowsOnTheVirtualClock) {
    Init(1000);
    scroll->SetVelocity({0, 3000});
    Step(1);
    float afterOne = list->scrollOffset();
    Step(59);
    float afterSecond = list->scrollOffset();
    EXPECT_GT(afterOne, 0);
    // At constant speed 60 frames would cover 60 times the first one; the fling must get past 10
    // times, while its speed has to fall below 3000 x 0.2 = 600.
    EXPECT_GT(afterSecond, afterOne * 10);
    EXPECT_LT(scroll->velocity().y, 3000 * 0.2f);
    EXPECT_LE(list->createdRowCount(), 8);
}

}  // namespace
}  // namespace engine::testing
