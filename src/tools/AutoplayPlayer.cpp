#include "tools/AutoplayPlayer.h"

#include "bonuses/ChestBehaviour.h"
#include "core/GameManager.h"
#include "economy/AbilitiesComponent.h"
#include "economy/CowAbilitiesComponent.h"
#include "economy/EconomyTuning.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/UnlockSystem.h"
#include "economy/WalletManager.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "orbs/OrbBehaviour.h"
#include "orbs/SpawnerBehaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/storage/SaveTogether.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "player/PlayerMovement.h"
#include "player/PlayerShoot.h"
#include "player/Projectile.h"
#include "services/AdsManager.h"
#include "services/UIAdsButton.h"
#include "services/UIHouseAds.h"
#include "services/UIInitialConsent.h"
#include "tutorial/UITutorialComponent.h"
#include "ui/UICollectCoinButton.h"
#include "ui/UICollectExtraCoinsButton.h"
#include "ui/UIIdlePopup.h"
#include "ui/UIInteractableBuyButton.h"
#include "ui/UIManager.h"
#include "ui/UIReviveButton.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace moo {
namespace {

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Orbs further off than this in time are not worth dodging yet.
constexpr float Horizon = 3.f;
/// Room kept between the cow and an orb coming down beside it.
constexpr float Clearance = 0.2f;
/// Orbs grow in from nothing; until they are grown they count as at least this big.
constexpr float SmallestOrbRadius = 0.3f;
/// How much time to spare an orb must leave for the bot to stand under it and shoot it down.
constexpr float KillMargin = 0.5f;
/// Steps at which the time an orb spends low is checked against the cow's walk.
constexpr float DangerStep = 0.04f;
/// A shot that has not been seen yet flies at the projectile's default speed.
constexpr float DefaultShotSpeed = 10.f;
/// How long the bot waits for a video to load before it goes on without one.
constexpr int VideoWaitFrames = 180;
/// Where the finger touches: low on the screen, over the play field (share of the height, y down).
constexpr float FingerHeight = 0.75f;

/// A control a finger could press now.
bool Pressable(const UIButton* button) {
    return button != nullptr && button->Object().ActiveInHierarchy() && button->IsInteractable();
}

/// Presses it if it can be pressed; whether it did.
bool Press(UIButton* button) {
    if (!Pressable(button)) return false;
    button->onClick.Invoke();
    return true;
}

/// The claim on screen: the end-of-run one, or the pay-out behind "no thanks".
UICollectExtraCoinsButton* ShownClaim(Scene& scene, bool endOfRun) {
    for (UICollectExtraCoinsButton* claim : scene.FindObjectsOfType<UICollectExtraCoinsButton>())
        if (claim->autoRegisterToButton == endOfRun && Pressable(claim->Button())) return claim;
    return nullptr;
}

/// A video offer does something only with a video ready.
bool VideoReady(const GameManager& manager) {
    const AdsManager* ads = manager.GetAdsManager();
    return ads != nullptr && ads->RewardedVideoReady();
}

bool EndlessIsOpen(const GameManager& manager) {
    const PlayerProgressionManager* progression = manager.PlayerProgression();
    return progression != nullptr && progression->NormalLevel() >= manager.LevelToUnlockEndless();
}

}  // namespace

AutoplayPlayer::HumanLimits AutoplayPlayer::HumanLimits::None() {
    HumanLimits none;
    none.reactionMin = none.reactionMax = 0.f;
    none.fingerSpeed = std::numeric_limits<float>::infinity();
    none.overshoot = 0.f;
    none.lapseSeconds = 0.f;
    return none;
}

AutoplayPlayer::AutoplayPlayer(std::uint64_t seed) : AutoplayPlayer(seed, HumanLimits{}) {}

AutoplayPlayer::AutoplayPlayer(std::uint64_t seed, HumanLimits humanLimits) : limits(humanLimits), random(seed) {
    reaction = std::uniform_real_distribution<float>(limits.reactionMin, limits.reactionMax)(random);
    nextLapse = Exponential(limits.lapseEvery);
    wokeListener = OrbBehaviour::Woken().Add([this](OrbBehaviour& orb) { OrbWoke(orb); });
    wentListener = OrbBehaviour::Gone().Add([this](OrbBehaviour& orb) { OrbWent(orb); });
}

