#pragma once
// The label fonts of the program: a sans-serif with Latin and Cyrillic, regular and bold, found
// through fontconfig and else at the usual DejaVu path. A missing font is logged once; labels
// then draw nothing.

#include <SDL_ttf.h>

#include <string>

namespace moo::detail {

class FontLibrary {
public:
    static FontLibrary& Instance();

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    /// The face set to this pixel size, or null when no font could be opened.
    TTF_Font* Get(bool bold, int pixelSize);
    /// The file the face was opened from ("" when none).
    const std::string& FilePath(bool bold);

    /// Uses these files instead of searching the system (a font shipped with the content);
    /// empty paths go back to the search. Faces open again on next use.
    void UseFiles(std::string regularPath, std::string boldPath);

private:
    FontLibrary() = default;

    struct Face {
        bool tried = false;
        std::string path;
        TTF_Font* font = nullptr;
        int size = 0;
        bool synthesiseBold = false;
    };
    Face& Load(bool bold);

    void Close();

    Face regular;
    Face boldFace;
    std::string regularOverride;
    std::string boldOverride;
};

}  // namespace moo::detail
