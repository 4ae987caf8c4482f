#pragma once
// DebugPanels: the world's developer windows, drawn with Dear ImGui over the game by the window
// front end after each frame; a headless run draws none, and a world whose panels are all gone
// costs the window nothing.
//
//   auto id = world.Module<DebugPanels>().Add([](const FrameFigures& frame) {
//       ImGui::Begin("Stats");
//       ImGui::Text("%.1f ms", frame.frameMilliseconds);
//       ImGui::End();
//   });
//   ...
//   world.Module<DebugPanels>().Remove(id);   // before the panel's owner goes
//
// A panel is a plain callable run inside the front end's ImGui frame, so it may call any ImGui
// function; FrameFigures are what the front end measured of the frame just drawn. Dear ImGui is for
// developer tools only: a player's screens are engine/ui widgets.
//
// Traps: a panel runs outside the world's frame, after its Render phase, so it must only read game
// state, never change it. Panels must be removed before what they capture dies.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct FrameFigures {
    double frameMilliseconds = 0.0;   // wall time since the previous frame began
    double tickMilliseconds = 0.0;    // the world's Tick: update and drawing
    double renderMilliseconds = 0.0;  // the drawing's share of the Tick
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
};

class DebugPanels : public WorldModule {
public:
    using PanelId = std::uint64_t;
    using Panel = std::function<void(const FrameFigures&)>;

    explicit DebugPanels(World& /*world*/) {}

    PanelId Add(Panel panel);
    void Remove(PanelId id);
    bool Empty() const { return _panels.empty(); }
    // Inside an ImGui frame: every panel, in the order added.
    void Draw(const FrameFigures& frame) const;

private:
    struct Entry {
        PanelId id;
        Panel panel;
    };

    std::vector<Entry> _panels;
    PanelId _nextId = 1;
};

}  // namespace engine