AutoplayPlayer::~AutoplayPlayer() {
    OrbBehaviour::Woken().Remove(wokeListener);
    OrbBehaviour::Gone().Remove(wentListener);
}

void AutoplayPlayer::OrbWoke(OrbBehaviour& orb) {
    if (std::none_of(orbs.begin(), orbs.end(), [&orb](const Handle<OrbBehaviour>& o) { return o.Same(&orb); }))
        orbs.emplace_back(&orb);
}

void AutoplayPlayer::OrbWent(OrbBehaviour& orb) {
    std::erase_if(orbs,
                  [&orb](const Handle<OrbBehaviour>& watchedOrb) { return watchedOrb.Same(&orb) || !watchedOrb; });
}

void AutoplayPlayer::WatchOrbsInPlay(Scene& scene) {
    // Once per game joined: the orbs woken before the bot came; later ones come by their waking.
    std::erase_if(orbs, [](const Handle<OrbBehaviour>& watchedOrb) { return !watchedOrb; });
    for (OrbBehaviour* orb : scene.FindObjectsOfType<OrbBehaviour>(true)) OrbWoke(*orb);
}

void AutoplayPlayer::Step() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        if (finger.IsDown()) finger.Release();
        return;
    }
    if (!watched.Same(manager)) WatchOrbsInPlay(manager->Object().GetScene());
    if (!watched.Same(manager) || manager->CurrentPhase() != phase) {
        watched = manager;
        phase = manager->CurrentPhase();
        framesInPhase = 0;
        shotSpeed = 0.f;  // the next level's gun may be another
        // A new level: its field is seen afresh and the hand starts where the cow is.
        playClock = 0.f;
        choices.clear();
        flicking = false;
        lapseUntil = 0.f;
        nextLapse = Exponential(limits.lapseEvery);
        if (SceneObject* player = manager->Player()) fingerX = chosenX = player->transform.Position().x;
    } else {
        ++framesInPhase;
    }
    // The ads come only between levels; they cover everything, the explanations too.
    if (phase != EGameState::Gameplay && AnswerAds(manager->Object().GetScene())) return;
    if (ReadTutorial(manager->Object().GetScene())) return;
    SceneObject* player = manager->Player();
    if (phase == EGameState::Gameplay && player != nullptr) {
        Play(*manager, *player);
        return;
    }
    if (finger.IsDown()) finger.Release();
    BetweenLevels(*manager);
}

bool AutoplayPlayer::ReadTutorial(Scene& scene) {
    const auto shown = scene.FindObjectsOfType<UITutorialComponent>();
    if (shown.empty()) {
        framesReading = 0;
        return false;
    }
    if (finger.IsDown()) finger.Release();
    // Read for a moment, then close it with its own control (again, should a tap go astray).
    if (++framesReading % framesBeforeAction == 0) {
        if (const auto* close = shown.front()->GetComponentInChildren<UIButton>())
            finger.Tap(close->GetComponent<RectTransform>()->ScreenRect().Center());
    }
    return true;
}

bool AutoplayPlayer::AnswerAds(Scene& scene) {
    for (UIInitialConsent* consent : scene.FindObjectsOfType<UIInitialConsent>()) {
        if (!consent->IsShowing()) continue;
        // Answered as it comes up, as a player who has seen it before does: the menu behind it waits.
        if (finger.IsDown()) finger.Release();
        consent->AcceptConsent();
        return true;
    }
    for (UIHouseAds* ads : scene.FindObjectsOfType<UIHouseAds>()) {
        if (!ads->IsShowing()) continue;
        if (finger.IsDown()) finger.Release();
        // Watched to the end, then closed; the screen under it is read again.
        if (ads->Finished() && Press(ads->closeButton.Get())) framesInPhase = 0;
        return true;
    }
    return false;
}

bool AutoplayPlayer::ClaimChest(GameManager& manager) {
    UIManager* ui = manager.GetUIManager();
    ChestBehaviour* chest = ui ? ui->chestBehaviour.Get() : nullptr;
    if (chest == nullptr || !chest->IsShowing()) return false;
    if (auto* open = chest->Object().GetComponentInChildren<UIButton>()) open->onClick.Invoke();
    return true;
}

