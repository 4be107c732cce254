// Renders every SVG under content/art through SDL2_image (the same rasteriser the game uses),
// flags features that rasteriser ignores, and writes one PNG per file plus labelled contact sheets.
// Not part of the build; see README.md beside this file.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace moo {
namespace {

// Collects the SVG files in a folder, checks each one's text, rasterises it and checks the pixels,
// then saves the results as images. Run drives it all: a file's text goes through Lint and
// ViewBoxSize, and a surface that loads goes on to Coverage and, if not empty, TouchesEdge.
// Findings gather in one list per file, and a file with at least one counts as failed. Surfaces
// that loaded, failed files' included, are kept as Asset entries until WriteSheets has drawn them.
// An Asset does not free its surface; Run does so at the end.
struct Asset {
    std::string name;
    SDL_Surface* surface = nullptr;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which then fails for want of a viewBox.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Problems the rasteriser would hide silently: it skips these features instead of failing.
std::vector<std::string> Lint(const std::string& svg) {
    std::vector<std::string> problems;
    // The names have no closing bracket, so that a tag with attributes still matches. Each is
    // reported once per file, however often it occurs.
    static const char* const unsupported[] = {"<filter", "<mask",    "<clipPath", "<text",  "<style",
                                              "<use",    "<pattern", "<image",    "<symbol"};
    for (const char* tag : unsupported) {
        if (svg.find(tag) != std::string::npos) {
            problems.push_back(std::string("unsupported element ") + tag + ">");
        }
    }
    if (svg.find("viewBox=") == std::string::npos) {
        problems.emplace_back("no viewBox");
    }
    // Gradient geometry in plain numbers is read as pixels in bounding-box space: it must be percent.
    static const std::regex gradient(R"(<(linear|radial)Gradient[^>]*>)");
    // The word boundary keeps r from matching the end of a longer name, such as fr. Group 1 is the
    // attribute and group 2 its value.
    static const std::regex coordinate(R"(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)="([^"]*)\")");
    for (auto g = std::sregex_iterator(svg.begin(), svg.end(), gradient); g != std::sregex_iterator(); ++g) {
        // This must be a named string: the inner iterator and its matches point into it for the
        // whole loop.
        const std::string tag = g->str();
        // Coordinates in user space are plain numbers by right, so such a gradient is not checked.
        if (tag.find("userSpaceOnUse") != std::string::npos) {
            continue;
        }
        for (auto c = std::sregex_iterator(tag.begin(), tag.end(), coordinate); c != std::sregex_iterator(); ++c) {
            const std::string value = (*c)[2].str();
            // For example, x2="100%" passes, while x2="1" and x2="" are reported. An attribute
            // left out is not reported.
            if (value.empty() || value.back() != '%') {
                problems.push_back("gradient " + (*c)[1].str() + "=\"" + value + "\" is not in percent");
            }
        }
    }
    return problems;
}

// Reads the last two of the four viewBox numbers; the first two, the origin, may be negative.
// Returns false when the attribute does not match or a side is zero, so width and height are to be
// used only after true.
bool ViewBoxSize(const std::string& svg, double& width, double& height) {
    static const std::regex viewBox(R"(viewBox="\s*([-\d.]+)[\s,]+([-\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+)\s*")");
    std::smatch match;
    if (!std::regex_search(svg, match, viewBox)) {
        return false;
    }
    width = std::stod(match[3].str());
    height = std::stod(match[4].str());
    return width > 0 && height > 0;
}

// Share of pixels, from 0 to 1, whose alpha is above 8, so that the faintest traces do not count
// as drawing. If the conversion fails the result is 0, which Run reports as an empty render.
double Coverage(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return 0.0;
    }
    long covered = 0;
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            // RGBA32 names a byte order, not a packed value, so alpha is the fourth byte on any
            // machine. Rows are stepped by pitch because they may be padded beyond four bytes a
            // pixel.
            if (pixels[y * rgba->pitch + x * 4 + 3] > 8) {
                ++covered;
            }
        }
    }
    const double total = static_cast<double>(rgba->w) * rgba->h;
    SDL_FreeSurface(rgba);
    return total > 0 ? static_cast<double>(covered) / total : 0.0;
}

// Opaque pixels on the outer row or column usually mean the viewBox cuts the drawing off.
bool TouchesEdge(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return false;
    }
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    // The bar is much higher than in Coverage, so that soft glows and antialiased fringes reaching
    // the border are not taken for a cut drawing.
    auto opaque = [&](int x, int y) { return pixels[y * rgba->pitch + x * 4 + 3] > 160; };
    bool touches = false;
    for (int x = 0; x < rgba->w && !touches; ++x) {
        touches = opaque(x, 0) || opaque(x, rgba->h - 1);
    }
    for (int y = 0; y < rgba->h && !touches; ++y) {
        touches = opaque(0, y) || opaque(rgba->w - 1, y);
    }
    SDL_FreeSurface(rgba);
    return touches;
}

// Tiles at the right and bottom are cut to the cell, so nothing is painted outside it. Colours
// alternate by the sum of column and row.
void FillChecker(SDL_Surface* sheet, const SDL_Rect& cell) {
    const Uint32 light = SDL_MapRGB(sheet->format, 0x3a, 0x31, 0x6e);
    const Uint32 dark = SDL_MapRGB(sheet->format, 0x2c, 0x25, 0x58);
    constexpr int tile = 16;
    for (int y = 0; y < cell.h; y += tile) {
        for (int x = 0; x < cell.w; x += tile) {
            SDL_Rect square{cell.x + x, cell.y + y, std::min(tile, cell.w - x), std::min(tile, cell.h - y)};
            SDL_FillRect(sheet, &square, ((x / tile + y / tile) % 2 == 0) ? light : dark);
        }
    }
}

// One sheet per page of assets: a night-sky checker shows both transparency and how art reads in play.
void WriteSheets(const std::vector<Asset>& assets, const fs::path& outDir, TTF_Font* font) {
    constexpr int cell = 180;
    constexpr int label = 18;
    constexpr int columns = 8;
    constexpr int perSheet = columns * 6;
    for (size_t first = 0, page = 0; first < assets.size(); first += perSheet, ++page) {
        const size_t count = std::min<size_t>(perSheet, assets.size() - first);
        // Rounds up, so the last sheet is only as tall as it needs: 50 assets give a sheet of 48
        // in 6 rows, then one of 2 in a single row.
        const int rows = static_cast<int>((count + columns - 1) / columns);
        SDL_Surface* sheet =
            SDL_CreateRGBSurfaceWithFormat(0, columns * cell, rows * (cell + label), 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x18, 0x14, 0x30));
        for (size_t i = 0; i < count; ++i) {
            const Asset& asset = assets[first + i];
            const int col = static_cast<int>(i % columns);
            const int row = static_cast<int>(i / columns);
            SDL_Rect box{col * cell + 2, row * (cell + label) + 2, cell - 4, cell - 4};
            FillChecker(sheet, box);
            // The smaller ratio fits the whole drawing without distortion, enlarging small ones
            // too. A 256x128 surface in the 176x176 box gets 0.6875, becomes 176x88 and is set 44
            // pixels down.
            const double scale =
                std::min(static_cast<double>(box.w) / asset.surface->w, static_cast<double>(box.h) / asset.surface->h);
            SDL_Rect target{0, 0, static_cast<int>(asset.surface->w * scale),
                            static_cast<int>(asset.surface->h * scale)};
            target.x = box.x + (box.w - target.w) / 2;
            target.y = box.y + (box.h - target.h) / 2;
            SDL_SetSurfaceBlendMode(asset.surface, SDL_BLENDMODE_BLEND);
            SDL_BlitScaled(asset.surface, nullptr, sheet, &target);
            if (font != nullptr) {
                SDL_Surface* text = TTF_RenderUTF8_Blended(font, asset.name.c_str(), SDL_Color{230, 225, 255, 255});
                if (text != nullptr) {
                    SDL_Rect at{col * cell + 2, row * (cell + label) + cell - 2, std::min(text->w, cell - 4), text->h};
                    // A name too long for the cell is cut at the right instead of running into its
                    // neighbour.
                    SDL_Rect src{0, 0, at.w, text->h};
                    SDL_BlitSurface(text, &src, sheet, &at);
                    SDL_FreeSurface(text);
                }
            }
        }
        const fs::path file = outDir / ("sheet_" + std::to_string(page) + ".png");
        IMG_SavePNG(sheet, file.string().c_str());
        SDL_FreeSurface(sheet);
        std::printf("sheet %s\n", file.string().c_str());
    }
}

