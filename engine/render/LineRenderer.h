#pragma once

#include "engine/core/Component.h"
#include "engine/render/CoordinateSpace.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

// A polyline drawn as a ribbon (a path hint, a tether). Width and colour blend from the first
// point to the last. Listed in the RenderWorld while live; SetEnabled(false) hides it.
class LineRenderer : public Component {
public:
    LineRenderer() = default;
    explicit LineRenderer(std::vector<glm::vec3> positions, CoordinateSpace space = CoordinateSpace::World);

    // World space: the points are where they are. Local space: they follow the object.
    CoordinateSpace space() const { return _space; }
    void SetSpace(CoordinateSpace space) { _space = space; }

    void SetPositions(std::vector<glm::vec3> positions) { _positions = std::move(positions); }
    // An index past the end is logged and changes nothing.
    void SetPosition(std::size_t index, const glm::vec3& position);
    // An index past the end is logged and reads as the origin.
    glm::vec3 GetPosition(std::size_t index) const;
    std::size_t positionCount() const { return _positions.size(); }
    // Grows with copies of the last point (the origin when empty), or drops points from the end.
    void SetPositionCount(std::size_t count);
    const std::vector<glm::vec3>& positions() const { return _positions; }
    // The points in world space, for drawing.
    void GetWorldPositions(std::vector<glm::vec3>& out) const;

    // Metres at the first and the last point; negative widths are logged and taken as 0.
    float startWidth() const { return _startWidth; }
    float endWidth() const { return _endWidth; }
    void SetWidth(float start, float end);
    const glm::vec4& startColour() const { return _startColour; }
    const glm::vec4& endColour() const { return _endColour; }
    void SetColours(const glm::vec4& start, const glm::vec4& end) {
        _startColour = start;
        _endColour = end;
    }
    // Width and colour at a fraction 0..1 of the way from the first point to the last.
    float WidthAt(float fraction) const;
    glm::vec4 ColourAt(float fraction) const;

    const std::shared_ptr<Material>& material() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class RenderWorld;
    std::vector<glm::vec3> _positions;
    CoordinateSpace _space = CoordinateSpace::World;
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    glm::vec4 _startColour{1.0f};
    glm::vec4 _endColour{1.0f};
    std::shared_ptr<Material> _material;
    int _renderSlot = -1;
};

} // namespace engine
