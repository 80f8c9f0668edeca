#pragma once
// One row object of a RecycledListView. The list view adds it to rows made from its item
// templates and sets which item index the row shows; row components read it from here.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class RecycledListView;
class RectTransform;

class ListItem : public Component {
public:
    // The index of the item shown, or -1 while the row is free.
    int itemIndex() const { return itemIndex_; }
    const std::string& templateName() const { return templateName_; }
    RecycledListView* listView() const { return listView_.get(); }
    RectTransform* rectTransform() const;
    // Free for the row's owner to use (a row model id, a dirty flag, ...).
    int userTag = 0;

private:
    friend class RecycledListView;
    int itemIndex_ = -1;
    std::string templateName_;
    WeakRef<RecycledListView> listView_;
};

}  // namespace engine
