/*
 * Takes a coin from launch to credit. Its value reaches the wallet in two steps: the tally at
 * collection, the balance when the flight ends. The collected flag lets only the first collection
 * through, whether by touch or by reset.
 */
#include "bonuses/CoinBehaviour.h"

#include "bonuses/CoinValueText.h"
#include "core/GameAccess.h"
#include "economy/WalletManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"

namespace moo {

void CoinBehaviour::Awake() {
    body = GetComponent<Rigidbody2D>();
    coll = GetComponent<Collider2D>();
    if (!collectAudioSource) collectAudioSource = GetComponent<AudioSource>();
    ResetComponent::Awake();
}

void CoinBehaviour::Init(float dropHorizontalVel, float verticalForce, Vector3 counterPosition) {
    // Stored before the launch waits, since a reset may collect the coin in that frame.
    pathPoints[1] = counterPosition;
    StartCoroutine(CoLaunch(dropHorizontalVel, verticalForce));
}

Routine CoinBehaviour::CoLaunch(float dropHorizontalVel, float verticalForce) {
    // The new body takes part in the simulation from the next step.
    co_await WaitFrames{1};
    // A coin collected during the wait is already flying; a launch now would push its body off the
    // path.
    if (collected) co_return;
    if (Rigidbody2D* b = body.Get()) {
        b->SetVelocity({dropHorizontalVel, 0.f});
        b->AddForce({0.f, verticalForce}, EForceMode2D::Impulse);
    }
}

void CoinBehaviour::PickUp() { Collect(true); }

void CoinBehaviour::Collect(bool showValue) {
    if (collected) return;
    collected = true;
    if (AudioSource* sound = collectAudioSource.Get()) sound->Play();
    if (WalletManager* wallet = Game::Wallet()) wallet->CollectedCoin(value);
    // The body is stopped and made kinematic so that gravity does not pull against the flight.
    if (Rigidbody2D* b = body.Get()) {
        b->SetVelocity(Vector2::Zero());
        b->SetBodyType(ERigidbodyType2D::Kinematic);
    }
    if (Collider2D* c = coll.Get()) c->SetEnabled(false);
    pathPoints[0] = GetTransform().Position();
    // DoEffect detaches the label, so it neither flies along nor goes when the coin is destroyed.
    if (auto* label = GetComponentInChildren<CoinValueText>(true); label && showValue) label->DoEffect();
    // The coin may be gone before the flight completes, so the callback holds a handle instead of
    // a bare pointer.
    const Handle<CoinBehaviour> self(this);
    Tween::Path(&Object(), {pathPoints[0], pathPoints[1]}, reachCounterTime, 10).OnComplete([self] {
        if (CoinBehaviour* coin = self.Get()) coin->Arrive();
    });
}

void CoinBehaviour::Arrive() {
    if (WalletManager* wallet = Game::Wallet()) {
        wallet->SetFreeCurrency(wallet->FreeCurrency() + value);
        // Raised after the credit, so listeners read the new balance.
        wallet->OnCoinArrived.Invoke();
    }
    GetScene().Destroy(&Object());
}

}  // namespace moo
