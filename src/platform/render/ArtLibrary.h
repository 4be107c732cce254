#pragma once
// Where art comes from: names are paths below the art folder without extension ("cow/body" reads
// content/art/cow/body.svg, or .png), or built-in art (BuiltInArt): "#white", "#circle" and
// "#rounded/R" (RoundedName). A file is read once, and an SVG's own size comes from its start tag,
// so that learning an art's size rasterises nothing. A missing or unreadable file is logged once
// and drawn as a magenta placeholder. The library holds sources only: textures, and the pixels
// made at each size, belong to a render system's TextureStore.

#include "platform/render/ArtRasteriser.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace moo {

class ArtLibrary {
public:
    enum class EKind { Missing, Svg, Png, Circle, White, Rounded };

    /// One art as read.
    struct Source {
        EKind kind = EKind::Missing;
        /// Rounded: the corners' radius in pixels.
        float radius = 0.f;
        /// Svg: the text, read again by every rasterisation, here or on the rasteriser's thread.
        ArtRasteriser::SvgText svg;
        /// Png: decoded once at its own size.
        SurfacePtr natural;
        /// The art's own size in pixels; the placeholder's for missing art.
        SDL_Point size{placeholderSize, placeholderSize};
    };

    static constexpr int placeholderSize = 64;

    /// The library of the program's content; it holds no texture.
    static ArtLibrary& Instance();

    ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    /// The art, read on first use; the reference stays valid until the library is cleared.
    const Source& Find(const std::string& artName);
    /// The art's pixels at this size (ARGB8888, its aspect kept and then stretched to the box); null
    /// when an SVG does not rasterise.
    static SurfacePtr Rasterise(const Source& source, int width, int height);
    /// Art the rasteriser could not read is drawn as the placeholder from then on.
    void MarkUnreadable(const std::string& artName);

    /// Width over height of the art as drawn by its author; 1 for a missing file.
    float NaturalAspect(const std::string& artName);
    /// The art's own size in pixels (an SVG's width and height); 64x64 for a missing file.
    SDL_Point NaturalSize(const std::string& artName);
    /// Whether the art exists and reads; false means the placeholder is drawn.
    bool Exists(const std::string& artName);

    /// The built-in art of a white box with corners rounded by this many pixels.
    static std::string RoundedName(int radiusPx) { return std::string(roundedPrefix) + std::to_string(radiusPx); }
    static constexpr std::string_view roundedPrefix = "#rounded/";

    /// Where art names are looked up; defaults to content/art. Setting it reads every art again.
    void SetArtFolder(std::filesystem::path folder);
    const std::filesystem::path& ArtFolder() const { return artFolder; }
    /// Forgets every art read (content reload, tests).
    void Clear();
    /// Grows on every Clear, so that what was made from the old sources is made again.
    std::uint64_t Generation() const { return generation; }

private:
    std::unique_ptr<Source> Read(const std::string& artName) const;

    std::filesystem::path artFolder;
    // Looked up by const std::string&, so a hit allocates nothing.
    std::unordered_map<std::string, std::unique_ptr<Source>> sources;
    std::uint64_t generation = 0;
};

}  // namespace moo
