// Twips and screen pixels. The windows were designed in twips on a screen
// of 96 dots per inch, 15 twips a pixel. Plain C++, so the view tables of
// the widget-free library convert as the windows do.
#pragma once

namespace platform {

constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, the nearest, as the screen places them.
constexpr int TwipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
// Twips to whole pixels, enough to hold them all.
constexpr int TwipsToPixelsUp(int twips) { return (twips + kTwipsPerPixel - 1) / kTwipsPerPixel; }
// Twips to pixels, not rounded.
constexpr double TwipsToPixelsExact(double twips) { return twips / kTwipsPerPixel; }
// Whole pixels to twips.
constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace platform
