#include "platform/runtime/EngineState.h"

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Layers.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/locale/Culture.h"
#include "platform/locale/Localization.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/GameServices.h"
#include "platform/services/LocalNotifications.h"
#include "platform/storage/SaveThread.h"
#include "platform/storage/StoredSettings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WebLink.h"
#include "platform/ui/detail/FontLibrary.h"

namespace moo {

// Every process-wide holder of the engine is listed here. What is left out holds no state a run
// changes: the folders and the log's levels are the program's own settings (main() and the test
// main set them), and the reported-once sets only keep a log line from repeating.
void EngineState::Reset(std::uint64_t seed) {
    // Core.
    Scene::SetCurrent(nullptr);
    Time::Reset();
    Random::Seed(seed);
    Layers::ResetNames();
    // Physics, input, tweens.
    Physics2D::ResetSettings();
    Input::Reset();
    Input::SetTouchToScreen({});
    Tween::ResetDefaults();
    // Render.
    Camera::SetOutputSize({540.f, 960.f});
    SortingLayers::ResetNames();
    UIText::SetTextScale(1.f);
    // Textures belong to each run's render system; the art's sources are read again.
    ArtLibrary::Instance().SetArtFolder(Paths::Content("art"));
    detail::FontLibrary::Instance().UseSystemFonts();
    // Sound: the device closes (the next Init opens it again), the volumes are the mixer file's.
    AudioSystem::Shutdown();
    AudioLibrary::Reset();
    AudioMixer::Main().RestoreVolumes();
    // Language and culture are read again from the settings and the environment on next use.
    Localization::Reload();
    Culture::UseEnvironment();
    // Services.
    GameServices::Instance().Shutdown();
    GameServices::Instance().OnShowLeaderboardUI.Clear();
    AnalyticsService::Instance().Shutdown();
    LocalNotifications::Reset();
    WebLink::AllowOpening(false);
    // The settings of the last run stay in memory otherwise.
    StoredSettings::Close();
    // The last run's saves land in its own folder, and their failures are reported in it.
    SaveThread::Instance().Flush();
}

}  // namespace moo
