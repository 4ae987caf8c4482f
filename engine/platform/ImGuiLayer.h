#pragma once
// ImGuiLayer: draws the world's DebugPanels with Dear ImGui over the window's frame, through the
// OpenGL 3 back end Debian's imgui package ships. The window front end makes one on the first
// frame that has a panel, so a run without developer tools never starts ImGui.
//
//   std::unique_ptr<ImGuiLayer> layer = ImGuiLayer::Create(window.Dialect(), problem);
//   layer->Draw(panels, figures, window.Size(), window.DrawableSize(), wallSeconds);
//
// Checklist of what it does and does not do, as a back end of ImGui's: display size, HiDPI scale
// and frame time are set by hand (no platform back end, so ImGui never moves or changes the
// cursor); no input reaches ImGui, so panels are for reading (their windows take no clicks); no
// imgui.ini is written. ImGui's context is process-wide: one layer at a time.
//
// Traps: make and destroy it with the window's GL context current; it must go before the window.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/GlShaderProgram.h"

namespace engine {

class DebugPanels;
struct FrameFigures;

class ImGuiLayer {
public:
    // Null, with the reason in `problem`, when ImGui's GL back end cannot start.
    static std::unique_ptr<ImGuiLayer> Create(ShaderDialect dialect, std::string& problem);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // One ImGui frame with every panel, drawn over what the framebuffer holds.
    void Draw(const DebugPanels& panels, const FrameFigures& frame, glm::ivec2 windowSize,
              glm::ivec2 drawableSize, float wallSeconds);

private:
    ImGuiLayer() = default;
};

}  // namespace engine
