#include "platform/tween/TweenManager.h"

#include "platform/tween/Tween.h"
#include "platform/tween/detail/TweenCore.h"

#include <algorithm>

namespace moo {

namespace {
// Enough for the bursts of a busy scene; beyond it finished cores are freed.
constexpr std::size_t MaxPooled = 512;
}  // namespace

TweenManager::TweenManager(Scene& owner) : scene(owner) {}

TweenManager::~TweenManager() = default;

std::shared_ptr<detail::TweenCore> TweenManager::Acquire(bool isSequence) {
    std::shared_ptr<detail::TweenCore> core;
    if (!pool.empty()) {
        core = std::move(pool.back());
        pool.pop_back();
    } else {
        core = std::make_shared<detail::TweenCore>();
    }
    core->manager = this;
    core->isSequence = isSequence;
    core->ease = Tween::DefaultEase();
    core->realTime = Tween::DefaultRealTime();
    added.push_back(core);
    return core;
}

void TweenManager::Update(float scaledDt, float realDt) {
    for (auto& core : added) active.push_back(std::move(core));
    added.clear();
    // Tweens made by callbacks below land in `added` and wait for the next frame.
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore& c = *active[i];
        if (c.killed || c.parent != nullptr) continue;
        if (!c.TargetsAlive()) {
            c.MarkKilled();  // safe mode: the target is gone, the tween ends without a word
            continue;
        }
        if (c.paused) continue;
        c.RenderTo(c.time + static_cast<double>(c.realTime ? realDt : scaledDt));
        if (!c.killed && (c.targetLost || c.time >= c.FullDuration())) c.MarkKilled();
    }
    Collect();
}

// Only here, with no tween mid-render on the stack, are finished cores cleared for reuse.
void TweenManager::Collect() {
    std::vector<std::shared_ptr<detail::TweenCore>> finished;
    auto sweep = [&](std::vector<std::shared_ptr<detail::TweenCore>>& list) {
        std::erase_if(list, [&](const std::shared_ptr<detail::TweenCore>& c) {
            if (c->parent != nullptr) return true;  // now driven by its sequence
            if (!c->killed) return false;
            finished.push_back(c);
            return true;
        });
    };
    sweep(active);
    sweep(added);
    for (const auto& c : finished) Recycle(c);
}

void TweenManager::Recycle(const std::shared_ptr<detail::TweenCore>& core) {
    for (const auto& item : core->items)
        if (item.tween) Recycle(item.tween);
    core->Clear();
    if (pool.size() < MaxPooled) pool.push_back(core);
}

int TweenManager::Kill(const void* target, bool complete) {
    if (target == nullptr) return 0;
    // Completing runs callbacks that may add or kill tweens, so walk copies.
    std::vector<std::shared_ptr<detail::TweenCore>> matches;
    for (const auto* list : {&active, &added})
        for (const auto& c : *list)
            if (!c->killed && c->parent == nullptr && c->target.Key() == target) matches.push_back(c);
    for (const auto& c : matches) c->Kill(complete);
    return static_cast<int>(matches.size());
}

void TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<detail::TweenCore>> all;
    for (const auto* list : {&active, &added})
        for (const auto& c : *list)
            if (!c->killed && c->parent == nullptr) all.push_back(c);
    for (const auto& c : all) c->Kill(complete);
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (const auto* list : {&active, &added})
        for (const auto& c : *list)
            if (!c->killed && c->parent == nullptr) ++n;
    return n;
}

}  // namespace moo
