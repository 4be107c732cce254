#pragma once
// The on-screen message queue: messages are shown one after another in the text on this object,
// each for its own time in seconds of real time; the text is cleared once the queue is empty.

#include "core/Singleton.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <deque>
#include <string>

namespace moo {

class UIText;

struct DebugLogMessage {
    std::string messageText;
    float time = 0.f;
};

class DebugLogCustom : public Singleton<DebugLogCustom> {
public:
    void AddMessage(const std::string& msg, float t);
    std::size_t Queued() const { return messages.size(); }

protected:
    void Awake() override;

private:
    Routine CoShowMessages();

    std::deque<DebugLogMessage> messages;
    RoutineHandle messagesCo;
    Handle<UIText> myText;
};

}  // namespace moo
