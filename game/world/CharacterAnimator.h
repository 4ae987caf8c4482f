#pragma once
#include <map>
#include <string_view>

#include "engine/core/Component.h"

namespace farmshop {

// The animation parameters of a character's model ("Speed", "Sell", "Carry", ...), addressed by
// ids computed once from their names. The game logic only writes them; the presentation (or a
// test) reads them back. A parameter never written reads as false / 0.
class CharacterAnimator : public engine::Component {
public:
    // 32-bit FNV-1a of the name: the same id for the same name in every build.
    static int StringToHash(std::string_view name);

    void SetBool(int id, bool value) { _bools[id] = value; }
    void SetFloat(int id, float value) { _floats[id] = value; }
    bool GetBool(int id) const;
    float GetFloat(int id) const;

private:
    std::map<int, bool> _bools;
    std::map<int, float> _floats;
};

}  // namespace farmshop
