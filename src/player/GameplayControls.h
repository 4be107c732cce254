#pragma once
// The game's input actions: asset "GameplayControls" with its one map "Input", holding the
// pointer position ("Position") and the press ("IsTriggered"). The asset is built from this fixed
// description; no control schemes, processors or interactions.

#include "platform/input/InputAction.h"
#include "platform/input/InputActionSet.h"

#include <memory>

namespace moo {

class GameplayControls {
public:
    static constexpr const char* AssetName = "GameplayControls";
    static constexpr const char* MapName = "Input";
    static constexpr const char* PositionName = "Position";
    static constexpr const char* IsTriggeredName = "IsTriggered";

    /// Receives every notification of the map's actions, in this slot order.
    class IInputActions {
    public:
        virtual ~IInputActions() = default;
        virtual void OnPosition(const InputAction::CallbackContext& context) = 0;
        virtual void OnIsTriggered(const InputAction::CallbackContext& context) = 0;
    };

    /// The "Input" map seen through its actions; a small value wrapping the set.
    class InputActions {
    public:
        explicit InputActions(GameplayControls& owner) : wrapper(&owner) {}
        InputAction& Position() const { return *wrapper->position; }
        InputAction& IsTriggered() const { return *wrapper->isTriggered; }
        /// The map itself.
        InputActionSet& Get() const { return *wrapper->map; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().Enabled(); }
        /// Moves all three notifications of both actions to a new receiver (null: none).
        void SetCallbacks(IInputActions* instance) const;

    private:
        GameplayControls* wrapper;
    };

    GameplayControls();
    ~GameplayControls();
    GameplayControls(const GameplayControls&) = delete;
    GameplayControls& operator=(const GameplayControls&) = delete;

    /// The action asset; null once disposed.
    const InputActionSet* asset() const { return map.get(); }
    InputActions Input() { return InputActions(*this); }

    void Enable();
    void Disable();
    /// Destroys the asset and its actions; the set is unusable afterwards.
    void Dispose();
    bool Contains(const InputAction& action) const { return map && map->Contains(action); }
    /// How many actions the asset holds.
    std::size_t Count() const { return map ? map->Count() : 0; }
    InputAction* FindAction(std::string_view name) const { return map ? map->FindAction(name) : nullptr; }
    /// The asset's actions in map order (none once disposed).
    auto begin() const { return map ? map->begin() : Empty().begin(); }
    auto end() const { return map ? map->end() : Empty().end(); }

private:
    static const InputActionSet& Empty();
    void Unsubscribe();

    std::unique_ptr<InputActionSet> map;
    InputAction* position = nullptr;
    InputAction* isTriggered = nullptr;
    IInputActions* callbacks = nullptr;
};

}  // namespace moo
