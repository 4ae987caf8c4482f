#pragma once
// PhoneCutouts: a phone's notch, rounded corners and home indicator laid over a desktop window,
// so that layout which keeps to the screen's safe area can be seen doing so without a phone.
//
//   PhoneCutouts cutouts = SimulatePhoneCutouts(screen.width, screen.height);
//   screen.safeArea = cutouts.safeArea;
//   FillScreenRects(cutouts.covered, {0, 0, 0, 1});     // after the frame is drawn
//
// The shape is that of a notched phone measured in points (375 across its short side), scaled so
// that its short side is the window's: upright, the notch is centred on the top edge and the
// safe area loses 44 points at the top and 34 at the bottom for the home indicator; on its side
// (a window wider than tall) the notch is on the left edge, which loses 44 points, and the bottom
// keeps its 34. Rectangles are in pixels with the origin bottom-left, as the Screen's are; curves
// are stair-stepped in rows of two pixels or more, so covering them costs about a hundred fills.
#include <vector>

#include "engine/core/Screen.h"

namespace engine {

struct PhoneCutouts {
    ScreenRect safeArea;
    std::vector<ScreenRect> covered;  // the notch and the corners, drawn black
    ScreenRect homeIndicator;         // a light bar along the bottom edge
};

PhoneCutouts SimulatePhoneCutouts(int width, int height);

}  // namespace engine
