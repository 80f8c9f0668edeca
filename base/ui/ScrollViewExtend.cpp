/*
 * Repeats the height check on each update while the flag is set, so the view comes back on as its
 * content grows. With a view 400 high, content of 405 keeps it off and 406 turns it on.
 */
#include "base/ui/ScrollViewExtend.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void ScrollViewExtend::Start() {
    _scrollRect = GetComponent<engine::ScrollRect>();
}

void ScrollViewExtend::Update() {
    if (!_disableIfNotNecessary) return;
    engine::ScrollRect* scroll = _scrollRect.get();
    if (!scroll) return;
    engine::RectTransform* content = scroll->content.get();
    engine::RectTransform* view = scroll->viewRect();
    if (!content || !view) return;
    const bool needed = content->rect().height > view->rect().height + FIT_MARGIN;
    if (scroll->enabled() != needed) scroll->SetEnabled(needed);
}
