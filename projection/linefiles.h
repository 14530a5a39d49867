// Inside the line-file dialogue: what a reader of one line file works with
// (the box, the folding window, the curve count, the listing) and the
// drawing procedures the six readers share. Degrees unless said otherwise.
//
// Where each part is defined: the dialogue (contours1, declared in
// projection/contours.h) and the shared drawing procedures in
// projection/linefiles.cpp; the six readers in projection/linereaders.cpp.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace linefile {

// Unit on which line files are read.
constexpr int kUnit = 2;
// Capacity of the curve buffers that hold whole curves.
constexpr int32_t kBuffer = 1000;

struct Box {
  float lonmin = 0.0f, lonmax = 0.0f, latmin = 0.0f, latmax = 0.0f;
};

// How a reader ended.
enum class Ending {
  Normal,     // end of the file where allowed: summary
  ReadError,  // unreadable record or end of the file where not allowed
  Reported,   // the reader closed the file and reported the ending itself
};

// The state of one file being read.
struct Reading {
  std::string fname;     // as opened
  std::string title;     // listing title
  int32_t ncurve = 0;
  bool clip = false;     // clipping on
  Box box;               // clip box as given
  float lonorg = 0.0f;   // folding window [lonorg, lonorg + 360)
  float lonminf = 0.0f;  // box bounds folded into it
  float lonmaxf = 0.0f;
  float nptsdeg = 0.0f;  // sample points per degree of polygon sides (in/out)
};

// ---- console ----
void ruleLine(int n, bool always = false);
// Listing heading: rule, title, [rule,] heading row, rule (only while the
// second output level is on).
void listHead(const Reading& r, std::initializer_list<const char*> headings, bool ruleAfterTitle);
// The heading row and one value row of the listing (columns 1..4 integers,
// 5..8 reals); `always` writes at every output level.
void headingRow(std::initializer_list<const char*> headings, bool always);
void valueRow(std::initializer_list<double> values, bool always);
// "input file", the name (30 characters), "closed".
void closedLine(const Reading& r);
// "total nb of plotted curves = " and the count.
void totalLine(const Reading& r);

// ---- fields of fixed-column records (columns counted from 1) ----
bool fixedInt(const std::string& rec, int col, int width, int32_t& v);
bool fixedReal(const std::string& rec, int col, int width, int decimals, float& v);

// ---- drawing ----
float fold(float lon, float origin);
// Pen move (0) or draw (1) to the projection of one point in degrees.
void pen(float lon, float lat, int32_t ipen);
// Clipped pen walk of one curve fed point by point.
class ClipWalk {
 public:
  ClipWalk(float xmin, float xmax, float ymin, float ymax)
      : xmin_(xmin), xmax_(xmax), ymin_(ymin), ymax_(ymax) {}
  void first(float lon, float lat);
  void next(float lon, float lat);

 private:
  bool inside(float lon, float lat) const;
  float xmin_, xmax_, ymin_, ymax_;
  float plon_ = 0.0f, plat_ = 0.0f;
  bool pin_ = false;
};
// The first n points of cc2dbuff (degrees, turned into radians in place)
// projected into cc3dbuff and drawn as one polyline.
void bufferedPolyline(int32_t n);
// Sides of a selection polygon: npoly points in radians in cc2dbuff.
void polygonSides(Reading& r, int32_t npoly, int32_t sidetype);

// ---- the six readers (file open on kUnit, ncurve 0) ----
Ending readUtig(Reading& r);
Ending readIgn(Reading& r);
Ending readGebco(Reading& r);
Ending readUsgs(Reading& r);
Ending readGshhs(Reading& r);
Ending readSelection(Reading& r);

}  // namespace linefile
