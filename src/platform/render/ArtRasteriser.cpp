/*
 * Makes ARGB pixels from SVG text and runs queued jobs one at a time on a single worker thread.
 * Queue hands a job over, Loop runs and measures it, and TakeDone collects the results. One mutex
 * guards the queue, the results and both flags, and one condition variable serves the worker as
 * well as WaitIdle. The static functions touch none of this state.
 */
#include "platform/render/ArtRasteriser.h"

#include <SDL_image.h>

#include <algorithm>

namespace moo {

ArtRasteriser::~ArtRasteriser() {
    {
        // The flag is set under the lock so that the worker cannot miss it between testing its
        // condition and going to sleep. A job already running is finished before the join returns.
        std::lock_guard lock(mutex);
        stopping = true;
        queue.clear();  // art no frame will draw any more
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
}

// The stream reads the caller's bytes in place, so they must outlive the call. The loader leaves
// it open, hence the close here. A failed load passes as null through both helpers.
SurfacePtr ArtRasteriser::Rasterise(const std::vector<char>& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (rw == nullptr) return nullptr;
    SurfacePtr loaded = ToArgb(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    // The rasteriser keeps the art's aspect inside the box; a stretch fills the rest.
    return Stretched(std::move(loaded), width, height);
}

SurfacePtr ArtRasteriser::ToArgb(SDL_Surface* loaded) {
    // Owned from the start, so the original is freed when a converted copy is returned or the
    // conversion fails.
    SurfacePtr owned(loaded);
    if (!owned || loaded->format->format == SDL_PIXELFORMAT_ARGB8888) return owned;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
}

SurfacePtr ArtRasteriser::Stretched(SurfacePtr from, int width, int height) {
    if (!from || (from->w == width && from->h == height)) return from;
    SurfacePtr to(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // Without memory for the target the original comes back, so the result can differ from the
    // size asked for.
    if (!to) return from;
    // Alpha has to be copied, not blended into the empty target, if the blit below steps in for
    // the linear stretch.
    SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_NONE);
    if (SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr) != 0)
        SDL_BlitScaled(from.get(), nullptr, to.get(), nullptr);
    return to;
}

void ArtRasteriser::Measure(Rasterised& pixels) {
    const SDL_Surface* surface = pixels.surface.get();
    if (surface == nullptr) return;
    // The bounds start inside out, so the first visible pixel sets all four, and right stays at -1
    // when there is none. Columns 3 to 7 give a width of 7 - 3 + 1 = 5.
    int left = surface->w;
    int right = -1;
    int top = surface->h;
    int bottom = -1;
    bool opaque = true;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch in bytes, as they may be padded. The top byte is alpha only in
        // ARGB8888, which the surface must have.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint32_t alpha = row[x] >> 24;
            if (alpha != 0xFFu) opaque = false;
            if (alpha == 0u) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    pixels.opaque = opaque;
    pixels.content = right < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

void ArtRasteriser::Queue(Job job) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(job));
        // Started under the lock, so two callers cannot both start a thread; the new one waits for
        // the mutex in Loop.
        if (!thread.joinable()) thread = std::thread(&ArtRasteriser::Loop, this);
    }
    changed.notify_all();
}

// The swap keeps the lock short, and a job still running is not waited for.
std::vector<ArtRasteriser::Done> ArtRasteriser::TakeDone() {
    std::vector<Done> done;
    std::lock_guard lock(mutex);
    done.swap(finished);
    return done;
}

void ArtRasteriser::WaitIdle() {
    std::unique_lock lock(mutex);
    // An empty queue is not enough: the last job leaves it before its pixels are made.
    changed.wait(lock, [this] { return queue.empty() && !running; });
}

std::size_t ArtRasteriser::Pending() const {
    std::lock_guard lock(mutex);
    return queue.size() + (running ? 1u : 0u);
}

// Holds the lock except while a job runs. Stopping is tested before the queue, so no further job
// starts once it is set.
void ArtRasteriser::Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) {
            // What SDL keeps for this thread (its error) goes with it: SDL did not start the thread.
            SDL_TLSCleanup();
            return;
        }
        Done done{std::move(queue.front()), {}, {}};
        queue.pop_front();
        running = true;
        // Released for the slow part, so the game thread can queue and collect meanwhile.
        lock.unlock();
        done.result.surface = done.job.make();
        // SDL keeps an error per thread: the game thread's says nothing of this call.
        if (!done.result.surface) done.error = SDL_GetError();
        Measure(done.result);
        lock.lock();
        // Cleared under the same lock that files the result, so whoever WaitIdle releases finds it
        // in TakeDone.
        running = false;
        finished.push_back(std::move(done));
        changed.notify_all();
    }
}

}  // namespace moo
