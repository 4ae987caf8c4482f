/*
 * Stores panels under ids from a counter that only rises, so a second Remove with an old id finds
 * nothing and changes nothing.
 */
#include "engine/debugui/DebugPanels.h"

#include <algorithm>
#include <utility>

namespace engine {

DebugPanels::PanelId DebugPanels::Add(Panel panel) {
    const PanelId id = _nextId++;
    _panels.push_back({id, std::move(panel)});
    return id;
}

void DebugPanels::Remove(PanelId id) {
    std::erase_if(_panels, [id](const Entry& entry) { return entry.id == id; });
}

void DebugPanels::Draw(const FrameFigures& frame) const {
    for (const Entry& entry : _panels) {
        entry.panel(frame);
    }
}

}  // namespace engine