bool AutoplayPlayer::ClaimIdleCoins(GameManager& manager) {
    for (UIIdlePopup* idle : manager.Object().GetScene().FindObjectsOfType<UIIdlePopup>()) {
        if (!idle->IsShowing()) continue;
        UICollectCoinButton* claim = idle->videoCollectButton.Get();
        if (claim == nullptr || !VideoReady(manager)) claim = idle->PlainCollectButton();
        if (UIButton* button = claim ? claim->Button() : nullptr; button && button->interactable)
            button->onClick.Invoke();
        return true;
    }
    return false;
}

std::vector<SpendingRule::Offer> AutoplayPlayer::Offers(GameManager& manager) {
    using EOffer = SpendingRule::EOffer;
    std::vector<SpendingRule::Offer> offers;
    PlayerProgressionManager* progression = manager.PlayerProgression();
    WalletManager* wallet = manager.GetWalletManager();
    if (progression == nullptr || wallet == nullptr) return offers;
    // A price of 0 or less is an exhausted upgrade; the rule passes it over.
    offers.push_back({EOffer::DamageUpgrade, progression->DamageMultiplierUpgradeCost(), 0, 0});
    offers.push_back({EOffer::RateUpgrade, progression->RatioMultiplierUpgradeCost(), 0, 0});
    offers.push_back({EOffer::CoinMultiplier, wallet->CoinMultiplierUpgradeCost(), 0, 0});
    auto track = [&offers](EOffer kind, const AbilitiesComponent* a, bool weaponTrack) {
        if (a == nullptr) return;
        if (weaponTrack && a->CurrentWeaponLevel() < a->MaxWeaponLevel())
            offers.push_back({kind, a->WeaponUpNextFreeCost(), a->WeaponUpNextPremiumCost(), 0});
        if (!weaponTrack && a->CurrentAbilityLevel() < a->MaxAbilityLevel())
            offers.push_back({kind, a->AbilityUpNextFreeCost(), a->AbilityUpNextPremiumCost(), 0});
    };
    track(EOffer::WeaponTrack, manager.CurrentWeaponData().abilities, true);
    track(EOffer::WeaponAbility, manager.CurrentWeaponData().abilities, false);
    track(EOffer::CowAbility, manager.CurrentCowData().abilities, false);
    if (const UnlockSystem* unlocks = UnlockSystem::Instance()) {
        const auto& tuning = EconomyTuning::Shared().unlockables;
        const int level = progression->NormalLevel();
        for (std::size_t i = 0; i < unlocks->unlockables.size(); ++i) {
            const UnlockSystem::Unlockable& item = unlocks->unlockables[i];
            // For sale once its level is passed, as its popup offers it.
            const int opensAfter = i < tuning.size() ? tuning[i].unlockOnLevel : -1;
            if (item.unlocked || item.GetCost() <= 0 || opensAfter >= level) continue;
            offers.push_back({EOffer::Skin, item.GetCost(), 0, static_cast<int>(i)});
        }
    }
    // The boost of the upgrade that lags comes first at an equal price.
    const ShopTuning& shop = EconomyTuning::Shared().shop;
    const bool damageLags =
        progression->ProgressionData().damageLevel <= progression->ProgressionData().weaponRatioLevel;
    const SpendingRule::Offer damageBoost{EOffer::Boost, 0, shop.damageBoost.gems, 0};
    const SpendingRule::Offer rateBoost{EOffer::Boost, 0, shop.fireRateBoost.gems, 1};
    // A boost is closed once its upgrade is exhausted, as its button is.
    const bool damageOpen = progression->DamageMultiplierUpgradeCost() > 0;
    const bool rateOpen = progression->RatioMultiplierUpgradeCost() > 0;
    for (const bool damageTurn : {damageLags, !damageLags}) {
        if (damageTurn && damageOpen) offers.push_back(damageBoost);
        if (!damageTurn && rateOpen) offers.push_back(rateBoost);
    }
    return offers;
}

