#pragma once
// SVG rasterisation, on the calling thread or on a thread of its own. A size that art takes while
// it is drawn (a pump, a pulse, a zoom) costs from a fraction of a millisecond to several, and so
// does putting a large nine-slice box together, so the texture store asks for them here and draws
// what it has until they are done: no frame of play waits for them. A job holds its own handles
// of what it reads (the SVG text, a copy of pixels) and results are collected by the game thread,
// so nothing is shared while a job runs.

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace moo {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Pixels rasterised, with the part of them that has any colour in it.
struct Rasterised {
    SurfacePtr surface;
    /// Empty (0 by 0) when every pixel is transparent.
    SDL_Rect content{0, 0, 0, 0};
    /// No pixel lets the background through.
    bool opaque = false;
};

class ArtRasteriser {
public:
    using SvgText = std::shared_ptr<const std::vector<char>>;

    struct Job {
        /// What the caller files the result under; given back as it came.
        std::string artName;
        std::uint64_t generation = 0;
        int width = 0;
        int height = 0;
        /// Makes the pixels on the rasteriser's thread: reads only what it holds.
        std::function<SurfacePtr()> make;
    };

    struct Done {
        Job job;
        /// No surface when the SVG did not rasterise.
        Rasterised result;
        /// Why not: SDL's error on the rasteriser's thread, where the call failed.
        std::string error;
    };

    ArtRasteriser() = default;
    ~ArtRasteriser();
    ArtRasteriser(const ArtRasteriser&) = delete;
    ArtRasteriser& operator=(const ArtRasteriser&) = delete;

    /// ARGB8888 pixels of the SVG filling width by height (its aspect kept, then stretched to the
    /// box); null when it does not rasterise. Safe on any thread.
    static SurfacePtr Rasterise(const std::vector<char>& svg, int width, int height);
    /// The surface in ARGB8888, the one layout every rasterisation is kept in, so that effects can
    /// read pixels as 0xAARRGGBB; takes ownership.
    static SurfacePtr ToArgb(SDL_Surface* loaded);
    /// Where the surface has colour, and whether it is opaque throughout.
    static void Measure(Rasterised& pixels);
    /// The surface at another size, smoothly; the same surface when it has that size already.
    static SurfacePtr Stretched(SurfacePtr from, int width, int height);

    /// Queues a job for the rasteriser's thread (started on the first job).
    void Queue(Job job);
    /// The jobs finished since the last call, in the order they were queued.
    std::vector<Done> TakeDone();
    /// Waits until every queued job is done (a screenshot's frame, tests).
    void WaitIdle();
    /// Jobs queued or running.
    std::size_t Pending() const;

private:
    void Loop();

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> queue;
    std::vector<Done> finished;
    bool running = false;  // a job is out of the queue and not yet finished
    bool stopping = false;
    std::thread thread;
};

}  // namespace moo
