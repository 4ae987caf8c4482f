#pragma once
// Layout groups: place the active children of a rectangle in a column (VerticalLayoutGroup)
// or a row (HorizontalLayoutGroup), in sibling order, top to bottom or left to right.
//
//   auto& list = container.GetGameObject().AddComponent<VerticalLayoutGroup>();
//   list.SetPadding({.left = 20, .right = 20, .top = 40, .bottom = 0});
//   list.SetSpacing(10);
//   list.SetChildControlWidth(true);      // children as wide as the padded container
//   LayoutGroup::RebuildLayoutImmediate(container);
//
// Children keep their size delta as their size unless the group controls that axis: across
// the row or column a controlled child fills the padded space; along it, controlled children
// share the padded space equally after the spacing. The block of children is aligned inside
// the padded space by ChildAlignment (it may overflow, then it grows from the aligned side).
// Each child gets top-left anchors and an anchored position that puts it in place with its
// own pivot.
//
// Groups lay out again at every LateUpdate; call RebuildLayout (one group) or
// RebuildLayoutImmediate (every group in a subtree, parents first) to see positions at once,
// for instance right after adding children. Traps: the group needs a RectTransform on its own
// object and moves only children that have one; it overwrites their anchors, so a tween of a
// child's anchored position inside a group is undone at the next LateUpdate.
#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Component {
public:
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& padding) { _padding = padding; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }
    bool ChildControlWidth() const { return _childControl[0]; }
    void SetChildControlWidth(bool control) { _childControl[0] = control; }
    bool ChildControlHeight() const { return _childControl[1]; }
    void SetChildControlHeight(bool control) { _childControl[1] = control; }

    void RebuildLayout();
    static void RebuildLayoutImmediate(RectTransform& root);

protected:
    // Axis 0 lays out along x (a row), axis 1 along y (a column).
    explicit LayoutGroup(int mainAxis) : _mainAxis(mainAxis) {}
    void LateUpdate() override { RebuildLayout(); }

private:
    glm::vec2 ChildSize(const RectTransform& child, glm::vec2 parentSize, glm::vec2 inner,
                        int count) const;

    int _mainAxis;
    Padding _padding;
    float _spacing = 0.0f;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    bool _childControl[2] = {false, false};
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

}  // namespace engine
