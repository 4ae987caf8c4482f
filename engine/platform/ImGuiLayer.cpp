/*
 * Runs Dear ImGui with its OpenGL back end alone. Creation makes the process-wide context and then
 * starts the back end in it; each draw hands ImGui the sizes and the frame time, builds the panels
 * between the start and the end of one ImGui frame, and sends the result to OpenGL. The layer
 * object holds no data: what its methods share is ImGui's own global context.
 */
#include "engine/platform/ImGuiLayer.h"

#include <algorithm>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "engine/debugui/DebugPanels.h"

namespace engine {
namespace {

// ImGui divides by the frame time; a frame of no wall time (a fixed-step burst) still moves on.
constexpr float kShortestFrameSeconds = 1e-4f;

}  // namespace

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(ShaderDialect dialect, std::string& problem) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // panels place themselves; nothing is kept between runs
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    const char* version = dialect == ShaderDialect::GlslEs300 ? "#version 300 es" : "#version 330";
    if (!ImGui_ImplOpenGL3_Init(version)) {
        // A failed start takes the context down again, so the caller can try once more from
        // nothing.
        ImGui::DestroyContext();
        problem = "Dear ImGui's OpenGL back end did not start (see the lines before)";
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<ImGuiLayer>(new ImGuiLayer());
}

ImGuiLayer::~ImGuiLayer() {
    // The back end keeps its state in the context, so it has to shut down first.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::Draw(const DebugPanels& panels, const FrameFigures& frame, glm::ivec2 windowSize,
                      glm::ivec2 drawableSize, float wallSeconds) {
    // The scale below divides by the window's size, which must not be zero.
    if (windowSize.x <= 0 || windowSize.y <= 0) {
        return;
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(windowSize.x), static_cast<float>(windowSize.y));
    // Framebuffer pixels per window unit: a drawable 1600 wide in a window 800 wide gives 2.
    io.DisplayFramebufferScale =
        ImVec2(static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x),
               static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y));
    io.DeltaTime = std::max(wallSeconds, kShortestFrameSeconds);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    panels.Draw(frame);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
