/*
 * Keeps a cash pile as three saved numbers: the money held, the heap models shown and the
 * banknotes beyond the heap's capacity. Earnings usually add one banknote each, whatever their
 * amount. When a player enters, a routine pays the banknotes out one at a time, over-limit ones
 * first, then the heap from the top down. The value of a banknote is worked out anew from money
 * and counts at each payment, so the two must change together. cashModels has to be filled before
 * creation, which restores the visible heap from the saved count.
 */
#include "game/zones/MoneyKeeper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "game/level/MoneyManager.h"
#include "game/player/Player.h"
#include "game/presentation/Feedback.h"

#include <algorithm>
#include <climits>

namespace prison {

namespace {

// Counts and money on a pile stop at the int bounds instead of wrapping round.
int SaturatingIncrement(int value) {
    return value == INT_MAX ? INT_MAX : value + 1;
}

} // namespace

void MoneyKeeper::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &MoneyKeeper::Construct);
}

int MoneyKeeper::Money() const {
    return LoadSavedInt(kMoneySuffix, 0, 0, INT_MAX);
}

void MoneyKeeper::SetMoney(int money) {
    StoreSavedInt(kMoneySuffix, std::max(0, money));
}

int MoneyKeeper::ActiveCashModelsCount() const {
    // It indexes the pile's banknotes: a count outside them would reach past the pile.
    return LoadSavedInt(kCashModelsCountSuffix, 0, 0, LimitCashCount());
}

int MoneyKeeper::OverLimitCashCount() const {
    return LoadSavedInt(kOverLimitCashCountSuffix, 0, 0, INT_MAX);
}

void MoneyKeeper::StoreActiveCashModelsCount(int count) const {
    StoreSavedInt(kCashModelsCountSuffix, count);
}

void MoneyKeeper::StoreOverLimitCashCount(int count) const {
    StoreSavedInt(kOverLimitCashCountSuffix, count);
}

// The division rounds down, and the remainder stays on the pile for later banknotes. With 100 held
// in 3 banknotes the payments are 33, then 67 / 2 = 33, then 34 / 1 = 34, so the last one empties
// the pile.
int MoneyKeeper::GetMoneyPerCash() const {
    // Summed wide: a saturated over-limit count plus the models would not fit an int.
    const long long banknotes =
        static_cast<long long>(ActiveCashModelsCount()) + static_cast<long long>(OverLimitCashCount());
    if (banknotes <= 0) {
        return 0;
    }
    return static_cast<int>(Money() / banknotes);
}

void MoneyKeeper::SetupCash() {
    cashModels.clear();
    for (Cash* cash : gameObject().GetComponentsInChildren<Cash>(true)) {
        cash->transform().SetRotation(glm::quat(1, 0, 0, 0));
        cashModels.emplace_back(cash);
    }
    // The order gives indexes their meaning: the first `shown` models are the visible ones, so the
    // heap grows from the bottom. Models at equal height keep the order in which they were found.
    std::stable_sort(cashModels.begin(), cashModels.end(),
                     [](const engine::Ref<Cash>& a, const engine::Ref<Cash>& b) {
                         return a->transform().localPosition().y < b->transform().localPosition().y;
                     });
}

void MoneyKeeper::OnCreate() {
    ListenWalkThrough();
    _cashPool = std::make_unique<PoolMono<Cash>>(cashTemplate, kPooledCash, gameObject(), true);
    // Without money no banknote may show, so a leftover model count is cleared before the heap is
    // restored.
    if (Money() == 0) {
        StoreActiveCashModelsCount(0);
    }
    const int shown = ActiveCashModelsCount();
    for (std::size_t i = 0; i < cashModels.size(); ++i) {
        if (Cash* cash = cashModels[i].Get()) {
            cash->gameObject().SetActive(static_cast<int>(i) < shown);
        }
    }
}

// With a player standing here the amount goes straight to the wallet and the pile's money and
// counts stay as they are; the loose banknote is just for show. Otherwise the money is stored at
// once, and the flight to the heap only catches up visually.
void MoneyKeeper::AddMoneyWithAnimation(int count, const glm::vec3& startPos) {
    OnMoneyEarned.Raise(count);
    if (Player* player = interactablePlayer.Get()) {
        if (Cash* cash = LooseCash()) {
            cash->transform().SetPosition(startPos);
            if (CollectAnimation* animation = cash->CollectAnim()) {
                animation->Play(player->transform());
            }
        }
        if (MoneyManager* wallet = _moneyManager.Get()) {
            wallet->AddMoney(count);
        }
        return;
    }
    SetMoney(SaturatingAdd(Money(), count));
    const int shown = ActiveCashModelsCount();
    if (shown < LimitCashCount()) {
        Cash* cash = cashModels[static_cast<std::size_t>(shown)].Get();
        if (cash != nullptr) {
            // ShowModel puts the model in its heap place first, so that place and its angles can
            // be read as the flight's goal before the model is moved to startPos.
            ShowModel(*cash);
            const glm::vec3 place = cash->transform().position();
            const glm::vec3 angles = cash->transform().eulerAngles();
            cash->transform().SetPosition(startPos);
            cash->transform().SetRotation(engine().random().RotationUniform());
            cash->MoveTo(place);
            cash->RotateTo(angles);
        }
        // Counted even if the model is gone, so the earning still adds a banknote to the payout.
        StoreActiveCashModelsCount(shown + 1);
    } else {
        // With 10 models, the 11th earning leaves the heap unchanged and makes this count 1.
        StoreOverLimitCashCount(SaturatingIncrement(OverLimitCashCount()));
    }
}

