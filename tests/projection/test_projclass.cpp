// The class each row of the projection list gives its projection (conformal,
// equivalent or other; on the sphere or the ellipsoid), checked against the
// forward formula itself: conformal where the scale along the meridian and
// along the parallel are equal and the two cross at right angles, equivalent
// where the areal scale is the same everywhere, other where neither holds.
// The scales are measured on the map as the forward projection draws it,
// over a region every projection places (latitudes 35 to 75, longitudes 30
// on either side of the central meridian and the oblique centre's).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "projection/list/projlist.h"
#include "tests/projection/proj_fixture.h"

namespace {

// Every projection set up with its centre (central meridian 0, oblique
// centre at 45 N, the pole for the polar ones) in the region, the map origin
// at its middle; an angle of 60 degrees as the azimuthal maps' largest
// distance and the perspectives' angle of view; the modified polyconic's
// parallels at 40 and 60 N.
const char* const kSettings =
    "lonp1=0 lonp2=2 latp1=40 latp2=60 angp=60 clon=0 clat=45 iell=1 lon0=0 lat0=55";

// The sample points of the local scales (degrees; none on the central
// meridian, which Van der Grinten's formula takes for every longitude within
// half a degree of it) and the cells of the areal scale (20 degrees a side:
// the scale of a whole cell, so that a formula read from a table of rounded
// values, Mollweide's auxiliary angle to a tenth of a degree, is taken as it
// draws a region, not as the slope between two of its entries).
const double kLons[] = {-30, -20, -5, 10, 25};
const double kLats[] = {35, 45, 55, 65, 75};
const double kCellWest[] = {-30, -10, 10};
const double kCellSouth[] = {35, 55};
constexpr double kCellSide = 20;

// Half the step of the finite differences (radians): the single-precision
// formulas round their results to a few parts in 1e7, which the difference
// over 2 h = 0.01 turns into a few parts in 1e5 of a derivative near 1.
constexpr double kH = 0.005;

class ProjectionClass : public ProjTest {
 protected:
  // The map point of (lon, lat) in radians, through the forward projection
  // of the projection in effect, in double; false where it is not placed.
  static bool at(double lon, double lat, double& x, double& y) {
    float fx = 0.0f, fy = 0.0f;
    const float flon = static_cast<float>(lon), flat = static_cast<float>(lat);
    projlln(&fx, &fy, &flon, &flat, 1);
    x = fx;
    y = fy;
    return std::fabs(fx) < 1e10f && std::fabs(fy) < 1e10f;
  }
};

// The earth's radii of curvature (equatorial radius 1): along the meridian
// M and across it N, at latitude phi; e2 = 0 is the unit sphere.
double meridianRadius(double phi, double e2) {
  const double w = 1.0 - e2 * std::sin(phi) * std::sin(phi);
  return (1.0 - e2) / (w * std::sqrt(w));
}
double normalRadius(double phi, double e2) {
  return 1.0 / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
}

// The area of the earth between two parallels over one radian of longitude,
// the integral of M N cos phi by Simpson's rule (sin phi2 - sin phi1 on the
// unit sphere).
double zoneArea(double phi1, double phi2, double e2) {
  const int n = 400;
  const double h = (phi2 - phi1) / n;
  double s = 0.0;
  for (int i = 0; i <= n; ++i) {
    const double p = phi1 + i * h;
    const double f = meridianRadius(p, e2) * normalRadius(p, e2) * std::cos(p);
    s += f * (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2));
  }
  return s * h / 3.0;
}

}  // namespace

