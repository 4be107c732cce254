#pragma once
// The label fonts of the program: a sans-serif with Latin and Cyrillic, regular and bold, found
// through fontconfig and else at the usual DejaVu path. A missing font is logged once; labels
// then draw nothing.
// Each face file is read into memory once; every (face, size, outline) gets a font of its own
// over those bytes. SDL_ttf drops a font's glyph cache whenever its size or outline changes, so
// one font shared by every size and outline would load each glyph again on almost every label.

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace moo::detail {

class FontLibrary {
public:
    static FontLibrary& Instance();

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    /// The face at this pixel size and outline (pixels), or null when no font could be opened.
    /// The pointer stays valid until maxOpenFonts other sizes have been asked for.
    TTF_Font* Get(bool bold, int pixelSize, int outlinePx = 0);
    /// The file the face was opened from ("" when none).
    const std::string& FilePath(bool bold);

    /// Uses these files instead of searching the system (a font shipped with the content);
    /// empty paths go back to the search. Faces open again on next use.
    void UseFiles(std::string regularPath, std::string boldPath);
    /// Back to the system's fonts when files were set; the faces already read from them stay.
    void UseSystemFonts();

    /// Fonts kept open at once; past it the least recently used one is closed.
    static constexpr std::size_t maxOpenFonts = 48;
    std::size_t OpenFontCount() const { return fonts.size(); }

private:
    FontLibrary() = default;

    struct Face {
        bool tried = false;
        std::string path;
        /// The whole file; every font of the face reads from it.
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;
        bool synthesiseBold = false;
    };
    struct SizedFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };

    Face& Load(bool bold);
    /// A new font of the face at this size and outline, or null.
    static TTF_Font* Open(const Face& face, int pixelSize, int outlinePx);
    /// Keeps the font under its key, closing the least recently used one when the list is full.
    TTF_Font* Keep(std::uint32_t key, TTF_Font* font);
    void Close();

    Face regular;
    Face boldFace;
    std::string regularOverride;
    std::string boldOverride;
    std::unordered_map<std::uint32_t, SizedFont> fonts;
    std::uint64_t useCount = 0;
};

}  // namespace moo::detail
