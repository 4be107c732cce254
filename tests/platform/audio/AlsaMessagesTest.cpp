// What the ALSA library says when a device cannot be opened goes to the log, not to stderr.

#include "platform/audio/detail/AlsaMessages.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#if MOO_HAS_ALSA
#include <alsa/asoundlib.h>
#endif

#include <string>

namespace moo {
namespace {

#if MOO_HAS_ALSA
TEST(AlsaMessagesTest, AnUnknownDeviceIsReportedInTheLogAndNothingReachesStderr) {
    detail::RouteAlsaMessagesToLog();
    snd_pcm_t* pcm = nullptr;
    ::testing::internal::CaptureStderr();
    const int opened = snd_pcm_open(&pcm, "moo_no_such_device", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    if (opened == 0) snd_pcm_close(pcm);
    ASSERT_LT(opened, 0);
    EXPECT_EQ(printed, "");
    EXPECT_NE(Log::LastMessage().find("ALSA: "), std::string::npos) << Log::LastMessage();
    EXPECT_NE(Log::LastMessage().find("moo_no_such_device"), std::string::npos) << Log::LastMessage();
    snd_lib_error_set_handler(nullptr);
}
#endif

}  // namespace
}  // namespace moo
