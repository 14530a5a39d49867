// Inside the line-file dialogue: what a reader of one line file works with
// (the box, the folding window, the curve count, the listing) and the
// drawing procedures the six readers share. Degrees unless said otherwise.
//
// Where each part is defined: the dialogue (contours1, declared in
// projection/lines/contours.h) and the shared drawing procedures in
// projection/lines/linefiles.cpp; the six readers in projection/lines/linereaders.cpp.
#pragma once

#include "console/unitnumbers.h"
#include "curves/runpoint.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/fields.h"

namespace linefile {

// Unit on which line files are read. The curves that are held whole stand
// in the curve buffers, whose capacity is mp (curves/runpoint.h).
constexpr int kUnit = unitno::kLineFile;

struct Box {
  float lonmin = 0.0f, lonmax = 0.0f, latmin = 0.0f, latmax = 0.0f;
};

// How a reader ended. Each ending but the normal one is said in one
// message, with the reader's lines (Reading::why) and the file's closing;
// an error pauses only where the keyboard chose the file (no command file
// is active), so that a command file stays in step.
enum class Ending {
  Normal,     // end of the file where allowed: summary
  ReadError,  // unreadable record or end of the file where not allowed: the
              // error, "WHILE READING FILE" where the reader has no lines
  Stopped,    // the reader drew what it could and stopped (a UTIG curve longer
              // than the curve buffer): the error, then the curves drawn
  Refused,    // the file is not drawn (a selection polygon of more points than
              // the curve buffer holds): said without a pause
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
  std::vector<Line> why;  // what ended the reading, where it did not end normally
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
// "input file", the name (30 characters), "closed": the line and its text.
void closedLine(const Reading& r);
Line closedText(const Reading& r);
// "total nb of plotted curves = " and the count: the line and its text.
void totalLine(const Reading& r);
Line totalText(const Reading& r);
// A problem with the file, an error or a warning: its banner and its tail
// with the pause where the keyboard chose the file; a menu banner and its
// closing rule, without a pause, where a command file chose it. The lines
// go between the two.
enum class Problem { Error, Warning };
void problemHead(Problem p);
void problemTail(Problem p);
// An error with the file: its lines between problemHead and problemTail.
void fileProblem(const std::vector<Line>& lines);

// ---- fields of fixed-column records (columns counted from 1) ----
// The columns read by fieldscan::readInt and fieldscan::readReal.
bool fixedInt(const std::string& rec, int col, int width, int32_t& v);
bool fixedReal(const std::string& rec, int col, int width, int decimals, float& v);

// ---- drawing ----
// Pen move (0) or draw (1) to the projection of one point in degrees.
void pen(float lon, float lat, int32_t ipen);
// Where the short way between two consecutive points whose longitudes are
// folded into the window of origin lonorg crosses the window's seam: the
// points lie more than 180 degrees apart in the window. Then lonA and lonB
// are the seam's longitude on the side of the first point and on the side
// of the second, t the fraction of the way from the first point at which the
// seam is met and lat the latitude there (straight between the two points in
// longitude and latitude). Degrees.
struct SeamCut {
  float lonA = 0.0f, lonB = 0.0f, lat = 0.0f, t = 0.0f;
};
bool seamCut(float lonorg, float lona, float lata, float lonb, float latb, SeamCut& c);
// One curve fed point by point (degrees), the path of every reader that
// draws point by point. While clipping is on, every longitude is folded into
// the box's window, and a segment whose short way crosses the window's seam
// is cut there: drawn up to the seam on the side of its first point, then,
// after a pen move, on from the seam on the other side. A clipped walk then
// draws each segment (each part of a cut one) whole, out to its outside end,
// when at least one of its ends lies in the folded box, and leaves it out
// when both lie outside. Without clipping every point is projected as read:
// a move to the first, a draw to each following one.
class Walk {
 public:
  // `clipped`: clip to the box while clipping is on (the readers that never
  // clip still fold and cut).
  Walk(const Reading& r, bool clipped)
      : fold_(r.clip),
        clip_(r.clip && clipped),
        lonorg_(r.lonorg),
        xmin_(r.lonminf),
        xmax_(r.lonmaxf),
        ymin_(r.box.latmin),
        ymax_(r.box.latmax) {}
  void first(float lon, float lat);
  void next(float lon, float lat);

 private:
  // A point of the walk after folding and cutting; `starts` begins a path.
  void piece(float lon, float lat, bool starts);
  bool fold_, clip_;
  float lonorg_, xmin_, xmax_, ymin_, ymax_;
  float plon_ = 0.0f, plat_ = 0.0f;  // the last point fed, folded
  float qlon_ = 0.0f, qlat_ = 0.0f;  // the last piece point and its zone
  bool qin_ = false;
};
// The first n points of cc2dbuff (degrees, turned into radians in place)
// projected into cc3dbuff and drawn as one polyline.
void bufferedPolyline(int32_t n);
// n points (radians, n at most mp) projected and drawn as one
// polyline; while clipping is on with every longitude folded into the box's
// window and the line broken where it crosses the window's seam (as Walk
// does).
void foldedPolyline(const Reading& r, const float* lon, const float* lat, int32_t n);
// Sides of a selection polygon: npoly points in radians in cc2dbuff. A
// great-circle side takes its points from the arc between its ends; a side
// straight in longitude and latitude from that arc too, unless it runs more
// than half a turn in longitude (the arc then measures the other way round,
// nothing where the side spans a whole turn): then from its own length in
// degrees, sqrt(dlon^2 + dlat^2). A side that asks for more points than the
// curve buffer holds is drawn whole with the buffer's points; such sides are
// said once, after the sides, without a pause.
void polygonSides(Reading& r, int32_t npoly, int32_t sidetype);

// ---- the six readers (file open on kUnit, ncurve 0) ----
Ending readUtig(Reading& r);
Ending readIgn(Reading& r);
Ending readGebco(Reading& r);
Ending readUsgs(Reading& r);
Ending readGshhs(Reading& r);
Ending readSelection(Reading& r);

}  // namespace linefile
