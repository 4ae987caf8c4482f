/*
 * Lines up a group's active children along one axis and writes the result into their anchors, size
 * deltas and anchored positions. A rebuild goes over the same filtered children three times: to
 * count them, to add up their lengths, and to place them with a running cursor. The count comes
 * first because controlled children divide the space by it, and the cursor cannot start until the
 * total is known.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <class Visit>
void ForEachLaidOutChild(const Transform& parent, Visit&& visit) {
    for (Transform* child : parent.Children()) {
        GameObject& object = child->GetGameObject();
        if (!object.ActiveSelf()) {
            continue;
        }
        if (auto* rect = object.GetComponent<RectTransform>()) {
            visit(*rect);
        }
    }
}

// Puts the child's top-left corner `offset` below and right of the parent's top-left corner.
void Place(RectTransform& child, glm::vec2 offset, glm::vec2 size) {
    const glm::vec2 pivot = child.Pivot();
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);
    // The minus sign turns a downward offset into an upward y. With pivot (0.5, 0.5), size 100 ×
    // 40 and offset (20, 10) the position is (70, -30).
    child.SetAnchoredPosition(
        {offset.x + pivot.x * size.x, -(offset.y + (1.0f - pivot.y) * size.y)});
}

}  // namespace

glm::vec2 LayoutGroup::ChildSize(const RectTransform& child, glm::vec2 parentSize, glm::vec2 inner,
                                 int count) const {
    RectFrame parent;
    parent.rect = {0.0f, 0.0f, parentSize.x, parentSize.y};
    // Resolves stretched anchors to a real size. Place then stores that size with equal anchors,
    // so an uncontrolled child measures the same at the next rebuild.
    glm::vec2 size = child.FrameIn(parent).rect.Size();
    const int cross = 1 - _mainAxis;
    // Three children in 320 units with spacing 10 get (320 - 20) / 3 = 100 each; RebuildLayout has
    // already returned if count is 0.
    if (_childControl[_mainAxis]) {
        size[_mainAxis] = (inner[_mainAxis] - _spacing * static_cast<float>(count - 1)) /
                          static_cast<float>(count);
    }
    if (_childControl[cross]) {
        size[cross] = inner[cross];
    }
    return glm::max(size, glm::vec2(0.0f));
}

void LayoutGroup::RebuildLayout() {
    const auto* own = GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    const glm::vec2 parentSize = own->LocalRect().Size();
    const glm::vec2 start{_padding.left, _padding.top};
    const glm::vec2 inner =
        parentSize - glm::vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
    // Alignment as fractions of the padded space measured from its top-left corner.
    const glm::vec2 point = AnchorPoint(_childAlignment);
    const glm::vec2 align{point.x, 1.0f - point.y};
    const int main = _mainAxis;
    const int cross = 1 - main;

    int count = 0;
    ForEachLaidOutChild(GetTransform(), [&count](RectTransform&) { ++count; });
    if (count == 0) {
        return;
    }
    float total = _spacing * static_cast<float>(count - 1);
    ForEachLaidOutChild(GetTransform(), [&](RectTransform& child) {
        total += ChildSize(child, parentSize, inner, count)[main];
    });

    // With start 40, inner 300, total 220 and centre alignment the cursor starts at 40 + 80 × 0.5
    // = 80. A total of 340 makes the difference negative and the start 20, overflowing both sides
    // equally.
    float cursor = start[main] + (inner[main] - total) * align[main];
    ForEachLaidOutChild(GetTransform(), [&](RectTransform& child) {
        const glm::vec2 size = ChildSize(child, parentSize, inner, count);
        glm::vec2 offset{0.0f};
        offset[main] = cursor;
        offset[cross] = start[cross] + (inner[cross] - size[cross]) * align[cross];
        Place(child, offset, size);
        cursor += size[main] + _spacing;
    });
}

// Parents must come before their descendants: a nested group measures its own rectangle, which the
// outer group may have just resized.
void LayoutGroup::RebuildLayoutImmediate(RectTransform& root) {
    for (LayoutGroup* group : root.GetGameObject().GetComponentsInChildren<LayoutGroup>()) {
        group->RebuildLayout();
    }
}

}  // namespace engine
