/*
 * Turns an art name into a cached source and, on request, a source into pixels of a given size.
 * Find reads a name once through Read and keeps the outcome, failures included; the size and
 * existence queries all go through it. A source's kind decides which of its fields count and how
 * Rasterise draws it. Clearing drops the sources and raises the generation, which tells holders of
 * derived pixels that theirs are out of date.
 */
#include "platform/render/ArtLibrary.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/BuiltInArt.h"
#include "platform/render/SvgSize.h"

#include <SDL_image.h>

#include <charconv>
#include <vector>

namespace moo {

ArtLibrary& ArtLibrary::Instance() {
    static ArtLibrary library;
    return library;
}

ArtLibrary::ArtLibrary() : artFolder(Paths::Content("art")) {}

void ArtLibrary::SetArtFolder(std::filesystem::path folder) {
    artFolder = std::move(folder);
    Clear();
}

// References handed out by Find end here, so none may be kept across a call.
void ArtLibrary::Clear() {
    sources.clear();
    ++generation;
}

// Sources sit behind pointers, so their addresses survive a rehash when other names are added.
// Missing art is cached too, which keeps its warning to one and avoids asking the disk again.
const ArtLibrary::Source& ArtLibrary::Find(const std::string& artName) {
    if (auto found = sources.find(artName); found != sources.end()) return *found->second;
    return *sources.emplace(artName, Read(artName)).first->second;
}

// Does not return null: on failure the source keeps its defaults, kind Missing and the
// placeholder's size.
std::unique_ptr<ArtLibrary::Source> ArtLibrary::Read(const std::string& artName) const {
    auto art = std::make_unique<Source>();
    int radius = 0;
    // "#rounded/12" gives radius 12. Without a number after the prefix the parse fails, and the
    // name is looked up as a file like any other.
    const bool rounded =
        artName.starts_with(roundedPrefix) &&
        std::from_chars(artName.data() + roundedPrefix.size(), artName.data() + artName.size(), radius).ec ==
            std::errc{};
    if (artName == "#circle" || artName == "#white" || rounded) {
        art->kind = rounded ? EKind::Rounded : artName == "#circle" ? EKind::Circle : EKind::White;
        art->radius = static_cast<float>(radius);
        return art;
    }
    const std::filesystem::path svg = artFolder / (artName + ".svg");
    const std::filesystem::path png = artFolder / (artName + ".png");
    std::error_code ec;
    // An SVG wins over a PNG of the same name. The error_code overload reports a failed lookup as
    // false instead of throwing.
    if (std::filesystem::is_regular_file(svg, ec)) {
        std::size_t length = 0;
        auto bytes = std::make_shared<std::vector<char>>();
        // The text is copied so that SDL's buffer can be freed at once; a file that does not load
        // leaves the bytes empty.
        if (void* data = SDL_LoadFile(svg.string().c_str(), &length)) {
            bytes->assign(static_cast<const char*>(data), static_cast<const char*>(data) + length);
            SDL_free(data);
        }
        art->svg = std::move(bytes);
        // Text without a readable <svg> tag never reaches the rasteriser, which leaks what it
        // parsed from a file that is no SVG at all.
        const std::string_view text(art->svg->data(), art->svg->size());
        if (const auto size = DeclaredSvgSize(text)) {
            art->kind = EKind::Svg;
            art->size = *size;
        } else if (text.find("<svg") == std::string_view::npos) {
            Log::Warning("Art '{}': {} is not SVG text; drawing a placeholder", artName, svg.string());
        } else {
            Log::Warning("Art '{}': {} gives no size (viewBox, or width and height); drawing a placeholder", artName,
                         svg.string());
        }
    } else if (std::filesystem::is_regular_file(png, ec)) {
        // ToArgb takes ownership and passes null through, so a failed load ends in the warning
        // below.
        art->natural = ArtRasteriser::ToArgb(IMG_Load(png.string().c_str()));
        if (art->natural) {
            art->kind = EKind::Png;
            art->size = {art->natural->w, art->natural->h};
        } else {
            Log::Warning("Art '{}': cannot read {} ({}); drawing a placeholder", artName, png.string(), IMG_GetError());
        }
    } else {
        Log::Warning("Art '{}': neither {} nor .png exists; drawing a placeholder", artName, svg.string());
    }
    // Keeps the rule that the text is held exactly when the kind is Svg; Rasterise dereferences it
    // on the strength of the kind alone.
    if (art->kind != EKind::Svg) art->svg.reset();
    return art;
}

SurfacePtr ArtLibrary::Rasterise(const Source& source, int w, int h) {
    switch (source.kind) {
        case EKind::Svg:
            return ArtRasteriser::Rasterise(*source.svg, w, h);
        case EKind::Png:
            // Stretched consumes the surface it is given, so it gets a duplicate and the decoded
            // original stays for other sizes.
            return ArtRasteriser::Stretched(SurfacePtr(SDL_DuplicateSurface(source.natural.get())), w, h);
        case EKind::Circle:
            return BuiltInArt::Disc(w, h);
        case EKind::Rounded:
            return BuiltInArt::RoundedBox(w, h, source.radius);
        case EKind::White:
            return BuiltInArt::Solid(w, h);
        case EKind::Missing:
            break;
    }
    return nullptr;
}

// Only an SVG can turn out unreadable after Read, as a PNG is decoded there. Unknown names and
// other kinds are left alone.
void ArtLibrary::MarkUnreadable(const std::string& artName) {
    const auto found = sources.find(artName);
    if (found == sources.end() || found->second->kind != EKind::Svg) return;
    found->second->kind = EKind::Missing;
    found->second->svg.reset();
}

float ArtLibrary::NaturalAspect(const std::string& artName) {
    const SDL_Point size = NaturalSize(artName);
    return static_cast<float>(size.x) / static_cast<float>(size.y);
}

SDL_Point ArtLibrary::NaturalSize(const std::string& artName) {
    const Source& art = Find(artName);
    // Goes by kind because art marked unreadable still stores its declared size: a 200 by 100 SVG
    // then answers 64 by 64, and its aspect goes from 2 to 1.
    return art.kind == EKind::Missing ? SDL_Point{placeholderSize, placeholderSize} : art.size;
}

// Rasterises nothing, so an SVG that declares a size counts as existing until MarkUnreadable is
// called for it.
bool ArtLibrary::Exists(const std::string& artName) { return Find(artName).kind != EKind::Missing; }

}  // namespace moo
