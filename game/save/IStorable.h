#pragma once
// IStorable: the contract of an object that saves itself into a DataContainer and restores itself
// from one. Deserialize reads every key with a default, so a record from an older save, or an
// empty one for a first start, restores a valid object.
//
//   class Currencies : public IStorable {
//       DataContainer Serialize() const override;
//       void Deserialize(DataContainer data) override;
//   };
//
// DataContainer's storable operations take any type with these two operations (the Storable
// concept); world objects that cannot derive from it use the same shapes without declaring it.
#include "game/save/DataContainer.h"

namespace farmshop {

class IStorable {
public:
    virtual ~IStorable() = default;

    virtual DataContainer Serialize() const = 0;
    virtual void Deserialize(DataContainer data) = 0;
};

}  // namespace farmshop
