/*
 * Keeps a text label in step with the wallet through its change event. The container supplies the
 * wallet, the subscription starts before the first frame, and OnDestroyed ends it.
 */
#include "game/presentation/MoneyView.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "game/level/IntExtensions.h"
#include "game/level/MoneyManager.h"

namespace prison {

void MoneyView::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &MoneyView::Construct);
}

void MoneyView::OnBeforeFirstFrame() {
    if (MoneyManager* wallet = _wallet.Get()) {
        wallet->OnMoneyCountChanged.Subscribe(*this, &MoneyView::UpdateMoneyCount);
    }
    // The event reports only later changes, so the starting balance is written here.
    UpdateMoneyCount();
}

void MoneyView::OnDestroyed() {
    // The wallet outlives every scene; leave it no subscriber of a scene that is gone.
    if (MoneyManager* wallet = _wallet.Get()) {
        wallet->OnMoneyCountChanged.Unsubscribe(*this, &MoneyView::UpdateMoneyCount);
    }
}

void MoneyView::UpdateMoneyCount() {
    engine::Text* label = _label.Get();
    const MoneyManager* wallet = _wallet.Get();
    if (label == nullptr || wallet == nullptr) {
        return;
    }
    label->SetText(ToStringWithAbbreviations(wallet->Money()));
    if (_pulse.IsActive() && _pulse.IsPlaying()) {
        _pulse.Kill(false);
    }
    engine::Transform& t = label->transform();
    // A pulse cut short leaves the label between 1 and 1.3; without this reset the next yoyo would
    // return to that size and the label would stay enlarged.
    t.SetLocalScale(glm::vec3(1.0f));
    _pulse = engine::tweens::Scale(t, glm::vec3(1.3f), 0.1f).SetLoops(2, engine::LoopType::Yoyo);
}

} // namespace prison
