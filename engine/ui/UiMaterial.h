#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

// Shader settings of an interface graphic, as named float properties (for example
// "_GrayscaleAmount"). Shared by the graphics that hold the same pointer.
class UiMaterial {
public:
    UiMaterial() = default;
    explicit UiMaterial(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    // A non-finite value is refused with a warning.
    void SetFloat(const std::string& property, float value);
    // The value, or `fallback` when the property was never set.
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    bool HasFloat(const std::string& property) const { return _floats.count(property) != 0; }
    const std::map<std::string, float, std::less<>>& floats() const { return _floats; }

private:
    std::string _name;
    std::map<std::string, float, std::less<>> _floats;
};

} // namespace engine
