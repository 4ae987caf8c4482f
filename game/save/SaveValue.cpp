/*
 * Turns a kind into a view of a string literal, so the result stays valid for the whole run.
 */
#include "game/save/SaveValue.h"

namespace farmshop {

std::string_view KindName(SaveKind kind) {
    switch (kind) {
        case SaveKind::Null:
            return "Null";
        case SaveKind::Boolean:
            return "Boolean";
        case SaveKind::Int32:
            return "Int32";
        case SaveKind::Single:
            return "Single";
        case SaveKind::String:
            return "String";
        case SaveKind::List:
            return "List";
        case SaveKind::Map:
            // Leaves the switch so that the function ends in a return.
            break;
    }
    return "Map";
}

}  // namespace farmshop
