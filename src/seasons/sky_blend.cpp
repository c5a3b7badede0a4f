#include "seasons/sky_blend.hpp"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The hue of grass green in this space; no sky blend turns through it.
constexpr double kGreenHue = 140;
// Below this colourfulness a colour has no hue worth keeping (a white or a grey).
constexpr double kGreyChroma = 0.02;

struct Lch {
    double lightness, chroma, hue;  // hue in degrees, 0 to 360
};

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ToDisplay(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// Oklab in its polar form, from display red, green and blue.
Lch ToLch(qw::Color c) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    const double lightness = 0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s;
    const double A = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
    const double B = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
    double hue = std::atan2(B, A) * 180 / kPi;
    if (hue < 0) hue += 360;
    return {lightness, std::hypot(A, B), hue};
}

qw::Color ToColor(const Lch& c, float alpha) {
    const double A = c.chroma * std::cos(c.hue * kPi / 180), B = c.chroma * std::sin(c.hue * kPi / 180);
    const double l = std::pow(c.lightness + 0.3963377774 * A + 0.2158037573 * B, 3);
    const double m = std::pow(c.lightness - 0.1055613458 * A - 0.0638541728 * B, 3);
    const double s = std::pow(c.lightness - 0.0894841775 * A - 1.2914855480 * B, 3);
    return {static_cast<float>(ToDisplay(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s)),
            static_cast<float>(ToDisplay(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s)),
            static_cast<float>(ToDisplay(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s)), alpha};
}

// The turn of hue from `from` to `to` in degrees: the shorter way round unless that way passes
// green, then the other way.
double HueTurn(double from, double to) {
    double turn = std::remainder(to - from, 360.0);
    const double ahead = std::fmod(kGreenHue - from + 720, 360.0);  // green, turning upward
    const bool passesGreen = turn > 0 ? ahead < turn : 360 - ahead < -turn;
    if (passesGreen) turn += turn > 0 ? -360 : 360;
    return turn;
}

}  // namespace

qw::Color Blend(qw::Color from, qw::Color to, float t) {
    // A sky already there stays exactly there: the trip through the colour space would jitter it.
    if (t >= 1 || from == to) return to;
    if (t <= 0) return from;
    const float alpha = from.a + (to.a - from.a) * t;
    const Lch a = ToLch(from), b = ToLch(to);
    double hueFrom = a.hue, hueTo = b.hue;
    // A grey has no hue of its own: it takes the other colour's.
    if (a.chroma < kGreyChroma) hueFrom = hueTo;
    if (b.chroma < kGreyChroma) hueTo = hueFrom;
    const Lch mid{a.lightness + (b.lightness - a.lightness) * t, a.chroma + (b.chroma - a.chroma) * t,
                  hueFrom + HueTurn(hueFrom, hueTo) * t};
    return ToColor(mid, alpha);
}

}  // namespace sky