bool AutoplayPlayer::Spend(GameManager& manager) {
    using EOffer = SpendingRule::EOffer;
    WalletManager* wallet = manager.GetWalletManager();
    PlayerProgressionManager* progression = manager.PlayerProgression();
    if (wallet == nullptr || progression == nullptr) return false;
    const std::vector<SpendingRule::Offer> offers = Offers(manager);
    const auto chosen = SpendingRule::Choose(offers, wallet->FreeCurrency(), wallet->PremiumCurrency(),
                                             EconomyTuning::Shared().shop.reviveGems);
    if (!chosen) return false;
    const SpendingRule::Offer& offer = offers[*chosen];
    // Each purchase as its control makes it: the price and what it bought reach the disk as one.
    SaveTogether together;
    wallet->SetFreeCurrency(wallet->FreeCurrency() - offer.coins);
    if (offer.gems > 0) wallet->SetPremiumCurrency(wallet->PremiumCurrency() - offer.gems);
    switch (offer.kind) {
        case EOffer::DamageUpgrade:
            progression->UpdateDamageMultiplier(true);
            break;
        case EOffer::RateUpgrade:
            progression->UpdateRatioMultiplier(true);
            break;
        case EOffer::CoinMultiplier:
            wallet->UpgradeCoinMultiplier(true);
            break;
        case EOffer::WeaponTrack:
            manager.CurrentWeaponData().abilities->IncreaseWeaponLevel();
            break;
        case EOffer::WeaponAbility:
            manager.CurrentWeaponData().abilities->IncreaseAbilityLevel();
            break;
        case EOffer::CowAbility:
            manager.CurrentCowData().abilities->IncreaseAbilityLevel();
            break;
        case EOffer::Skin:
            if (UnlockSystem* unlocks = UnlockSystem::Instance()) unlocks->UnlockAndSave(offer.index);
            break;
        case EOffer::Boost: {
            const ShopTuning& shop = EconomyTuning::Shared().shop;
            if (offer.index == 0)
                progression->ForceDamageIncrement(shop.damageBoost.steps);
            else
                progression->ForceBPSIncrement(shop.fireRateBoost.steps);
            progression->Save();
            break;
        }
    }
    return true;
}

bool AutoplayPlayer::ClaimRewards(GameManager& manager) {
    UICollectExtraCoinsButton* claim = ShownClaim(manager.Object().GetScene(), true);
    if (claim == nullptr) return false;
    // Doubled first while the video is on offer.
    if (claim->adsButton && VideoReady(manager) && Press(claim->adsButton->button.Get())) return true;
    return Press(claim->Button());
}

bool AutoplayPlayer::Revive(GameManager& manager) {
    const UIManager* ui = manager.GetUIManager();
    UIReviveButton* revive = ui ? ui->reviveButton.Get() : nullptr;
    if (revive == nullptr || !revive->Object().ActiveInHierarchy()) return false;
    // The free offer first, then a heart, then gems.
    if (revive->reviveWithAds && VideoReady(manager) && Press(revive->reviveWithAds->button.Get())) return true;
    if (Press(revive->reviveWithHearts.Get())) return true;
    if (revive->reviveWithPremium && Press(revive->reviveWithPremium->Button())) return true;
    UICollectExtraCoinsButton* noThanks = ShownClaim(manager.Object().GetScene(), false);
    return noThanks != nullptr && Press(noThanks->Button());
}

void AutoplayPlayer::BetweenLevels(GameManager& manager) {
    if (framesInPhase < framesBeforeAction) return;
    // A video loading (after the consent, after the last video) is waited for a moment rather than
    // its offers passed by.
    const AdsManager* ads = manager.GetAdsManager();
    if (ads != nullptr && ads->HasConsent() && !ads->RewardedVideoReady() &&
        framesInPhase < framesBeforeAction + VideoWaitFrames)
        return;
    // One control, then a moment to read the screen it leads to.
    if (ClaimRewards(manager) || (phase == EGameState::GameLost && Revive(manager))) {
        framesInPhase = 0;
        return;
    }
    // Past the claims the bot leaves through the game manager.
    switch (phase) {
        case EGameState::MainMenu:
            // One control a frame, as a finger would: the idle coins, the chest, then the purchases, then play.
            if (ClaimIdleCoins(manager) || ClaimChest(manager) || Spend(manager)) break;
            manager.StartGame(static_cast<int>(playEndless && EndlessIsOpen(manager) ? GameManager::EGameMode::Endless
                                                                                     : GameManager::EGameMode::Normal));
            break;
        case EGameState::EndGame:
            manager.NextLevel();
            manager.BackToMainMenu();
            break;
        case EGameState::GameLost:
            manager.BackToMainMenu();
            break;
        default:
            break;
    }
}

