#include "platform/runtime/EngineState.h"

#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/Camera.h"
#include "platform/services/GameServices.h"
#include "platform/storage/SaveThread.h"
#include "platform/storage/StoredSettings.h"

namespace moo {

void EngineState::Reset(std::uint64_t seed) {
    Scene::SetCurrent(nullptr);
    Time::Reset();
    Input::Reset();
    Input::SetTouchToScreen({});
    Random::Seed(seed);
    Physics2D::ResetSettings();
    Camera::SetOutputSize({540.f, 960.f});
    // Textures belong to each run's render system; the art's sources are read again.
    ArtLibrary::Instance().SetArtFolder(Paths::Content("art"));
    GameServices::Instance().Shutdown();
    // The settings of the last run stay in memory otherwise.
    StoredSettings::Close();
    // The last run's saves land in its own folder, and their failures are reported in it.
    SaveThread::Instance().Flush();
}

}  // namespace moo
