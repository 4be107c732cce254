#include "platform/render/TintedCopies.h"

#include "platform/render/SoftwareBlitter.h"
#include "platform/render/TexturePixels.h"

namespace moo {

std::uint32_t TintedCopies::Key(SDL_Color c) {
    return (static_cast<std::uint32_t>(c.a) << 24) | (static_cast<std::uint32_t>(c.r) << 16) |
           (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

TintedCopies::~TintedCopies() {
    for (Tint& t : tints)
        if (t.texture != nullptr) TexturePixels::Destroy(t.texture);
}

SDL_Texture* TintedCopies::Ask(SDL_Renderer* renderer, SDL_Texture* source, int width, int height, SDL_Color color,
                               long frame, bool room, bool& made) {
    made = false;
    const std::uint32_t packed = Key(color);
    Tint* seen = nullptr;
    for (std::size_t i = 0; i < tints.size();) {
        Tint& t = tints[i];
        if (t.color == packed) {
            seen = &t;
            break;
        }
        // Colours of a fade are seen once each; they go as soon as they are stale.
        if (t.texture == nullptr && t.lastUsed + 1 < frame) {
            t = tints.back();
            tints.pop_back();
            continue;
        }
        ++i;
    }
    if (seen == nullptr) {
        tints.push_back({packed, nullptr, frame});
        return nullptr;
    }
    // A colour is steady once it is asked for again on the next frame; copies are paced like rasterisations.
    if (seen->texture == nullptr && seen->lastUsed + 1 == frame && room) {
        if (const PixelView* pixels = TexturePixels::Find(source)) {
            seen->texture = TexturePixels::Create(
                renderer, width, height,
                [pixels, color](std::uint32_t* to, int pitch) { SoftwareBlitter::Tint(*pixels, to, pitch, color); });
            made = seen->texture != nullptr;
        }
    }
    // Seen on this frame already, or again after a gap: it counts from now.
    seen->lastUsed = frame;
    return seen->texture;
}

std::size_t TintedCopies::DropStale(long frame) {
    std::size_t dropped = 0;
    std::erase_if(tints, [frame, &dropped](const Tint& t) {
        if (t.texture == nullptr) return t.lastUsed + 1 < frame;
        if (t.lastUsed + keepFrames >= frame) return false;
        TexturePixels::Destroy(t.texture);
        ++dropped;
        return true;
    });
    return dropped;
}

std::size_t TintedCopies::Count() const {
    std::size_t n = 0;
    for (const Tint& t : tints) n += t.texture != nullptr ? 1u : 0u;
    return n;
}

}  // namespace moo
