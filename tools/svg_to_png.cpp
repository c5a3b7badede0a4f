// svg_to_png IN.svg OUT.png SIZE: rasterises an SVG the way the game's sprites are, for the
// installed icon.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>

// Turns the size argument into a number, renders the SVG in memory and saves it as PNG, returning
// 2 for bad arguments and 1 for a failed load or save.
int main(int argc, char** argv) {
    int size = 0;
    const std::string_view sizeText = argc == 4 ? argv[3] : "";
    const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    // "64px" parses as 64 but stops at the p, so the end check rejects it.
    if (argc != 4 || ec != std::errc() || end != sizeText.data() + sizeText.size() || size <= 0) {
        std::fputs("usage: svg_to_png IN.svg OUT.png SIZE\n", stderr);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(
        in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr, &SDL_FreeSurface);
    // The SVG loader does not close the stream itself.
    if (in) SDL_RWclose(in);
    // A failed open also lands here, as a null image.
    if (!image || IMG_SavePNG(image.get(), argv[2]) != 0) {
        std::fprintf(stderr, "svg_to_png: %s -> %s: %s\n", argv[1], argv[2], SDL_GetError());
        return 1;
    }
    return 0;
}
