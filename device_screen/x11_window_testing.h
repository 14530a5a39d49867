// What the tests of the screen driver use of the window system
// (device_screen/x11_window.h) beyond the driver's own operations: headless
// mode and inspection of a window. Only tests include this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "device_screen/x11_window.h"

namespace xc {

// Windows from now on are off-screen only, on a main screen of these bounds.
void useHeadlessScreen(const Rect& screen);
// Windows from now on are shown on the X display (the default).
void useDisplay();

const std::string& windowTitle(Window* w);
bool windowShown(Window* w);
// What the X server shows of the window's content (0xRRGGBB rows from the
// top); false in headless mode or when the display cannot give it.
bool grabWindow(Window* w, std::vector<uint32_t>& pixels, int& width, int& height);

}  // namespace xc
