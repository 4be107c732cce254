#pragma once
// What a frame draws, part by part: each quad, fan, geometry or clip it sends, as a number made of
// its texture, places and colours, with the output pixels it can touch. Two frames whose parts are
// the same draw the same picture (as long as no texture's pixels change under the same texture: the
// frame's first part is the store's count of textures made and let go), and where some parts differ
// only the pixels those parts touched, before and now, differ. A window keeps a picture at rest and
// draws again only the part of it that changed.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace moo {

class DrawnParts {
public:
    /// Starts a frame over `whole` (the output) from `seed`, which stands for all of it.
    void Start(std::uint64_t seed, SDL_Rect whole);
    /// While off (headless, where every frame is drawn whole), parts are not kept.
    bool keeping = true;
    /// A part: `look` made by Mix, touching the pixels of the box around `points`.
    void Add(std::uint64_t look, const SDL_FPoint* points, std::size_t count);
    /// A part touching `box` (a clip: what is drawn in it).
    void Add(std::uint64_t look, const SDL_Rect& box);
    /// The output pixels `points` can touch: their box and a pixel around.
    static SDL_Rect BoxAround(const SDL_FPoint* points, std::size_t count);

    /// Mixes bytes into a look (FNV's multiply, a word at a time).
    static std::uint64_t Mix(const void* bytes, std::size_t count, std::uint64_t look = 14695981039346656037ull);

    /// Boxes apart at most, and pixels two boxes may be apart and still be one.
    static constexpr std::size_t maxBoxes = 3;
    static constexpr int joinDistance = 16;
    /// Parts apart at most where a part left out or put in is still told from one changed.
    static constexpr std::size_t realignDistance = 4;
    /// The output pixels where `now` draws otherwise than `was`, in a few boxes (the parts that
    /// changed near one another joined, and past maxBoxes the nearest; a draw left out or put in
    /// counts as changed where it lies): none when they are the same, the whole output when they
    /// differ in their seed or their output, by a clip left out or put in, or over more than half of it.
    static std::vector<SDL_Rect> Changed(const DrawnParts& was, const DrawnParts& now);
    /// The pixels of the boxes.
    static long Area(const std::vector<SDL_Rect>& boxes);

    std::size_t Count() const { return parts.size(); }

private:
    struct Part {
        std::uint64_t look;
        SDL_Rect box;
        bool scoping;  // a clip (or what lies under the frame), which bears on the draws after it
    };
    std::vector<Part> parts;
    SDL_Rect whole{0, 0, 0, 0};
};

}  // namespace moo