// Unlike AddMoneyWithAnimation, this adds no over-limit banknote on a full heap; the amount just
// raises the value of those already there.
void MoneyKeeper::AddMoney(int count) {
    OnMoneyEarned.Raise(count);
    SetMoney(SaturatingAdd(Money(), count));
    const int shown = ActiveCashModelsCount();
    if (shown < LimitCashCount()) {
        if (Cash* cash = cashModels[static_cast<std::size_t>(shown)].Get()) {
            ShowModel(*cash);
        }
        StoreActiveCashModelsCount(shown + 1);
    }
    // The money went onto the pile even with a player present, so collection starts again to pay
    // it out.
    if (interactablePlayer) {
        StartCollection();
    }
}

void MoneyKeeper::SetActiveCashModelsCount(int count) {
    const int shown = std::clamp(count, 0, LimitCashCount());
    for (std::size_t i = 0; i < cashModels.size(); ++i) {
        if (Cash* cash = cashModels[i].Get()) {
            if (static_cast<int>(i) < shown) {
                ShowModel(*cash);
            } else {
                cash->gameObject().SetActive(false);
            }
        }
    }
    StoreActiveCashModelsCount(shown);
}

// A model still flying from an earlier collection lands first (its end step puts it back
// under the pile); a model shown for the first time is created on activation, which is when it
// learns its place in the heap, so it is put back only after that.
void MoneyKeeper::ShowModel(Cash& cash) {
    cash.gameObject().SetActive(true);
    if (CollectAnimation* animation = cash.CollectAnim()) {
        animation->ResetAnimation();
    }
    cash.gameObject().SetActive(true);
    cash.SetStartTransform();
}

Cash* MoneyKeeper::LooseCash() {
    // The pool is made at the pile's creation; a pile not created yet has no loose banknotes.
    return _cashPool != nullptr ? _cashPool->GetFreeElement() : nullptr;
}

void MoneyKeeper::StartInteract(Player& player) {
    interactablePlayer = &player;
    StartCollection();
}

void MoneyKeeper::StopInteract(Player&) {
    interactablePlayer.Reset();
    StopCollection();
}

// Called on entry and again when money arrives under a standing player; an empty pile or an
// inactive component starts nothing.
void MoneyKeeper::StartCollection() {
    Player* player = interactablePlayer.Get();
    if (player == nullptr || Money() == 0 || !isActiveAndEnabled()) {
        return;
    }
    // Ends the running routine first, so that two of them never pay out the same pile.
    StopCollection();
    _collection = StartRoutine(CashToPlayerRoutine(engine::Ref<Player>(player)));
}

void MoneyKeeper::StopCollection() {
    if (_collection.IsRunning()) {
        StopRoutine(_collection);
    }
    _collection = {};
}

// Pays one banknote's share but leaves the counts alone. The caller must lower the matching count
// afterwards: done earlier, the share would be divided among too few banknotes.
void MoneyKeeper::PayOneCash(Cash& cash, Player& player) {
    if (CollectAnimation* animation = cash.CollectAnim()) {
        animation->Play(player.transform());
    }
    const int perCash = GetMoneyPerCash();
    if (MoneyManager* wallet = _moneyManager.Get()) {
        wallet->AddMoney(perCash);
    }
    SetMoney(Money() - perCash);
}

// Each payment and its count change run without a wait between them, so stopping the routine at a
// co_await leaves a consistent pile that a later collection can continue.
engine::Routine MoneyKeeper::CashToPlayerRoutine(engine::Ref<Player> player) {
    double pause = 0.1;
    engine::Log::Info("CashToPlayerRoutine");
    PlaySound("TakeMoney");
    // The wait shrinks from 0.1 s by 0.005 s per banknote and reaches its floor of 0.005 s after
    // 19 steps.
    const auto shorten = [&pause] {
        pause = std::max(0.005, pause - 0.005);
    };

    while (OverLimitCashCount() > 0) {
        // Looked up again after every wait, since the player may have been destroyed meanwhile.
        Player* target = player.Get();
        if (target == nullptr) {
            co_return;
        }
        if (Cash* cash = LooseCash()) {
            cash->transform().SetLocalPosition(glm::vec3(0.0f));
            PayOneCash(*cash, *target);
        }
        // Lowered even when no loose banknote was available, so the loop always ends; the unpaid
        // share stays in the pile's money and is spread over the banknotes left.
        StoreOverLimitCashCount(OverLimitCashCount() - 1);
        co_await engine::WaitForSeconds{pause};
        shorten();
    }
    StoreOverLimitCashCount(0);

    // Runs from the highest index down, so the heap shrinks from the top and the remaining models
    // still match the stored count.
    for (int index = LimitCashCount() - 1; index >= 0; --index) {
        Cash* cash = cashModels[static_cast<std::size_t>(index)].Get();
        if (cash == nullptr || !cash->gameObject().activeSelf()) {
            continue;
        }
        Player* target = player.Get();
        if (target == nullptr) {
            co_return;
        }
        PayOneCash(*cash, *target);
        StoreActiveCashModelsCount(ActiveCashModelsCount() - 1);
        co_await engine::WaitForSeconds{pause};
        shorten();
    }
    StoreActiveCashModelsCount(0);
}

} // namespace prison
