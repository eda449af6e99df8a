#pragma once

// Internal to the GL renderer: GLSL ES 3.00 bodies; ShaderHeader() supplies the version line.
namespace engine::gl::shaders {

// Attribute slots shared by the mesh program and the mesh vertex arrays.
enum MeshAttribute : unsigned {
    kPosition = 0,
    kNormal = 1,
    kColour = 2,
    kModel0 = 3, // four columns: 3..6
    kInstanceColour = 7,
};

// Quad instances (decals, blob shadows, particles): centre, two half-axes, colour, shape.
enum QuadAttribute : unsigned {
    kQuadCorner = 0,
    kQuadCentre = 1,
    kQuadAxisU = 2,
    kQuadAxisV = 3,
    kQuadColour = 4,
    kQuadShape = 5,
};

// Quad shapes (the first component of kQuadShape).
inline constexpr float kShapeRect = 0.0f;
inline constexpr float kShapeBlob = 1.0f;
inline constexpr float kShapeDisc = 2.0f;

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

} // namespace engine::gl::shaders
