#include "platform/ui/detail/FontLibrary.h"

#include "platform/core/Log.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace moo::detail {

namespace {

constexpr const char* family = "DejaVu Sans";
constexpr const char* regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int openSize = 32;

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
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
        path = reinterpret_cast<const char*>(file);
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return path;
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() { Close(); }

void FontLibrary::Close() {
    for (Face* face : {&regular, &boldFace}) {
        if (face->font != nullptr) TTF_CloseFont(face->font);
        *face = Face{};
    }
}

void FontLibrary::UseFiles(std::string regularPath, std::string boldPath) {
    Close();
    regularOverride = std::move(regularPath);
    boldOverride = std::move(boldPath);
}

FontLibrary::Face& FontLibrary::Load(bool bold) {
    Face& face = bold ? boldFace : regular;
    if (face.tried) return face;
    face.tried = true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error("Fonts: SDL_ttf does not start ({}); labels draw no text", TTF_GetError());
        return face;
    }
    const bool overridden = !regularOverride.empty() || !boldOverride.empty();
    std::vector<std::string> candidates;
    if (overridden) {
        candidates = {bold ? boldOverride : regularOverride, bold ? regularOverride : std::string()};
    } else {
        candidates = {MatchWithFontconfig(bold), bold ? boldPath : regularPath};
        if (bold) candidates.insert(candidates.end(), {MatchWithFontconfig(false), regularPath});
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string& path = candidates[i];
        std::error_code ec;
        if (path.empty() || !std::filesystem::is_regular_file(path, ec)) continue;
        face.font = TTF_OpenFont(path.c_str(), openSize);
        if (face.font == nullptr) {
            Log::Warning("Fonts: cannot open {} ({})", path, TTF_GetError());
            continue;
        }
        face.path = path;
        face.size = openSize;
        // Without a bold file the regular face is emboldened by SDL_ttf.
        face.synthesiseBold = bold && i >= (overridden ? 1u : 2u);
        if (face.synthesiseBold) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        return face;
    }
    if (overridden)
        Log::Error("Fonts: cannot open the {} font file '{}'; labels draw no text", bold ? "bold" : "regular",
                   bold ? boldOverride : regularOverride);
    else
        Log::Error("Fonts: no {} face of '{}' found (fontconfig, then {}); labels draw no text. Install fonts-dejavu-core",
                   bold ? "bold" : "regular", family, bold ? boldPath : regularPath);
    return face;
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize) {
    Face& face = Load(bold);
    if (face.font == nullptr) return nullptr;
    const int size = std::clamp(pixelSize, 1, 1024);
    if (face.size != size && TTF_SetFontSize(face.font, size) == 0) face.size = size;
    return face.font;
}

const std::string& FontLibrary::FilePath(bool bold) { return Load(bold).path; }

}  // namespace moo::detail
