// The sound recipes: the input is a clip recipe and (after a NUL byte) the shared instruments. Whatever they
// hold, the library gives a clip, silent when the recipe is refused, with every sample a number.

#include "FuzzInput.h"

#include "platform/audio/AudioLibrary.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    moo::fuzz::Quiet();
    std::filesystem::create_directories(moo::fuzz::Scratch() / "clips");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = moo::fuzz::Scratch();
    const std::vector<std::string_view> parts = moo::fuzz::Parts(data, size, 2);
    moo::fuzz::Put(folder / "clips" / "fuzzed.json", parts[0]);
    if (parts.size() > 1)
        moo::fuzz::Put(folder / "instruments.json", parts[1]);
    else
        std::filesystem::remove(folder / "instruments.json");

    moo::AudioLibrary::Load(folder);
    const moo::AudioClipRef clip = moo::AudioLibrary::Get("fuzzed");
    if (!clip || !std::isfinite(clip->Length()) || !std::isfinite(clip->Peak())) std::abort();
    return 0;
}
