#pragma once

// Window positions and sizes are worked out in twips (1/1440 inch) and turned
// into pixels here, with the screen's logical dots per inch.
namespace twips {

int toPixelsX(int twips);
int toPixelsY(int twips);
int fromPixelsX(int pixels);
int fromPixelsY(int pixels);

// The primary screen's size in twips.
int screenWidth();
int screenHeight();

} // namespace twips
