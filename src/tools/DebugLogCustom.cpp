/*
 * Queues messages and shows them through one coroutine, which ends once the queue is empty and is
 * started again by the next message.
 */
#include "tools/DebugLogCustom.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIText.h"
#include "tools/BuildInfo.h"

namespace moo {

void DebugLogCustom::Awake() {
    Singleton<DebugLogCustom>::Awake();
    myText = GetComponent<UIText>();
}

void DebugLogCustom::AddMessage(const std::string& msg, float t) {
    messages.push_back({msg, t});
    // A running coroutine reaches the new message itself; a second one would overwrite the text
    // early.
    if (!messagesCo.IsRunning()) messagesCo = StartCoroutine(CoShowMessages());
}

Routine DebugLogCustom::CoShowMessages() {
    while (!messages.empty()) {
        // Copied, because pop_front destroys the queued element.
        const DebugLogMessage message = messages.front();
        messages.pop_front();
        if (UIText* text = myText.Get()) text->text = message.messageText;
        if (BuildInfo::IsDevelopmentBuild()) Log::Info("<b>DebugLogCustom</b>: {}", message.messageText);
        co_await WaitRealtime{message.time};
    }
    if (UIText* text = myText.Get()) text->text.clear();
}

}  // namespace moo
