#pragma once
// Bake and crowd settings of the navigation service, in world units (metres) unless named.
//
//   NavSettings settings;             // agents of radius 0.4 and height 1.8, 0.2 m cells
//   settings.cellSize = 0.3f;         // coarser and faster to bake for a very large map
//   navigation.Build(geometry, settings);
//
// The mesh is eroded by agentRadius, so every agent shares that radius and height. cellSize
// bounds the precision: walls and obstacle edges may land up to one cell off. A solo mesh holds
// at most 65535 vertices and 4096 x 4096 cells; a map beyond that needs a coarser cellSize.
namespace engine {

struct NavSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    // Highest step an agent walks up; a lower obstacle is stepped over.
    float agentMaxClimb = 0.4f;
    float agentMaxSlopeDegrees = 45.0f;
    // Walkable patches smaller than this (square metres) are dropped as noise.
    float minRegionArea = 1.0f;
    float mergeRegionArea = 8.0f;
    float maxEdgeLength = 12.0f;
    // How far (in cells) a polygon edge may stray from the voxel outline.
    float maxEdgeError = 1.3f;
    // Spacing of the height samples that fit the mesh to slopes; below 0.9 turns them off.
    float detailSampleDistance = 1.2f;
    float detailSampleMaxError = 0.1f;

    int maxAgents = 256;
    // How far (horizontally) a destination or spawn point may lie from the mesh and still be
    // snapped onto it; the vertical search reaches one agent height either way.
    float snapTolerance = 0.5f;
};

}  // namespace engine
