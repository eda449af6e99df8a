/*
 * Stores a material's values and counts its edits. Each setter stores its value and then calls
 * Touch, even when the value is unchanged, so a renderer that remembers the last version it saw
 * can tell when to upload again. The constructor leaves the version at 0.
 */
#include "engine/render/Material.h"

#include <utility>

namespace engine {

Material::Material(std::string name, const glm::vec4& baseColour)
    : _name(std::move(name)), _baseColour(baseColour) {
}

void Material::SetName(std::string name) {
    _name = std::move(name);
    Touch();
}

void Material::SetBaseColour(const glm::vec4& colour) {
    _baseColour = colour;
    Touch();
}

void Material::SetFloat(const std::string& property, float value) {
    _floats[property] = value;
    Touch();
}

float Material::GetFloat(const std::string& property, float fallback) const {
    // Using find leaves the map as it is; operator[] would insert the missing name and make
    // HasFloat true.
    auto it = _floats.find(property);
    return it != _floats.end() ? it->second : fallback;
}

void Material::SetColour(const std::string& property, const glm::vec4& colour) {
    _colours[property] = colour;
    Touch();
}

glm::vec4 Material::GetColour(const std::string& property, const glm::vec4& fallback) const {
    auto it = _colours.find(property);
    return it != _colours.end() ? it->second : fallback;
}

void Material::SetTransparent(bool transparent) {
    _transparent = transparent;
    Touch();
}

void Material::SetUnlit(bool unlit) {
    _unlit = unlit;
    Touch();
}

void Material::SetDoubleSided(bool doubleSided) {
    _doubleSided = doubleSided;
    Touch();
}

} // namespace engine
