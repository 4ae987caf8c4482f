#pragma once
// A designer record that can be found by its id in a RegisterableCollection.
#include <string>

namespace farmshop {

class IRegisterable {
public:
    virtual ~IRegisterable() = default;

    virtual const std::string& Id() const = 0;
};

}  // namespace farmshop
