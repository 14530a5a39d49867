/*
 * Checks the conversions between longitude/latitude and unit Cartesian vectors, and the frame
 * change driven by the 3x3 matrix that smatab33 stores, fetches, resets or edits through a console
 * menu. Each conversion test first calls ensureTrig. ConsoleCapture records what the routines
 * print and supplies the typed answers, so the tests check both the numbers and the exact warning
 * and menu text. lla2llb and cca2ccb read the matrix last given to smatab33, so a test must store
 * or reset it before calling them, and each smatab33 test leaves its last matrix in the shared
 * block a2b.
 */
#include <gtest/gtest.h>

#include <limits>

#include "console/setupmode.h"
#include "geometry/lonlat.h"
#include "tests/geometry/geometry_fixture.h"

namespace {

// Lon 0, lat 0 must give exactly (1,0,0). Lon anglerad(3) at lat 0 must land on the y axis, and
// lat anglerad(3) on the z axis, with the near-zero components allowed 1e-7 of rounding.
TEST(Ll2ccn, AxesAndInPlace) {
  ensureTrig();
  float lon[3] = {0, anglerad(3), 0.3f}, lat[3] = {0, 0, anglerad(3)};
  float x[3], y[3], z[3];
  ll2ccn(x, y, z, lon, lat, 3);
  EXPECT_EQ(x[0], 1);
  EXPECT_EQ(y[0], 0);
  EXPECT_EQ(z[0], 0);
  EXPECT_NEAR(x[1], 0, 1e-7);
  EXPECT_EQ(y[1], 1);
  EXPECT_NEAR(x[2], 0, 1e-7);
  EXPECT_NEAR(y[2], 0, 1e-7);
  EXPECT_EQ(z[2], 1);
  // Outputs over the inputs (x over lon, y over lat).
  float a[1] = {0.4f}, b[1] = {-0.9f}, c[1];
  // a and b are passed as both inputs and outputs, so each point's lon and lat must be read before
  // x or y is written. The expected values are cos lon cos lat, sin lon cos lat and sin lat.
  ll2ccn(a, b, c, a, b, 1);
  EXPECT_FLOAT_EQ(a[0], float(std::cos(0.4) * std::cos(-0.9)));
  EXPECT_FLOAT_EQ(b[0], float(std::sin(0.4) * std::cos(-0.9)));
  EXPECT_FLOAT_EQ(c[0], float(std::sin(-0.9)));
}

// The seven vectors are the two poles, the -x and -y axes, a direction at 45 degrees in the xy
// plane, and two vectors slightly longer than 1 whose excess stays below the level that makes
// cc2lln print.
TEST(Cc2lln, SpecialDirections) {
  ensureTrig();
  ConsoleCapture cap;
  const float s = float(1 / std::sqrt(2.0));
  const float x[] = {0, 0, -1, 0, s, 1, 1.00002f};
  const float y[] = {0, 0, 0, -1, s, 0, 0};
  const float z[] = {1, -1, 0, 0, 0, 0.01f, 0};
  const int n = 7;
  float lon[n], lat[n];
  cc2lln(lon, lat, x, y, z, n);
  // At the poles the longitude comes out as exactly 0 and the latitude as exactly plus or minus
  // anglerad(3).
  EXPECT_EQ(lon[0], 0);
  EXPECT_EQ(lat[0], anglerad(3));
  EXPECT_EQ(lon[1], 0);
  EXPECT_EQ(lat[1], -anglerad(3));
  // These are exact comparisons: the -x axis maps to anglerad(5) and the -y axis to -anglerad(3)
  // with no rounding.
  EXPECT_EQ(lon[2], anglerad(5));
  EXPECT_EQ(lon[3], -anglerad(3));
  EXPECT_NEAR(lon[4], kPi / 4, 1e-7);
  // Vector 5 has length sqrt(1.0001), about 1.00005. The expected latitude is the arc sine of the
  // normalised z, 0.01/1.00005, not of the raw 0.01.
  EXPECT_NEAR(lat[5], std::asin(0.01 / std::sqrt(1.0001)), 1e-7);  // normalised
  // x = 1.00002 alone exceeds 1, yet the result is still exactly lon 0, lat 0, and nothing is
  // printed.
  EXPECT_EQ(lon[6], 0);
  EXPECT_EQ(lat[6], 0);
  EXPECT_TRUE(cap.text().empty());  // both within the silent tolerances
}

// A vector of length 2 triggers the warning block. For the second of two entries both loop indices
// print as 2, so the index shown is 1-based. The single newline answers HIT RETURN.
TEST(Cc2lln, LongVectorWarnsAndNormalises) {
  ensureTrig();
  ConsoleCapture cap("\n");
  const float x[2] = {1, 2}, y[2] = {0, 0}, z[2] = {0, 0};
  float lon[2], lat[2];
  cc2lln(lon, lat, x, y, z, 2);
  // Once normalised, (2,0,0) becomes (1,0,0), which gives exactly lon 0 and lat 0.
  EXPECT_EQ(lon[1], 0);
  EXPECT_EQ(lat[1], 0);
  const Lines want = {" " + std::string(50, '/'),
                      " ///          subroutine   cc2lln               ///",
                      " ///                  WARNING                   ///",
                      " " + std::string(50, '/'),
                      " Expecting unitary V = (Vx,Vy,Vz)",
                      " Loop final   index =      2",
                      " Loop current index =      2",
                      " Vx =   2.0000 Vy =   0.0000 Vz =   0.0000",
                      " ||V|| =   2.0000",
                      " V is not unitary",
                      " ==> Normalizing it to 1",
                      " ===> HIT RETURN TO CONTINUE",
                      " " + std::string(50, '/')};
  EXPECT_EQ(cap.lines(), want);
}

TEST(Cc2lln, ZeroVectorAndOverlongComponentStayFinite) {
  ensureTrig();
  ConsoleCapture cap("\n");
  const float x[2] = {0, 0}, y[2] = {0, 0}, z[2] = {0, 1.00001f};
  // The 9s are sentinels: the zero vector takes the cannot-normalise branch and must overwrite
  // both angles with 0.
  float lon[2] = {9, 9}, lat[2] = {9, 9};
  cc2lln(lon, lat, x, y, z, 2);
  EXPECT_EQ(lon[0], 0);
  EXPECT_EQ(lat[0], 0);
  EXPECT_EQ(lon[1], 0);
  EXPECT_EQ(lat[1], anglerad(3));  // arc sine held at 1
  const Lines l = cap.lines();
  EXPECT_TRUE(hasLines(l, {" ||V|| =   0.0000", " ==> Cannot normalize: longitude = latitude = 0"}));
  // The 1.00001 vector is not renormalised. It is handled only by holding the arc sine argument at
  // 1.
  EXPECT_FALSE(hasLine(l, " ==> Normalizing it to 1"));
}

TEST(Cc2lln, InPlaceMatchesSeparate) {
  ensureTrig();
  // The z values make each vector unit length to about seven digits. The second call writes lon
  // over x and lat over y while z is still read, and it must match the first call bit for bit.
  float x[3] = {0.2f, -0.6f, 0}, y[3] = {0.3f, -0.1f, -0.5f}, z[3] = {0.9327379f, 0.7937254f, 0.8660254f};
  float lon[3], lat[3];
  cc2lln(lon, lat, x, y, z, 3);
  cc2lln(x, y, x, y, z, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(x[i], lon[i]);
    EXPECT_EQ(y[i], lat[i]);
  }
}

TEST(Lla2llb, IdentityAndRotation) {
  ensureTrig();
  ConsoleCapture cap;
  float id[9];
  // The matrix is reset to identity first, so lla2llb must give back the same angles within 2e-6,
  // also when the outputs alias the inputs.
  smatab33(id, setupmode::kReset);
  float lon[3] = {0.1f, -2.5f, 3.0f}, lat[3] = {0.2f, -1.2f, 0.7f};
  const float lon0[3] = {0.1f, -2.5f, 3.0f}, lat0[3] = {0.2f, -1.2f, 0.7f};
  lla2llb(lon, lat, lon, lat, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lon[i], lon0[i], 2e-6);
    EXPECT_NEAR(lat[i], lat0[i], 2e-6);
  }
  // Frame b turned by 90 degrees about z: rows of ab are b's axes in frame a,
  // x_b = y_a, y_b = -x_a. Longitude 0 on the equator becomes -90 degrees.
  float ab[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  // The matrix is held column by column, index = (row-1) + 3*(col-1), and applied as M v. So
  // (1,2,3) gives out[0] = ab[0]*1 + ab[3]*2 + ab[6]*3 = 2 and out[1] = -1, while z is unchanged.
  smatab33(ab, setupmode::kStore);
  float l1 = 0, b1 = 0.5f, l2, b2;
  // The turn is about z, so only the longitude moves, from 0 to -pi/2, and the latitude 0.5 is
  // kept.
  lla2llb(&l2, &b2, &l1, &b1, 1);
  EXPECT_NEAR(l2, -kPi / 2, 1e-6);
  EXPECT_NEAR(b2, 0.5, 1e-6);
  float v[3] = {1, 2, 3};
  // cca2ccb is called with the same array as input and output.
  cca2ccb(v, v);
  EXPECT_EQ(v[0], 2);
  EXPECT_EQ(v[1], -1);
  EXPECT_EQ(v[2], 3);
}

TEST(Smatab33, SilentModes) {
  ConsoleCapture cap;
  float m[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // kStore copies m into the shared block a2b and kFetch copies it back out, and neither prints.
  // Only kReset prints its banner, and it sets both the argument and the shared copy to identity.
  smatab33(m, setupmode::kStore);
  EXPECT_EQ(a2b.ab[5], 6);
  float got[9] = {};
  smatab33(got, setupmode::kFetch);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(got[k], m[k]);
  EXPECT_TRUE(cap.text().empty());
  smatab33(got, setupmode::kReset);
  const float idm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(got[k], idm[k]);
    EXPECT_EQ(a2b.ab[k], idm[k]);
  }
  const Lines want = {" " + std::string(50, '@'), " @ subroutine smatab33   ",
                      " @" + std::string(49, '='), " INITIALIZING Ab matrix: Ab = Identity"};
  EXPECT_EQ(cap.lines(), want);
}

TEST(Smatab33, MenuEditsElementRowByRow) {
  // Item 4 is element (2,1); then an unknown answer, then leave.
  ConsoleCapture cap("4\n0.5\n10\n\n99\n");
  float m[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // rows (1,4,7), (2,5,8), (3,6,9)
  // Menu items are numbered row by row, but m is stored column by column. So item 4, Ab(2,1), is
  // m[1], whose 2 becomes 0.5, and item 2, Ab(1,2), shows m[3] = 4.
  smatab33(m, setupmode::kEdit);
  float want[9] = {1, 0.5f, 3, 4, 5, 6, 7, 8, 9};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(m[k], want[k]) << k;
    // kEdit writes the edited matrix both into the caller's array and into the shared block.
    EXPECT_EQ(a2b.ab[k], want[k]) << k;
  }
  const Lines l = cap.lines();
  EXPECT_TRUE(hasLines(l, {" Ab MATRIX SET UP", " " + std::string(43, '-'),
                          " Ab(1,2).....2    4.000", " Ab(2,1).....4    2.000",
                          " Ab(2,1).....4    0.500", " Ab(3,3).....9    9.000",
                          " UPDATE & EXIT ........99", " UNKNOWN ANSWER !",
                          " ==> BACK TO MENU WITHOUT ACTION"}));
  // The menu is shown three times: before each of the three choices.
  EXPECT_EQ(countLine(l, " Ab MATRIX SET UP"), 3);
}

TEST(Smatab33, ModeTwoEditsTheStoredMatrix) {
  ConsoleCapture cap("\n");
  float stored[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  smatab33(stored, setupmode::kStore);
  float m[9] = {};
  // kFetchEdit loads the stored matrix into m before showing the menu. Its line Ab(1,2) therefore
  // shows stored[3] = -1, and with only an empty answer m ends equal to the stored matrix.
  smatab33(m, setupmode::kFetchEdit);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(m[k], stored[k]);
  EXPECT_TRUE(hasLine(cap.lines(), " Ab(1,2).....2   -1.000"));
}

}  // namespace