TEST_F(ProjectionClass, EveryRowsClassIsWhatItsFormulaKeeps) {
  // The sample points stand clear of the places where a scale is not
  // defined (poles, edges, horizons), so the local scales are those of the
  // smooth formula there.
  for (int32_t iproj = 1; projlist::row(iproj) != nullptr; ++iproj) {
    const projlist::Row& row = *projlist::row(iproj);
    setUpProjection("", kSettings, iproj);
    ASSERT_EQ(projtype.iproj, iproj);
    const double e2 = row.cls.earth == projlist::Earth::Ellipsoid ? ellipsoid.ecc2 : 0.0;
    if (row.cls.earth == projlist::Earth::Ellipsoid) {
      ASSERT_GT(e2, 0.006) << "projection " << iproj << ": the ellipsoid is set";
    }

    // Local scales: h along the meridian, k along the parallel, and the
    // cosine of the angle at which the two cross on the map.
    double worstConformal = 0.0;
    for (const double lonDeg : kLons) {
      for (const double latDeg : kLats) {
        const double lon = dr(lonDeg), lat = dr(latDeg);
        double xn, yn, xs, ys, xe, ye, xw, yw;
        ASSERT_TRUE(at(lon, lat + kH, xn, yn) && at(lon, lat - kH, xs, ys) &&
                    at(lon + kH, lat, xe, ye) && at(lon - kH, lat, xw, yw))
            << "projection " << iproj << " places the neighbours of (" << lonDeg << ", "
            << latDeg << ")";
        const double mx = (xn - xs) / (2 * kH), my = (yn - ys) / (2 * kH);
        const double px = (xe - xw) / (2 * kH), py = (ye - yw) / (2 * kH);
        const double h = std::hypot(mx, my) / meridianRadius(lat, e2);
        const double k = std::hypot(px, py) / (normalRadius(lat, e2) * std::cos(lat));
        const double cosCross = (mx * px + my * py) / (std::hypot(mx, my) * std::hypot(px, py));
        worstConformal = std::max({worstConformal, std::fabs(h / k - 1.0), std::fabs(cosCross)});
      }
    }

    // Areal scale of each cell: the area of its image (its edges followed
    // in 200 steps each, the shoelace sum) over its area on the earth.
    std::vector<double> areal;
    for (const double west : kCellWest) {
      for (const double south : kCellSouth) {
        const int n = 200;
        std::vector<double> xs, ys;
        auto add = [&](double lonDeg, double latDeg) {
          double x = 0.0, y = 0.0;
          ASSERT_TRUE(at(dr(lonDeg), dr(latDeg), x, y))
              << "projection " << iproj << " places (" << lonDeg << ", " << latDeg << ")";
          xs.push_back(x);
          ys.push_back(y);
        };
        const double east = west + kCellSide, north = south + kCellSide;
        for (int i = 0; i < n; ++i) add(west + kCellSide * i / n, south);
        for (int i = 0; i < n; ++i) add(east, south + kCellSide * i / n);
        for (int i = 0; i < n; ++i) add(east - kCellSide * i / n, north);
        for (int i = 0; i < n; ++i) add(west, north - kCellSide * i / n);
        double twice = 0.0;
        for (size_t i = 0; i < xs.size(); ++i) {
          const size_t j = (i + 1) % xs.size();
          twice += (xs[i] - xs[0]) * (ys[j] - ys[0]) - (xs[j] - xs[0]) * (ys[i] - ys[0]);
        }
        const double earth = dr(kCellSide) * zoneArea(dr(south), dr(north), e2);
        areal.push_back(std::fabs(twice) / 2.0 / earth);
      }
    }
    const auto [least, most] = std::minmax_element(areal.begin(), areal.end());
    const double arealSpread = *most / *least - 1.0;

    // A formula of one class holds it to the rounding of single precision;
    // the others miss it by a few per cent or more. The areal scale of a
    // cell drawn from a table of angles rounded to 0.05 degrees at most,
    // over some 15 degrees of the angle, may be off by 0.7 per cent.
    ASSERT_TRUE(std::isfinite(worstConformal) && std::isfinite(arealSpread))
        << "projection " << iproj;
    const projlist::Property p = row.cls.property;
    if (p == projlist::Property::Conformal) {
      EXPECT_LT(worstConformal, 1e-3) << "projection " << iproj << " is conformal";
    } else {
      EXPECT_GT(worstConformal, 0.02) << "projection " << iproj << " is not conformal";
    }
    if (p == projlist::Property::Equivalent) {
      EXPECT_LT(arealSpread, 1e-2) << "projection " << iproj << " is equivalent";
    } else {
      EXPECT_GT(arealSpread, 0.02) << "projection " << iproj << " is not equivalent";
    }
  }
}