std::vector<AutoplayPlayer::Threat> AutoplayPlayer::ReadThreats(SceneObject& player) const {
    std::vector<Threat> threats;
    threats.reserve(orbs.size());
    for (const Handle<OrbBehaviour>& watchedOrb : orbs) {
        OrbBehaviour* orb = watchedOrb.Get();
        if (orb == nullptr || !orb->Object().ActiveInHierarchy()) continue;
        if (&orb->Object().GetScene() != &player.GetScene()) continue;
        if (orb->Hp() <= 0) continue;  // dying
        Threat t;
        const Transform& transform = orb->GetTransform();
        t.position = transform.Position().XY();
        t.hp = orb->Hp();
        const Vector3 scale = transform.LossyScale();
        const auto* circle = orb->GetComponent<CircleCollider2D>();
        t.radius = std::max(SmallestOrbRadius, (circle != nullptr ? circle->Radius() : 0.5f) *
                                                   std::max(std::abs(scale.x), std::abs(scale.y)));
        if (const auto* body = orb->GetComponent<Rigidbody2D>()) {
            t.velocity = body->Velocity();
            t.gravity = -Physics2D::Gravity().y * body->GravityScale();
        }
        // An orb whose motion is not a number (a broken tuning value) cannot be foreseen; it is left out
        // rather than poisoning every estimate.
        if (!IsFinite(t.position) || !IsFinite(t.velocity) || !std::isfinite(t.gravity) || !std::isfinite(t.radius))
            continue;

        // Heights of the orb's centre: touching the cow's top, and resting on the floor.
        const float touch = cowTop + t.radius;
        const float rest = std::min(floorY + t.radius, touch);
        const float y = t.position.y;
        const float vy = t.velocity.y;
        const float g = t.gravity;
        if (g <= 1e-4f) {
            // Drifting in a straight line.
            t.enters = y <= touch ? 0.f : (vy < 0.f ? (y - touch) / -vy : std::numeric_limits<float>::infinity());
            t.leaves = t.enters + (vy < 0.f ? (touch - rest) / -vy : 0.f);
        } else if (y > touch) {
            // Falling in: its descent crosses the cow's top, reaches the floor and bounces back.
            const float down = std::sqrt(std::max(0.f, vy * vy + 2.f * g * (y - touch)));
            t.enters = (vy + down) / g;
            const float sink = (-down + std::sqrt(down * down + 2.f * g * (touch - rest))) / g;
            t.leaves = t.enters + 2.f * sink;
        } else if (vy > 0.f) {
            // Low and rising: out once it passes the cow's top.
            t.enters = 0.f;
            const float disc = vy * vy - 2.f * g * (touch - y);
            t.leaves = disc > 0.f ? (vy - std::sqrt(disc)) / g : 2.f * vy / g;
        } else {
            // Low and falling: down to the floor, then back up as fast.
            t.enters = 0.f;
            const float toFloor = (vy + std::sqrt(vy * vy + 2.f * g * std::max(0.f, y - rest))) / g;
            const float impact = std::sqrt(vy * vy + 2.f * g * std::max(0.f, y - rest));
            t.leaves = toFloor + (impact > 1e-3f ? (touch - rest) / impact : 0.f);
        }
        threats.push_back(t);
    }
    return threats;
}

float AutoplayPlayer::OrbXAt(const Threat& orb, float t) const {
    const float lo = -fieldHalfWidth + orb.radius;
    const float span = 2.f * (fieldHalfWidth - orb.radius);
    if (span <= 0.f) return 0.f;
    float u = std::fmod(orb.position.x + orb.velocity.x * t - lo, 2.f * span);
    if (u < 0.f) u += 2.f * span;
    if (u > span) u = 2.f * span - u;
    return lo + u;
}

