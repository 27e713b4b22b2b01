// ScrollViewDelegate: optional observer of a ScrollView's movement (all calls default to
// nothing). Set with ScrollView::setDelegate; not owned.
#pragma once

namespace engine::ui {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The inner container moved.
    virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
    // Zooming is not supported; kept for delegates written against zooming views.
    virtual void scrollViewDidZoom(ScrollView* /*view*/) {}
    // A drag ended.
    virtual void scrollViewDidEndDragging(ScrollView* /*view*/) {}
};

}  // namespace engine::ui
