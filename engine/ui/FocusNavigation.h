#pragma once
// FocusNavigation: a focus that moves between a screen's widgets without a pointer (a gamepad's
// d-pad or stick), and the press of the focused one.
//
//   std::vector<Selectable*> choices;
//   CollectSelectables(popup.GetGameObject(), choices);
//   Selectable* focus = FirstSelectable(choices);
//   focus = FindNeighbour(choices, *focus, NavigationDirection::Down);   // null: none that way
//   Submit(*focus);                                                     // as a tap on it
//
// Neighbours come from the geometry on screen, so a screen built in code needs no hand-made
// order: from the focused widget's centre, of the candidates whose centre lies ahead within 60
// degrees of the pressed direction, the one nearest along it with any sideways offset counted
// twice, so a widget straight ahead wins over a nearer one off to the side. The first is the
// top-most, then the left-most. Choices are the active, enabled, interactable and navigable
// Selectables under the root whose centre is on screen, or that sit in a ScrollView, which
// scrolls to them (Selectable::SetNavigable(false) leaves out a full-screen background button).
//
// Submit sends the widget the pointer down, up and click a tap would (pointer id
// kSubmitPointerId, at its centre), so a button shrinks and clicks as under a finger and all its
// listeners (sounds, vibration) run. Traps: a widget that is not a click handler is not
// submitted (false); geometry ignores rotation, as the hit tests do.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class NavigationDirection { Up, Down, Left, Right };

inline constexpr int kSubmitPointerId = -3;

// Fills `choices` (cleared first) in scene order.
void CollectSelectables(const GameObject& root, std::vector<Selectable*>& choices);
// Whether the widget is still one CollectSelectables would give under `root`.
bool IsSelectableUnder(const GameObject& root, const Selectable& selectable);
Selectable* FirstSelectable(const std::vector<Selectable*>& choices);
Selectable* FindNeighbour(const std::vector<Selectable*>& choices, const Selectable& from,
                          NavigationDirection direction);
bool Submit(Selectable& selectable);

}  // namespace engine
