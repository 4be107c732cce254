// Renders one of the game's art as square PNG icons through the game's own rasteriser, for the
// install: OUT_DIR/<S>x<S>/apps/NAME.png for each size S.
//
//     moo-icon-render ART_FOLDER ART_NAME OUT_DIR NAME SIZE...

#include "platform/render/ArtLibrary.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Looks the art up once, then rasterises it afresh for each size given, so no icon is scaled from
// another. Work stops at the first error, and icons already written stay in place. The exit status
// is 2 for bad arguments and 1 when the art is not found, drawn or saved.
int main(int argc, char** argv) {
    using moo::ArtLibrary;
    if (argc < 6) {
        std::fprintf(stderr, "usage: moo-icon-render ART_FOLDER ART_NAME OUT_DIR NAME SIZE...\n");
        return 2;
    }
    ArtLibrary library;
    library.SetArtFolder(argv[1]);
    const std::string art = argv[2];
    if (!library.Exists(art)) {
        std::fprintf(stderr, "moo-icon-render: no art \"%s\" in %s\n", argv[2], argv[1]);
        return 1;
    }
    const ArtLibrary::Source& source = library.Find(art);
    for (int i = 5; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // Text that is not a number reads as 0 and is refused here too.
        if (size <= 0 || size > 4096) {
            std::fprintf(stderr, "moo-icon-render: \"%s\" is no icon size (1 to 4096)\n", argv[i]);
            return 2;
        }
        const moo::SurfacePtr pixels = ArtLibrary::Rasterise(source, size, size);
        if (!pixels) {
            std::fprintf(stderr, "moo-icon-render: %s does not rasterise at %d: %s\n", argv[2], size, SDL_GetError());
            return 1;
        }
        // With OUT_DIR out and size 48 this is out/48x48/apps.
        const std::string folder =
            std::string(argv[3]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string file = folder + "/" + argv[4] + ".png";
        // A folder that already exists sets no error. If making it failed, the save is not tried,
        // and the message below takes its reason from the matching step.
        if (ec || IMG_SavePNG(pixels.get(), file.c_str()) != 0) {
            std::fprintf(stderr, "moo-icon-render: %s cannot be written: %s\n", file.c_str(),
                         ec ? ec.message().c_str() : SDL_GetError());
            return 1;
        }
    }
    return 0;
}
