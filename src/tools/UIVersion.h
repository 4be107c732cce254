#pragma once
// A version label that shows for the first ten seconds of play time, then hides.

#include "tools/VersionWriter.h"

namespace moo {

class UIVersion : public VersionWriter {
public:
    static constexpr float ShownSeconds = 10.f;

protected:
    void Awake() override;

private:
    Routine CoHide();
};

}  // namespace moo
