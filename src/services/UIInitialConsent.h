#pragma once
// The consent panel of the first start: asked one frame after the game starts, on every start until
// the player answers, with the terms of service and the privacy policy a tap away. Accepting allows
// personalised ads; the other answer allows only ads that use no data about the player. Either
// answer starts the ads package.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <string>

namespace moo {

class UIPanel;

class UIInitialConsent : public Component {
public:
    std::string m_termsOfServiceLink;
    std::string m_privacyPolicyLink;
    /// The consent panel.
    Handle<UIPanel> m_tosPopup;

    /// Bound to the panel's accept control.
    void AcceptConsent();
    /// Bound to the panel's control for ads without personal data.
    void AcceptNonPersonalisedConsent();
    void OpenToS();
    void OpenPP();
    bool IsShowing() const;

protected:
    void Awake() override;
    void Start() override;

private:
    Routine CoAskConsent();
    void Answer(bool personalised);
};

}  // namespace moo
