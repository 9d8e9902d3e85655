// main.cpp -- vexa-scenegen: writes the game's scene directory, every asset made by our own code
#include "scene_assets.h"

#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <filesystem>

// Takes the output directory as its sole argument, creates it and runs the asset writers in table
// order. The first writer to return false ends the run with exit code 1, leaving what was already
// written in place; a wrong argument count gives 2.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vexa-scenegen <output directory>\n");
        return 2;
    }
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::fprintf(stderr, "vexa-scenegen: cannot initialise wxWidgets\n");
        return 1;
    }
    // The handlers must be registered before the writers run, since wxImage needs the JPEG one to
    // save pictures.
    wxInitAllImageHandlers();

    const std::string directory = argv[1];
    std::error_code error;
    // A directory that already exists is no error, and this overload does not throw for file
    // system errors.
    std::filesystem::create_directories(directory, error);

    const struct {
        const char* what;
        bool (*write)(const std::string&);
    } assets[] = {
        {"ship", WriteShip},
        {"laser", WriteLaser},
        {"explosions", WriteExplosions},
        {"background", WriteBackground},
        {"cockpit", WriteCockpit},
        {"radar", WriteRadar},
        {"music", WriteMusic},
        {"sound effects", WriteSoundEffects},
        {"parameters", WriteParameters},
    };
    for (const auto& asset : assets)
        if (!asset.write(directory)) {
            std::fprintf(stderr, "vexa-scenegen: cannot write the %s into %s\n", asset.what, directory.c_str());
            return 1;
        }
    return 0;
}
