#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

#include <string>

namespace prison {

// The tips panel under the wallet that the tutorial writes into.
class TipsView : public engine::Component {
public:
    engine::Text* TextDisplay() const { return _textDisplay.Get(); }
    void SetTextDisplay(engine::Text* text) { _textDisplay = text; }

    void SetText(const std::string& text);
    // Activates the panel and pops it in over 0.25 s.
    void Show();
    // At once, or popping out over 0.25 s and deactivating at the end.
    void Hide(bool withAnim);

private:
    void KillScaleTween();

    engine::Ref<engine::Text> _textDisplay;
    engine::Tween _scaleTweener;
};

} // namespace prison