int Run(const fs::path& root, const fs::path& outDir, int size, const std::string& filter) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            // The filter is matched as plain text against the path below root, folders and
            // extension included.
            const std::string rel = fs::relative(entry.path(), root).string();
            if (filter.empty() || rel.find(filter) != std::string::npos) {
                files.push_back(entry.path());
            }
        }
    }
    // Directory iteration has no fixed order; sorting keeps the report and the places on the
    // sheets the same from run to run.
    std::sort(files.begin(), files.end());
    fs::create_directories(outDir);

    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11);
    std::vector<Asset> assets;
    int passed = 0;
    int failed = 0;
    for (const fs::path& file : files) {
        const std::string rel = fs::relative(file, root).replace_extension().string();
        const std::string svg = ReadText(file);
        std::vector<std::string> problems = Lint(svg);
        double width = 0;
        double height = 0;
        SDL_Surface* surface = nullptr;
        if (!ViewBoxSize(svg, width, height)) {
            problems.emplace_back("unreadable viewBox");
        } else {
            // Only the longer side is given; the 0 lets the loader derive the other from the
            // proportions. At size 256 a 200x100 viewBox becomes 256x128.
            const bool wide = width >= height;
            // The stream reads straight from svg without copying, so the string must stay alive
            // and unchanged until the stream is closed. The loader does not close it.
            SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
            surface = IMG_LoadSizedSVG_RW(rw, wide ? size : 0, wide ? 0 : size);
            SDL_RWclose(rw);
            if (surface == nullptr) {
                problems.push_back(std::string("load failed: ") + IMG_GetError());
            } else if (Coverage(surface) < 0.002) {
                problems.emplace_back("renders empty");
            } else if (TouchesEdge(surface)) {
                // full-bleed art (backgrounds) touches on purpose, so this is only a note
                std::printf("note %s: drawing touches the viewBox edge\n", rel.c_str());
            }
        }
        if (problems.empty()) {
            ++passed;
        } else {
            ++failed;
            for (const std::string& problem : problems) {
                std::printf("FAIL %s: %s\n", rel.c_str(), problem.c_str());
            }
        }
        if (surface != nullptr) {
            // Folders are folded into the name, so ui/button is saved as ui_button.png directly in
            // outDir.
            std::string flat = rel;
            std::replace(flat.begin(), flat.end(), '/', '_');
            IMG_SavePNG(surface, (outDir / (flat + ".png")).string().c_str());
            assets.push_back({rel, surface});
        }
    }
    // The sheets borrow the surfaces, so they are drawn before the loop below frees them.
    WriteSheets(assets, outDir, font);
    for (Asset& asset : assets) {
        SDL_FreeSurface(asset.surface);
    }
    if (font != nullptr) {
        TTF_CloseFont(font);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    // The exit status lets a script tell a clean run from one with failures; edge notes do not
    // affect it.
    return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace moo

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: art-check ART_DIR OUT_DIR [SIZE] [FILTER]\n");
        return 2;
    }
    // Text that is not a number reads as 0 and so becomes 16, as does anything smaller.
    const int size = argc > 3 ? std::max(16, std::atoi(argv[3])) : 256;
    const std::string filter = argc > 4 ? argv[4] : "";
    // No SDL subsystem is asked for: surfaces live in memory and need no display.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL init failed: %s\n", SDL_GetError());
        return 1;
    }
    const int result = moo::Run(argv[1], argv[2], size, filter);
    // Run has closed its font by now, which has to happen before the font library shuts down.
    TTF_Quit();
    SDL_Quit();
    return result;
}
