#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class ImageType {
    Simple, // the whole sprite
    Filled, // a part of it, by fill method and amount
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where filling starts. Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: any
// (the angle the sweep starts from).
enum class FillOrigin { Left, Right, Bottom, Top };

// A sprite drawn in the rectangle, optionally partly filled (progress bars, radial timers).
class Image : public Graphic {
public:
    const std::string& spriteName() const { return _spriteName; }
    void SetSpriteName(std::string name) { _spriteName = std::move(name); }

    ImageType type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod fillMethod() const { return _fillMethod; }
    // Keeps the fill origin when the new method allows it, else resets it to the method's first.
    void SetFillMethod(FillMethod method);
    FillOrigin fillOrigin() const { return _fillOrigin; }
    // Refused (warning) when the current fill method has no such origin.
    void SetFillOrigin(FillOrigin origin);
    // 0..1; out-of-range values are clamped, non-numbers refused.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    // Radial sweep direction.
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

    static bool IsValidOrigin(FillMethod method, FillOrigin origin);

private:
    std::string _spriteName;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    FillOrigin _fillOrigin = FillOrigin::Bottom;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
};

} // namespace engine
