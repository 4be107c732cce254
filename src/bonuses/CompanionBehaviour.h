#pragma once
// The companion cow of the companion bonus: tied to the player's cow by a spring, brought in on
// the side that faces the nearer wall, blinking in its last moments, and lost the moment anything
// strikes it.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace moo {

class AudioSource;
class CompanionBonus;
class Renderer;
class SpringJoint2D;

class CompanionBehaviour : public Component {
public:
    /// Seconds of the closing blink.
    float lastSecondsDuration = 1.5f;
    /// Seconds hidden, then shown, in each blink.
    float blinkFrequency = 0.2f;
    /// Heard when something strikes it; optional.
    AudioClipRef lostClip;
    AudioMixerGroupRef lostGroup;
    /// Seconds the companion takes to grow in.
    static constexpr float GrowSeconds = 1.5f;

    /// Brings the companion in for a bonus of that many seconds.
    void Show(float duration);
    void SetBonus(CompanionBonus* owner);
    /// Whether the model is drawn now (false in the hidden half of a blink).
    bool IsShown() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    Routine CoBlink(float length, float delay);
    void SetShown(bool shown);

    Handle<CompanionBonus> bonus;
    Handle<SpringJoint2D> companionJoint;
    // Beside the companion, not on it: the companion is switched off the moment it is struck.
    Handle<AudioSource> lostAudioSource;
    // The whole model blinks: the companion is drawn in several parts.
    std::vector<Handle<Renderer>> rnd;
};

}  // namespace moo
