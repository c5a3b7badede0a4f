// quarnwick_look DIR [--windowed]: writes look.png and look_dialog.png into DIR (scripts/look).
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "look/look_picture.hpp"

int main(int argc, char** argv) {
    // The count is tested first, so argv[2] is read only when it exists.
    if (argc < 2 || argc > 3 || (argc == 3 && std::string_view(argv[2]) != "--windowed")) {
        std::fputs("usage: quarnwick_look DIR [--windowed]\n", stderr);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    // The plain picture comes first. A failure ends the program with 1, leaving any later picture
    // unwritten; wrong arguments end it with 2.
    for (bool dialog : {false, true}) {
        const auto png = dir / (dialog ? "look_dialog.png" : "look.png");
        if (!qw::look::WriteLookPicture(QW_ASSETS, png, {.dialog = dialog, .windowed = argc == 3})) return 1;
        std::printf("wrote %s\n", png.c_str());
    }
    return 0;
}
