/*
 * Turns a request for weight, size and outline into an open SDL_ttf font. Get loads the face on
 * first use, which tries a list of candidate files and keeps the first one that opens, then looks
 * the font up by a packed key and opens a new one on a miss. Fonts share the face's bytes in
 * memory, so they must be closed before those bytes go. A use counter stamps each lookup and
 * decides which font is closed when the table is full.
 */
#include "platform/ui/detail/FontLibrary.h"

#include "platform/core/Log.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace moo::detail {

namespace {

constexpr const char* family = "DejaVu Sans";
constexpr const char* regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int openSize = 32;
constexpr int maxPixelSize = 1024;
constexpr int maxOutlinePx = 255;

/// The file fontconfig picks for the family and style, or "".
std::string MatchWithFontconfig(bool bold) {
    // A private configuration, dropped after the match: nothing of fontconfig stays alive.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Cyrillic is a must: a face without it would show boxes in the Russian texts.
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ru"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
    // Both substitutions have to run before the match: they apply the configuration's rules and
    // fill in the defaults that FcFontMatch expects in a pattern.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    // The file string belongs to the matched pattern, so it is copied into path before the pattern
    // is destroyed.
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
        path = reinterpret_cast<const char*>(file);
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return path;
}

/// The whole file, or null when it cannot be read.
std::shared_ptr<const std::vector<std::uint8_t>> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                             std::istreambuf_iterator<char>());
    if (in.bad() || bytes->empty()) return nullptr;
    return bytes;
}

// Packs the three values into separate bits: bold in bit 31, the outline from bit 16, the size
// below it. Bold at size 32 with outline 2 gives 0x80020020. The limits of 1024 and 255 applied in
// Get keep the fields from running into each other.
std::uint32_t FontKey(bool bold, int pixelSize, int outlinePx) {
    return (bold ? 1u << 31 : 0u) | static_cast<std::uint32_t>(outlinePx) << 16 | static_cast<std::uint32_t>(pixelSize);
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() { Close(); }

void FontLibrary::Close() {
    // The fonts read from the faces' bytes: they go first.
    for (auto& [key, sized] : fonts) TTF_CloseFont(sized.font);
    fonts.clear();
    regular = Face{};
    boldFace = Face{};
}

void FontLibrary::UseFiles(std::string regularPath, std::string boldPath) {
    // Closing first drops every font and both faces, so font pointers handed out earlier are dead
    // after this call, and the next Get searches with the new paths.
    Close();
    regularOverride = std::move(regularPath);
    boldOverride = std::move(boldPath);
}

void FontLibrary::UseSystemFonts() {
    // With no override set this does nothing, so repeated calls don't throw away open fonts.
    if (!regularOverride.empty() || !boldOverride.empty()) UseFiles({}, {});
}

TTF_Font* FontLibrary::Open(const Face& face, int pixelSize, int outlinePx) {
    // The stream is the font's own (closed with it); the bytes it reads stay with the face.
    SDL_RWops* stream = SDL_RWFromConstMem(face.bytes->data(), static_cast<int>(face.bytes->size()));
    if (stream == nullptr) return nullptr;
    // The 1 hands the stream to SDL_ttf, which closes it on failure too; that is why the error
    // path below frees nothing.
    TTF_Font* font = TTF_OpenFontRW(stream, 1, pixelSize);
    if (font == nullptr) return nullptr;
    // Without a bold file the regular face is emboldened by SDL_ttf.
    if (face.synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
    return font;
}

FontLibrary::Face& FontLibrary::Load(bool bold) {
    Face& face = bold ? boldFace : regular;
    if (face.tried) return face;
    // Set before any work, so a face that fails is not searched for again, or logged again, on
    // each label. Close resets it.
    face.tried = true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error("Fonts: SDL_ttf does not start ({}); labels draw no text", TTF_GetError());
        return face;
    }
    const bool overridden = !regularOverride.empty() || !boldOverride.empty();
    std::vector<std::string> candidates;
    if (overridden) {
        // Set files replace the system search entirely. A bold request falls back to the regular
        // file, but a regular request has no second choice: its other entry is empty and gets
        // skipped.
        candidates = {bold ? boldOverride : regularOverride, bold ? regularOverride : std::string()};
    } else {
        candidates = {MatchWithFontconfig(bold), bold ? boldPath : regularPath};
        if (bold) candidates.insert(candidates.end(), {MatchWithFontconfig(false), regularPath});
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string& path = candidates[i];
        std::error_code ec;
        if (path.empty() || !std::filesystem::is_regular_file(path, ec)) continue;
        const Face& other = bold ? regular : boldFace;
        // When both weights end up on one file, the second face shares the bytes of the first
        // instead of reading the file again.
        face.bytes = other.bytes && other.path == path ? other.bytes : ReadWhole(path);
        if (!face.bytes) {
            Log::Warning("Fonts: cannot read {}", path);
            continue;
        }
        // The index tells which candidates are regular files standing in for bold: entry 1 with
        // set files, entries 2 and 3 with the system's. This must be set before Open, which reads
        // it to choose the style.
        face.synthesiseBold = bold && i >= (overridden ? 1u : 2u);
        // Opening it once tells a font file from anything else; the font is kept for its size.
        TTF_Font* font = Open(face, openSize, 0);
        if (font == nullptr) {
            Log::Warning("Fonts: cannot open {} ({})", path, TTF_GetError());
            // Cleared so that a face whose candidates all fail ends with null bytes, which is how
            // Get knows there is no font.
            face.bytes.reset();
            continue;
        }
        face.path = path;
        Keep(FontKey(bold, openSize, 0), font);
        return face;
    }
    if (overridden)
        Log::Error("Fonts: cannot open the {} font file '{}'; labels draw no text", bold ? "bold" : "regular",
                   bold ? boldOverride : regularOverride);
    else
        Log::Error(
            "Fonts: no {} face of '{}' found (fontconfig, then {}); labels draw no text. Install fonts-dejavu-core",
            bold ? "bold" : "regular", family, bold ? boldPath : regularPath);
    return face;
}

TTF_Font* FontLibrary::Keep(std::uint32_t key, TTF_Font* font) {
    // Room is made before the new font goes in, so the font being returned can't be the one
    // closed. The scan is linear, over at most maxOpenFonts entries, and runs only when a font is
    // added to a full table.
    if (fonts.size() >= maxOpenFonts) {
        auto oldest = fonts.begin();
        for (auto it = fonts.begin(); it != fonts.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        TTF_CloseFont(oldest->second.font);
        fonts.erase(oldest);
    }
    fonts[key] = {font, ++useCount};
    return font;
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize, int outlinePx) {
    const Face& face = Load(bold);
    if (!face.bytes) return nullptr;
    // Clamped before the key is built, so out-of-range requests share one font: sizes 1024 and
    // 5000 both use the entry for 1024.
    const int size = std::clamp(pixelSize, 1, maxPixelSize);
    const int outline = std::clamp(outlinePx, 0, maxOutlinePx);
    const std::uint32_t key = FontKey(bold, size, outline);
    if (auto it = fonts.find(key); it != fonts.end()) {
        it->second.lastUse = ++useCount;
        return it->second.font;
    }
    TTF_Font* font = Open(face, size, outline);
    return font != nullptr ? Keep(key, font) : nullptr;
}

const std::string& FontLibrary::FilePath(bool bold) { return Load(bold).path; }

}  // namespace moo::detail