float AutoplayPlayer::CowXAt(float aim, float t) const { return aim + (cowX - aim) * std::exp(-approachRate * t); }

float AutoplayPlayer::Danger(const Threat& orb, float aim) const {
    if (!(orb.enters <= Horizon)) return 0.f;
    const float touching = orb.radius + cowHalfWidth;
    const float reach = touching + Clearance;
    // The whole time it is low enough to touch the cow, while the cow walks toward the aim. Coming
    // closer than the clearance costs by how much; touching costs far more.
    // Looked at over the horizon at most, so the walk through its low time always ends.
    const float until = std::min(orb.leaves, orb.enters + Horizon);
    float worst = 0.f;
    for (float t = orb.enters;; t = std::min(t + DangerStep, until)) {
        const float gap = std::abs(CowXAt(aim, t) + cowOffsetX - OrbXAt(orb, t));
        if (gap < reach) worst = std::max(worst, (reach - gap) + (gap < touching ? 10.f : 0.f));
        if (!(t < until)) break;
    }
    return worst * (20.f + 20.f / (0.2f + orb.enters));
}

float AutoplayPlayer::DamagePerSecond(const PlayerShoot& shoot) {
    // A volley leaves on the frame after the cooldown has passed, with the magazine's beams.
    const float cooldown = shoot.Cooldown();
    const float volleysPerSecond = std::isfinite(cooldown) ? 1.f / (cooldown + Time::DeltaTime()) : 0.f;
    const std::vector<int>& extra = shoot.ExtraBeams();
    const float beams = 1.f + (extra.empty() ? 0.f
                                             : static_cast<float>(std::accumulate(extra.begin(), extra.end(), 0)) /
                                                   static_cast<float>(extra.size()));
    return static_cast<float>(shoot.Damage()) * beams * volleysPerSecond;
}

void AutoplayPlayer::Play(GameManager& manager, SceneObject& player) {
    auto* shoot = player.GetComponent<PlayerShoot>();
    if (shoot == nullptr) return;
    if (const auto* movement = player.GetComponent<PlayerMovement>()) approachRate = movement->speed;
    const Vector3 at = player.transform.Position();
    cowX = at.x;
    if (const auto* box = player.GetComponent<BoxCollider2D>()) {
        const Vector3 scale = player.transform.LossyScale();
        cowHalfWidth = 0.5f * box->Size().x * std::abs(scale.x);
        cowOffsetX = box->Offset().x * scale.x;
        cowTop = at.y + (box->Offset().y + 0.5f * box->Size().y) * std::abs(scale.y);
        floorY = at.y + (box->Offset().y - 0.5f * box->Size().y) * std::abs(scale.y);
    }
    if (const Camera* camera = manager.MainCamera()) {
        const float halfWidth = camera->ViewBounds().extents.x;
        if (std::isfinite(halfWidth)) fieldHalfWidth = halfWidth;
    }

    const std::vector<Threat> threats = ReadThreats(player);
    const float dps = DamagePerSecond(*shoot);
    // Looked for only until one is seen: a shot flies off as soon as the bot has fired.
    if (shotSpeed <= 0.f)
        if (const auto* shot = player.GetScene().FindObjectOfType<Projectile>()) shotSpeed = shot->speed;
    const float speed = shotSpeed > 0.f ? shotSpeed : DefaultShotSpeed;
    const float muzzleY = shoot->muzzle ? shoot->muzzle->transform.Position().y : cowTop;

    // The most urgent orb it can shoot down before it lands; failing that, the closest call.
    const Threat* target = nullptr;
    bool targetKillable = false;
    float bestUrgency = std::numeric_limits<float>::infinity();
    float bestSlack = -std::numeric_limits<float>::infinity();
    float travelToTarget = 0.f;
    for (const Threat& orb : threats) {
        const float travel = std::max(0.f, orb.position.y - muzzleY) / speed;
        const float gap = std::abs(orb.position.x - cowX);
        const float under = std::max(0.05f, 0.5f * orb.radius);
        const float arrive = gap > under ? std::log(gap / under) / approachRate : 0.f;
        const float kill =
            dps > 0.f ? arrive + travel + static_cast<float>(orb.hp) / dps : std::numeric_limits<float>::infinity();
        const float slack = orb.enters - kill;
        const bool killable = slack > KillMargin;
        if (killable && (!targetKillable || orb.enters < bestUrgency)) {
            target = &orb;
            targetKillable = true;
            bestUrgency = orb.enters;
            travelToTarget = travel;
        } else if (!targetKillable && slack > bestSlack) {
            target = &orb;
            bestSlack = slack;
            travelToTarget = travel;
        }
    }

    float wanted = 0.f;
    if (target != nullptr) {
        // Led by where the orb will be when its hand has acted and the shot has flown.
        wanted = OrbXAt(*target, travelToTarget + reaction);
    } else if (const SpawnerBehaviour* saucer = manager.CurrentSpawner()) {
        // Nothing in play: wait under the saucer to meet the next orb early.
        wanted = saucer->GetTransform().Position().x;
    }

    // Of the places it can walk to, the one nearest the wanted spot that keeps it from under orbs.
    const float limit = std::max(0.f, fieldHalfWidth - cowHalfWidth);
    wanted = std::clamp(wanted, -limit, limit);
    float best = wanted;
    float bestCost = std::numeric_limits<float>::infinity();
    auto consider = [&](float aim) {
        float cost = std::abs(aim - wanted);
        for (const Threat& orb : threats)
            if (!(targetKillable && &orb == target)) cost += Danger(orb, aim);
        if (cost < bestCost) {
            bestCost = cost;
            best = aim;
        }
    };
    consider(wanted);
    for (float aim = -limit; aim <= limit + 1e-4f; aim += 0.1f) consider(aim);
    Reach(best, limit);
}

