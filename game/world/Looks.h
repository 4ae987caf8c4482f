#pragma once
// How every kind of thing in the farm looks: a few coloured procedural parts per object, in one
// bright, friendly style. Each function adds MeshRenderers to an object whose origin stands on
// the ground (or at the item's centre for items and bills) and nothing else, so the same scene
// runs headless, where nothing is drawn. The people are Figures, which pose their parts while
// drawn; the builder hands each its character.
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace farmshop {

class Figure;
enum class PropKind;
struct LayoutDecoration;
struct LayoutShopLooks;

namespace Looks {

// What a spot's pad is for; each kind has its own colour.
enum class PadKind { Payment, Pickup, Drop, Sale, Cash, Upgrade, Hire };

// Where a figure's hands meet while it carries: the carry point of its pile, in front of the chest.
inline constexpr glm::vec3 kHands{0.0f, 1.15f, 0.48f};

void Ground(engine::GameObject& object, glm::vec2 min, glm::vec2 max);
// The fence drawn for an obstacle box of this size, about the object at its centre.
void Fence(engine::GameObject& object, glm::vec3 size);
// In a straw hat and blue overalls.
Figure& Farmer(engine::GameObject& object);
// In the shop's green apron and cap.
Figure& Worker(engine::GameObject& object);
// Customers vary by a number (build, skin, hair, clothes) so a queue is not a row of twins.
Figure& Customer(engine::GameObject& object, int variant);
// By item id (wheat, bread, corn, eggs, pumpkins, hay, milk); others get a crate.
void Item(engine::GameObject& object, std::string_view itemId);
void CashBill(engine::GameObject& object);
void Shelf(engine::GameObject& object, glm::vec3 size);
void Desk(engine::GameObject& object, glm::vec3 size);
// The desks where upgrades are bought (an arrow up) and staff hired (a worker's bust).
void UpgradeDesk(engine::GameObject& object, glm::vec3 size);
void HRDesk(engine::GameObject& object, glm::vec3 size);
// The front desk's counter, width across X, with its till.
void Counter(engine::GameObject& object, float width);
// The shop's building behind its floor (of the floor's size, about the object's origin): walls,
// roof, door and windows, its sign with the produce it sells, and fences down its sides.
void ShopHouse(engine::GameObject& object, glm::vec3 floor, const LayoutShopLooks& looks,
               std::string_view itemId);
// Where, about the shop's origin, the board with the shop's name hangs: on the door's upper part,
// under the awning, so the name reads at the foot of the house in every view of the shop.
glm::vec3 NameBoardPoint(glm::vec3 floor);
// The shop's sign on a post, standing where it will be built.
void SignPost(engine::GameObject& object, const LayoutShopLooks& looks, std::string_view itemId);
// Scenery from the map layout: trees, fields, fences, animals and the like.
void Decoration(engine::GameObject& object, const LayoutDecoration& decoration);
void Storage(engine::GameObject& object, std::string_view itemId);
// A shop floor's prop, standing on the object's origin.
void Prop(engine::GameObject& object, PropKind kind);
void ShopFloor(engine::GameObject& object, glm::vec3 size, int variant);
// What stands on a site until it is built: its footprint marked out on the ground.
void BuildHere(engine::GameObject& object, glm::vec3 size);
// The cashier's checkout stand once built: a counter with a basket, under a small striped awning
// and a green "PAY" board facing the street.
void Checkout(engine::GameObject& object, glm::vec3 size);
// A flat pad for spots (payment points, depots, storages, desks): a light disc in a dark rim with
// the icon of its job lying on it: a hammer where a site is paid for, the item into a crate at a
// depot, a coin at the front desk, a bill on the cash pile, an arrow up at the upgrade desk, a
// worker at the hiring desk. A storage's crate covers its pad and carries its produce on top
// instead.
void SpotPad(engine::GameObject& object, float size, PadKind kind, std::string_view itemId = {});

}  // namespace Looks

}  // namespace farmshop
