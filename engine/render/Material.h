#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

namespace engine {

// How a surface is drawn: a base colour, named float and colour properties for the shader, and
// a few switches. Materials are shared by reference (std::shared_ptr<Material>): an edit of a
// shared material shows on every renderer that uses it. A renderer that needs its own look asks
// for its instance (MeshRenderer::material()), a copy that only it draws.
class Material {
public:
    explicit Material(std::string name = "Material", const glm::vec4& baseColour = glm::vec4(1.0f));

    const std::string& name() const { return _name; }
    void SetName(std::string name);

    // Linear RGBA, each channel 0..1.
    const glm::vec4& baseColour() const { return _baseColour; }
    void SetBaseColour(const glm::vec4& colour);

    // Named float properties ("gloss", "fade"). Reading one that was never set gives `fallback`.
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    bool HasFloat(const std::string& property) const { return _floats.count(property) != 0; }
    const std::map<std::string, float>& floats() const { return _floats; }

    // Named colour properties ("emission"). Reading one that was never set gives `fallback`.
    void SetColour(const std::string& property, const glm::vec4& colour);
    glm::vec4 GetColour(const std::string& property, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    bool HasColour(const std::string& property) const { return _colours.count(property) != 0; }
    const std::map<std::string, glm::vec4>& colours() const { return _colours; }

    // Blended after the opaque pass, back to front.
    bool isTransparent() const { return _transparent; }
    void SetTransparent(bool transparent);
    // Drawn with its colours as they are, no lighting.
    bool isUnlit() const { return _unlit; }
    void SetUnlit(bool unlit);
    // Both faces drawn (no back-face culling).
    bool isDoubleSided() const { return _doubleSided; }
    void SetDoubleSided(bool doubleSided);

    // Grows on every change: lets a renderer skip re-uploading an unchanged material.
    std::uint64_t version() const { return _version; }

    // A separate copy with the same values.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    void Touch() { ++_version; }

    std::string _name;
    glm::vec4 _baseColour;
    std::map<std::string, float> _floats;
    std::map<std::string, glm::vec4> _colours;
    bool _transparent = false;
    bool _unlit = false;
    bool _doubleSided = false;
    std::uint64_t _version = 0;
};

} // namespace engine
