/*
 * Reports the form's closing once and then destroys it; emptying the callback first makes a
 * repeated call return early.
 */
#include "services/consent/EditorCMPFormHandler.h"

#include <utility>

#include "engine/core/World.h"

namespace farmshop {

void EditorCMPFormHandler::Finish(bool completed) {
    Closed closed = std::exchange(_closed, nullptr);
    if (!closed) {
        return;
    }
    closed(completed);
    GetWorld().Destroy(GetGameObject());
}

}  // namespace farmshop
