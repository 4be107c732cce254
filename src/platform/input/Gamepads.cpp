/*
 * Keeps a process-wide list of open SDL controller handles in step with what is plugged in. Start
 * brings up SDL's subsystem, reads extra mappings and opens the devices present; later device
 * events add handles or close and remove them, and Stop closes the rest. Button and axis values
 * are not read here: the handles are held open so that SDL goes on reporting them as events.
 */
#include "platform/input/Gamepads.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace moo {
namespace {

struct GamepadState {
    bool started = false;
    int mappingsRead = 0;
    std::vector<SDL_GameController*> open;
};

GamepadState& State() {
    static GamepadState state;
    return state;
}

/// Whether the file holds anything but comments and blank lines.
bool HasMappingLines(const std::filesystem::path& file) {
    // A file that cannot be opened yields no lines, so the answer is then false.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos && line[first] != '#') return true;
    }
    return false;
}

// A missing file leaves the count at 0 without a log line. SDL returns a negative number on
// failure, while 0 means the file was read but added nothing; HasMappingLines then tells a file of
// comments from one with lines that did not take.
void ReadMappings(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
    if (added < 0) {
        Log::Warning("Game controller mappings in {} cannot be read ({}); the built-in mappings are used",
                     file.string(), SDL_GetError());
        return;
    }
    State().mappingsRead = added;
    if (added == 0 && HasMappingLines(file))
        Log::Warning(
            "Game controller mappings in {}: no line is a mapping for this platform in the community "
            "database's format (GUID,name,a:b0,...,platform:Linux); the built-in mappings are used",
            file.string());
    else
        Log::Info("Game controller mappings: {} read from {}", added, file.string());
}

void Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        Log::Info("A joystick without a controller mapping is ignored: {}", SDL_JoystickNameForIndex(deviceIndex));
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning("Game controller {} cannot be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    auto& open = State().open;
    // SDL reports a controller plugged in before the start again as added.
    if (std::find(open.begin(), open.end(), controller) != open.end()) {
        // Opening a controller that is already open returns the same handle with its reference
        // count raised. This close gives back the extra reference and leaves the listed one open.
        SDL_GameControllerClose(controller);
        return;
    }
    open.push_back(controller);
    Log::Info("Game controller connected: {}", SDL_GameControllerName(controller));
}

void Close(SDL_JoystickID instance) {
    auto& open = State().open;
    // A removal event carries an instance id, not the device index that Open takes, so the id is
    // compared through each open handle.
    const auto found = std::find_if(open.begin(), open.end(), [instance](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance;
    });
    if (found == open.end()) return;
    Log::Info("Game controller disconnected: {}", SDL_GameControllerName(*found));
    SDL_GameControllerClose(*found);
    open.erase(found);
}

}  // namespace

bool Gamepads::Start(const std::filesystem::path& mappingFile) {
    GamepadState& s = State();
    if (s.started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("Game controllers are off: {}", SDL_GetError());
        return false;
    }
    s.started = true;
    // Mappings go in before the loop, because Open skips a device for which SDL knows no mapping.
    ReadMappings(mappingFile);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
    return true;
}

void Gamepads::Stop() {
    GamepadState& s = State();
    if (!s.started) return;
    // The handles are closed while the subsystem is still up; quitting it comes last.
    for (SDL_GameController* c : s.open) SDL_GameControllerClose(c);
    s.open.clear();
    s.mappingsRead = 0;
    s.started = false;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Started() { return State().started; }
int Gamepads::Count() { return static_cast<int>(State().open.size()); }
int Gamepads::MappingsRead() { return State().mappingsRead; }

void Gamepads::HandleSdlEvent(const SDL_Event& event) {
    if (!State().started) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) Open(event.cdevice.which);
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) Close(event.cdevice.which);
}

}  // namespace moo
