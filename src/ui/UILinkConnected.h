#pragma once
// A button that opens the web page of its link (terms, privacy).

#include "platform/core/Component.h"

#include <string>

namespace moo {

class UILinkConnected : public Component {
public:
    std::string link;

    void ConnectedToLink();

protected:
    void Awake() override;
};

}  // namespace moo
