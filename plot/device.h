// The device interface: the eleven operations through which the plot library
// reaches its output device, gathered in one table. Each driver library fills
// a table (device_ps/ps_driver.h, device_screen/screen_driver.h, the tests'
// recorder); each program and each test fixture installs the one it wants
// before it draws, and the plot library reaches the device only through
// device(). A driver depends on the plot library, never the other way round.
//
// Coordinates and line widths are in device units (origin at the lower left,
// y up). Point lists are read during the call only. Texts arrive with their
// full length, trailing blanks included; a negative alignment code asks the
// driver to ignore leading and trailing blanks.
//
// A path begun by deplot with pen 0 stays pending across deplot calls; the
// driver strokes it before any other drawing (deline, depolygon, detext2),
// before a new pen-0 move, before intslinewidth or stextfont, at intnewpage
// and at intplend.
//
// The driver writes plt1blk.cmtode, cmtodelength and cm0tode (in scm2de),
// plt2blk.ifont (in stextfont) and, in the PostScript build, plt2blk.icurcolor.
// It reads the colour table, icolorplot, ilinecolor, ifillstyle, ifillcolor,
// just, itextcolor, textsize (screen) or textangle (PostScript) and
// cmtodelength. (plt1blk is in plot/frame.h, plt2blk in plot/attributes.h.)
#pragma once

#include <cstdint>
#include <string>

// A driver fills its table member by member (every member starts null).
struct DeviceDriver {
  // Opens the device. `name` is the plot name: the PostScript driver offers
  // it as the default file name and writes the path it opened back into it.
  // `mode` is the set-up mode of the opening (read only). Returns false when
  // the device could not be opened (the driver has said why): the plot then
  // stays closed.
  bool (*intplinit)(std::string& name, int32_t mode) = nullptr;
  // Finishes any pending path, waits for RETURN on the console, closes the
  // device.
  void (*intplend)() = nullptr;
  // A blank surface in the same plot (a new page, or the window cleared).
  void (*intnewpage)() = nullptr;
  // Writes plt1blk.cmtode, cmtodelength and all 35 columns of cm0tode.
  void (*scm2de)() = nullptr;
  // Line width in device units for every stroke that follows.
  void (*intslinewidth)(float width) = nullptr;
  // Text height in centimetres (not device units) for every text that
  // follows.
  void (*intstextsize)(float height) = nullptr;
  // Font set-up (set-up mode convention, default 1): stores the font in
  // effect in plt2blk.ifont and writes it back into `ifont`.
  void (*stextfont)(int32_t& ifont, int32_t inter) = nullptr;
  // Open polyline through n points (1..501), stroked within the call.
  void (*deline)(const float* x, const float* y, int32_t n) = nullptr;
  // Pen 0: finish any pending path and start one at the point; pen 1: add a
  // segment to the point. The path stays pending.
  void (*deplot)(float x, float y, int32_t ipen) = nullptr;
  // Polygon of n vertices (1..501) closed on itself; filled when
  // plt2blk.ifillstyle is not 0, outlined in the line colour.
  void (*depolygon)(const float* x, const float* y, int32_t n) = nullptr;
  // Text at the point, placed as plt2blk.just says.
  void (*detext2)(float x, float y, const std::string& text) = nullptr;
};

// Makes `driver` the device of every call that follows. Drivers hand out
// tables that live as long as the program.
void installDriver(const DeviceDriver& driver);
// The driver installed last; nullDriver() until one is installed.
const DeviceDriver& device();
// The driver in effect until one is installed. It draws nothing: its
// intplinit says on the console that no output device is installed and
// returns false, so that the plot stays closed; its other operations do
// nothing.
const DeviceDriver& nullDriver();