float AutoplayPlayer::Exponential(float mean) {
    if (!(mean > 0.f) || !(limits.lapseSeconds > 0.f)) return std::numeric_limits<float>::infinity();
    return std::exponential_distribution<float>(1.f / mean)(random);
}

void AutoplayPlayer::Reach(float chosen, float limit) {
    const float dt = Time::DeltaTime();
    playClock += dt;
    // What it acts on is what it chose a reaction time ago.
    choices.push_back({playClock, chosen});
    while (!choices.empty() && choices.front().at <= playClock - reaction) {
        chosenX = choices.front().x;
        choices.pop_front();
    }

    if (playClock >= nextLapse) {
        std::uniform_real_distribution<float> length(0.5f * limits.lapseSeconds, limits.lapseSeconds);
        lapseUntil = playClock + length(random);
        nextLapse = lapseUntil + Exponential(limits.lapseEvery);
        lapseMark = flicking ? chosenX + flickPast : fingerX;
    }
    float mark = lapseMark;
    if (!Lapsing()) {
        const float move = chosenX - fingerX;
        if (!flicking && std::abs(move) > limits.flickDistance && limits.overshoot > 0.f) {
            // A long move is a flick: it goes past the spot by some of its length.
            flicking = true;
            flickPast = move * limits.overshoot * std::uniform_real_distribution<float>(0.3f, 1.f)(random);
        }
        mark = chosenX + (flicking ? flickPast : 0.f);
    }
    mark = std::clamp(mark, -limit, limit);
    const float step =
        std::isfinite(limits.fingerSpeed) ? limits.fingerSpeed * dt : std::numeric_limits<float>::infinity();
    if (std::abs(mark - fingerX) <= step) {
        fingerX = mark;
        if (!Lapsing()) flicking = false;  // there, and back from the overshoot next
    } else {
        fingerX += mark > fingerX ? step : -step;
    }
    PressAt(fingerX);
}

void AutoplayPlayer::PressAt(float worldX) {
    aimX = worldX;
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return;
    const Vector2 output = Camera::OutputSize();
    // Only the horizontal position steers the cow; the finger stays low over the play field.
    const float screenX = camera->WorldToScreenPoint({worldX, 0.f, 0.f}).x;
    finger.Press({screenX, output.y * FingerHeight});
}

}  // namespace moo
