/*
 * Provides a character that answers capacity and role questions from a plain struct of traits,
 * with helpers that preset the traits of a worker, a player or a customer.
 */
#pragma once
// A character whose answers the spot and pile tests set directly.
#include "game/world/Character.h"

namespace farmshop {

struct TestCharacterTraits {
    float interactionSpeed = 1.0f;
    bool canInteract = true;
    bool isPlayer = false;
    bool isCustomer = false;
    int carryCapacity = 3;
};

inline TestCharacterTraits WorkerTraits(float interactionSpeed, bool canInteract = true) {
    TestCharacterTraits traits;
    traits.interactionSpeed = interactionSpeed;
    traits.canInteract = canInteract;
    return traits;
}

inline TestCharacterTraits PlayerTraits() {
    TestCharacterTraits traits;
    traits.isPlayer = true;
    return traits;
}

inline TestCharacterTraits CustomerTraits() {
    TestCharacterTraits traits;
    traits.isCustomer = true;
    return traits;
}

class TestCharacter : public Character {
public:
    // The speed is handed to the base class once, here. The overrides read the other traits at
    // each call, so a test may change those later, but changing traits.interactionSpeed afterwards
    // has no effect.
    explicit TestCharacter(TestCharacterTraits chosen = {}) : traits(chosen) {
        SetInteractionSpeed(chosen.interactionSpeed);
    }

    bool CanInteract() const override { return traits.canInteract; }
    int CarryCapacity() const override { return traits.carryCapacity; }
    bool IsPlayer() const override { return traits.isPlayer; }
    bool IsCustomer() const override { return traits.isCustomer; }

    TestCharacterTraits traits;
};

}  // namespace farmshop
