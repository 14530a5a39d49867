// The extraction tests of the catalogue reader: their criteria (block
// `seistest2`), the set-up dialogue, the polygon, and the tests themselves.
// Include this for all of them. Each source has its own header:
//   catalogue/seistest.h   block seistest2, setseistest6, gscseistest
//                          (catalogue/seistest.cpp)
//   catalogue/polygon.h    spolygontst, notePolygonTurn, readPolygonFile
//                          (catalogue/polygon.cpp)
//   catalogue/extract.h    locationTest, rakeTest, insidePolygon
//                          (catalogue/extract.cpp)
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/extract.h"
#include "catalogue/polygon.h"
#include "console/prompts.h"

constexpr int32_t nvrtxmax = 100;

struct Seistest2 {
  int32_t nfreemin;   // minimum number of free moment-tensor components
  int32_t nvrtx;      // polygon vertices in use
  float latmin, latmax;
  float longmin, longmax;
  float depmin, depmax;
  float rakemin[3], rakemax[3];  // rake intervals 1 to 3 (element 0 is interval 1)
  float vrtxlat[nvrtxmax];
  float vrtxlong[nvrtxmax];
  float vrtx1[nvrtxmax][3];  // vertex unit vectors (great-circle sides)
  float vnrm1[nvrtxmax][3];  // side normals, side j from vertex j to j + 1
  float fclvdmax;
  float errmijmax;
  bool ltestall;    // master switch
  bool ltestlat;
  bool ltestlong;
  bool ltestdepth;
  bool ltestpoly;
  bool lpolygc;     // great-circle sides (else straight in degrees)
  bool lrakeboth;   // rake on both planes (else on either)
  bool ltestrake[3];
  bool ltestfroh;   // moment-tensor tests (never applied to FPFIT or HASH data)
  std::string polyfile;  // the polygon file read last, offered again (none at a reset)
};

extern Seistest2 seistest2;

// The set-up of the criteria: modes 4 and 5 reset them to their defaults;
// even modes show the menu; with the polygon test on, the polygon is checked
// on the way out.
void setseistest6(int32_t inter);
// Its menu's ranged count: the number of the polygon's vertices in use.
inline constexpr Ranged<int32_t> kPolygonVertices{"number of vertices", 3, nvrtxmax};
// Its menu's latitudes, on the globe: the latitude test's bounds and a
// vertex's latitude. An answer outside is refused without a pause and the
// value in effect kept (inrealkeep).
struct ExtractionRangedQuestions {
  Ranged<int32_t> latitudeMinimum, latitudeMaximum, vertexLatitude;
};
inline constexpr ExtractionRangedQuestions kExtractionRanged{
    {"minimum latitude", -90, 90}, {"maximum latitude", -90, 90}, {"latitude", -90, 90}};
// The six stored bounds: latitude, longitude and depth, lower and upper.
void gscseistest(float& latmin, float& latmax, float& longmin, float& longmax, float& depmin,
                 float& depmax);
