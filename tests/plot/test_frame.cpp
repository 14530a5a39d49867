// Frames, subplots and user-to-centimetre transforms.
#include <cmath>
#include <string>

#include "console/setupmode.h"
#include "tests/plot/plot_fixture.h"

namespace {

// Helpers wrap the set-ups in store mode and the conversions for one point; each conversion takes
// the outputs first, then the inputs, then the count.
class Frame : public PlotTest {
 protected:
  void affine(float xcm0, float ycm0, float xx, float xy, float yx, float yy) {
    sus2cm1(xcm0, ycm0, xx, xy, yx, yy, setupmode::kStore);
  }
  void window(float xcm0, float ycm0, float xl, float yl, float x0, float x1, float y0, float y1,
              int32_t iso) {
    sus2cm3(xcm0, ycm0, xl, yl, x0, x1, y0, y1, iso, setupmode::kStore);
  }
  void toDevice(float x, float y, float& xd, float& yd) { us2de(&xd, &yd, &x, &y, 1); }
  void toCm(float x, float y, float& xc, float& yc) { us2cm(&xc, &yc, &x, &y, 1); }
  void toUser(float x, float y, float& xu, float& yu) { cm2us(&xu, &yu, &x, &y, 1); }
};

// The default affine puts user 0 at 10 cm with 1 cm per unit; at the recorder's 28.35 device units
// per cm, (0,0) goes to 283.5, and (1,2) to 11 and 12 cm, that is 311.85 and 340.2.
TEST_F(Frame, DefaultAffineSetUpOnThePostScriptPage) {
  startUp();
  openPlot();  // selects subplot 1
  float x = 0, y = 0, a = 0, b = 0, c = 0, d = 0;
  sus2cm1(x, y, a, b, c, d, setupmode::kReset);  // the default affine set-up
  float xd = 0, yd = 0;
  toDevice(0, 0, xd, yd);
  EXPECT_NEAR(xd, 283.5f, 1e-3);
  EXPECT_NEAR(yd, 283.5f, 1e-3);
  toDevice(1, 2, xd, yd);
  EXPECT_NEAR(xd, 311.85f, 1e-3);
  EXPECT_NEAR(yd, 340.2f, 1e-3);
  // A length has no origin: 0.5 cm × 28.35 = 14.175.
  lengthcm2de(x, 0.5f);
  EXPECT_NEAR(x, 14.175f, 1e-4);
  (void)y;
}

// With the origin at (10,8) cm and 2.5 cm per unit, centimetre 0 maps back to (0-10)/2.5 = -4 and
// (0-8)/2.5 = -3.2, and 1 cm to -3.6.
TEST_F(Frame, MapSetUpInvertsBeforeAndAfterOpening) {
  startUp();
  int32_t one = 1;
  ssubplot(one, setupmode::kStore);
  affine(10, 8, 2.5f, 0, 0, 2.5f);  // stored with no plot open
  float xu[2], yu[2];
  const float xc[2] = {0, 1}, yc[2] = {0, 0};
  cm2us(xu, yu, xc, yc, 2);
  EXPECT_NEAR(xu[0], -4.0f, 1e-6);
  EXPECT_NEAR(yu[0], -3.2f, 1e-6);
  EXPECT_NEAR(xu[1], -3.6f, 1e-6);
  EXPECT_NEAR(xu[1] - xu[0], 0.4f, 1e-6);

  // Opening keeps it (mode 7) and derives the user-to-device transform.
  std::string name = "x";
  plinit(name, setupmode::kFetchEdit);
  ssubplot(one, setupmode::kStore);
  cm2us(xu, yu, xc, yc, 2);
  EXPECT_NEAR(xu[0], -4.0f, 1e-6);
  float xd = 0, yd = 0;
  toDevice(-4.0f, -3.2f, xd, yd);  // the paper origin
  EXPECT_NEAR(xd, 0.0f, 1e-3);
  EXPECT_NEAR(yd, 0.0f, 1e-3);
}

// With a general matrix in subplot 3, user to device must agree with user to cm to device, and cm
// back to user must return the inputs, within a tolerance that grows with magnitude.
TEST_F(Frame, ConversionsAgreeAndWorkInPlace) {
  startUp();
  openPlot();
  int32_t three = 3;
  ssubplot(three, setupmode::kStore);
  affine(4.5f, -2.0f, 1.3f, -0.7f, 0.4f, 2.1f);
  const float xs[4] = {0, 1.5f, -3.25f, 100};
  const float ys[4] = {0, -2, 7.5f, -40};
  float xd[4], yd[4], xc[4], yc[4], xe[4], ye[4], xu[4], yu[4];
  us2de(xd, yd, xs, ys, 4);
  us2cm(xc, yc, xs, ys, 4);
  cm2de(xe, ye, xc, yc, 4);
  cm2us(xu, yu, xc, yc, 4);
  float xi[4], yi[4];
  std::copy(xs, xs + 4, xi);
  std::copy(ys, ys + 4, yi);
  // The outputs alias the inputs, and the result must match the separate call bit for bit.
  us2de(xi, yi, xi, yi, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(xd[i], xe[i], 1e-3 * (1 + std::fabs(xd[i])));
    EXPECT_NEAR(yd[i], ye[i], 1e-3 * (1 + std::fabs(yd[i])));
    EXPECT_EQ(xi[i], xd[i]);
    EXPECT_EQ(yi[i], yd[i]);
    EXPECT_NEAR(xu[i], xs[i], 1e-4 * (1 + std::fabs(xs[i])));
    EXPECT_NEAR(yu[i], ys[i], 1e-4 * (1 + std::fabs(ys[i])));
  }
  // n = 0 touches nothing.
  float untouched = 42;
  // Both outputs alias one float; with a count of 0 nothing is written.
  us2de(&untouched, &untouched, xs, ys, 0);
  EXPECT_EQ(untouched, 42);
}

// The window defaults for subplot 1 are 0.75 cm per unit with user 0 at 9.5 cm, so user 10 lands
// at 9.5 + 0.75 × 10 = 17 cm.
TEST_F(Frame, WindowToViewportScales) {
  int32_t one = 1;
  ssubplot(one, setupmode::kStore);
  float v[9];
  int32_t iso = 0;
  sus2cm3(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], iso, setupmode::kReset);  // defaults
  EXPECT_FLOAT_EQ(plt1blk.ustocm[0][0], 0.75f);
  EXPECT_FLOAT_EQ(plt1blk.ustocm[0][3], 0.75f);
  EXPECT_FLOAT_EQ(plt1blk.us0tocm[0][0], 9.5f);
  EXPECT_FLOAT_EQ(plt1blk.us0tocm[0][1], 9.5f);
  float xc = 0, yc = 0;
  toCm(10, 10, xc, yc);
  EXPECT_FLOAT_EQ(xc, 17.0f);
  EXPECT_FLOAT_EQ(yc, 17.0f);

  struct Case {
    int32_t iso;
    float x0, x1;
    float sx, sy;
  } cases[] = {{1, 0, 100, 0.17f, 0.17f}, {0, 0, 100, 0.17f, 0.52f}, {1, 10, -10, -0.52f, 0.52f}};
  for (const Case& c : cases) {
    window(2, 2, 17, 26, c.x0, c.x1, 0, 50, c.iso);
    EXPECT_NEAR(plt1blk.ustocm[0][0], c.sx, 1e-6) << c.iso << " " << c.x0;
    EXPECT_NEAR(plt1blk.ustocm[0][3], c.sy, 1e-6) << c.iso << " " << c.x0;
    toCm(c.x0, 0, xc, yc);  // the window corner lands on (xcm0, ycm0)
    EXPECT_NEAR(xc, 2.0f, 1e-5);
    EXPECT_NEAR(yc, 2.0f, 1e-5);
  }
  // Equal scales with a reversed x axis: the smaller magnitude wins, signs kept.
  window(2, 2, 15, 15, 10, -10, -10, 10, 1);
  EXPECT_FLOAT_EQ(plt1blk.ustocm[0][0], -0.75f);
  EXPECT_FLOAT_EQ(plt1blk.ustocm[0][3], 0.75f);
  // The window set-up is recorded and fetched by mode 3.
  float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0;
  int32_t i = 7;
  // Fetch writes back the last window, the reversed 10..-10, and its isotropic flag 1, printing
  // nothing.
  sus2cm3(a, b, c, d, e, f, g, h, i, setupmode::kFetch);
  EXPECT_EQ(e, 10);
  EXPECT_EQ(f, -10);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(text(), "");
}

// A valid affine is stored first; each degenerate matrix or window must be refused, with the
// arguments reset to the values in effect.
TEST_F(Frame, DegenerateTransformsAreRefusedAndTheOldOneKept) {
  int32_t one = 1;
  ssubplot(one, setupmode::kStore);
  affine(10, 8, 2.5f, 0, 0, 2.5f);
  cap.clear();
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    float v[6];
  } affines[] = {{"zero matrix", {1, 1, 0, 0, 0, 0}},
                 {"singular", {1, 1, 1, 2, 2, 4}},
                 {"nan", {1, 1, nan, 0, 0, 1}},
                 {"infinite origin", {INFINITY, 1, 1, 0, 0, 1}}};
  // The origin is checked too: an infinite origin is refused like a singular matrix.
  for (auto& c : affines) {
    float* v = c.v;
    input("");
    sus2cm1(v[0], v[1], v[2], v[3], v[4], v[5], setupmode::kStore);
    EXPECT_TRUE(has("===> REFUSED, PREVIOUS TRANSFORM KEPT")) << c.what;
    EXPECT_FALSE(has("Cannot Invert")) << c.what;
    EXPECT_EQ(v[2], 2.5f) << c.what;  // the values in effect come back
    EXPECT_EQ(plt1blk.ustocm[0][0], 2.5f) << c.what;
    EXPECT_EQ(plt1blk.us0tocm[0][1], 8.0f) << c.what;
  }
  struct Win {
    const char* what;
    float xl, yl, x0, x1, y0, y1;
  } windows[] = {{"zero width", 15, 15, 3, 3, 0, 1},
                 {"zero height", 15, 15, 0, 1, 5, 5},
                 {"zero paper length", 0, 15, 0, 1, 0, 1},
                 {"nan limit", 15, 15, nan, 1, 0, 1}};
  for (auto& w : windows) {
    input("");
    // After each refusal, toUser(0,0) still gives -4, so the affine stored above remains.
    window(2, 2, w.xl, w.yl, w.x0, w.x1, w.y0, w.y1, 0);
    EXPECT_TRUE(has("===> REFUSED, PREVIOUS TRANSFORM KEPT")) << w.what;
    EXPECT_EQ(plt1blk.ustocm[0][0], 2.5f) << w.what;
    float xu = 0, yu = 0;
    toUser(0, 0, xu, yu);
    EXPECT_NEAR(xu, -4.0f, 1e-6) << w.what;
  }
}

// Values typed at the editors that make no transform (a singular matrix,
// a window of equal bounds) are refused at the dialogue without a pause
// (a pause would take the next answer, here the second dialogue's yes),
// and the transform in effect kept.
TEST_F(Frame, DegenerateTransformsTypedAreRefusedWithoutAPause) {
  int32_t one = 1;
  ssubplot(one, setupmode::kStore);
  affine(10, 8, 2.5f, 0, 0, 2.5f);
  // Each typed set answers yes to alter, then gives a zero matrix, all ones (1·1 − 1·1 = 0) or a
  // diagonal of 1e-30; the appended answers belong to a second dialogue that sets xx to 3.
  for (const char* typed : {"y\n\n\n0\n0\n0\n0\n", "y\n1\n1\n1\n1\n1\n1\n",
                            "y\n\n\n1e-30\n\n\n1e-30\n"}) {
    SCOPED_TRACE(typed);
    input(std::string(typed) + "y\n\n\n3\n\n\n\n", Pauses::Wait);
    float v[6] = {};
    sus2cm1(v[0], v[1], v[2], v[3], v[4], v[5], setupmode::kFetchEdit);
    EXPECT_TRUE(hasLine(" IS SINGULAR OR NOT FINITE:"));
    EXPECT_TRUE(hasLine(" ===> REFUSED, PREVIOUS TRANSFORM KEPT"));
    EXPECT_EQ(v[2], 2.5f);
    EXPECT_EQ(plt1blk.ustocm[0][0], 2.5f);
    EXPECT_EQ(plt1blk.us0tocm[0][0], 10.0f);
    // The answers after the refusal are the next dialogue's.
    sus2cm1(v[0], v[1], v[2], v[3], v[4], v[5], setupmode::kFetchEdit);
    EXPECT_EQ(plt1blk.ustocm[0][0], 3.0f);
    EXPECT_FALSE(has("HIT RETURN"));
    // Restore the valid affine so the next case starts from 2.5.
    affine(10, 8, 2.5f, 0, 0, 2.5f);
  }
  // The window editor: xumin = xumax = 3.
  input("y\n3\n3\n\n\n\n\n\n\n\n", Pauses::Wait);
  float w[8] = {2, 2, 15, 15, -10, 10, -10, 10};
  int32_t iso = 0;
  // A valid window is stored first, so the refusal leaves x at -10..10.
  window(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], iso);
  sus2cm3(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], iso, setupmode::kFetchEdit);
  EXPECT_TRUE(hasLine(" GIVES A ZERO OR NOT FINITE SCALE:"));
  EXPECT_EQ(w[4], -10.0f);
  EXPECT_EQ(w[5], 10.0f);
  EXPECT_FALSE(has("HIT RETURN"));
}

// Reset-all rewrites every subplot to the default affine but leaves subplot 7 selected; with the
// plot open, each gets user 0 at 10 × 28.35 = 283.5 device units.
TEST_F(Frame, AllSubplotsResetKeepsTheCurrentOne) {
  startUp();
  openPlot();
  int32_t seven = 7;
  ssubplot(seven, setupmode::kStore);
  float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  sus2cm1(a, b, c, d, e, f, setupmode::kResetAll);
  EXPECT_EQ(plt1blk.isub, 7);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(f, 1);
  for (int s = 0; s < kNbSubplot; ++s) {
    EXPECT_EQ(plt1blk.us0tocm[s][0], 10);
    EXPECT_EQ(plt1blk.cm0tous[s][0], -10);
    EXPECT_EQ(plt1blk.cmtous[s][3], 1);
    EXPECT_NEAR(plt1blk.us0tode[s][1], 283.5f, 1e-3);
  }
  EXPECT_EQ(text(), "");  // the set-ups print nothing of their own
}

TEST_F(Frame, SubplotSelection) {
  int32_t n = 36;
  input("n\n\n");  // the value check's STOP question: no, then its pause
  // 36 fails the subplot number check; after no to the STOP question, subplot 1 is initialised and
  // returned.
  ssubplot(n, setupmode::kStore);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(plt1blk.isub, 1);
  EXPECT_TRUE(has("subplot nb. = 36"));
  EXPECT_TRUE(hasLine(" INITIALISING SUBPLOT =  1"));
  EXPECT_TRUE(hasLine(" |number ..........  1"));
  // Titles are blanks, not zero bytes.
  EXPECT_TRUE(hasLine(" |name ............ " + std::string(20, ' ')));
  EXPECT_EQ(text().find('\0'), std::string::npos);

  input("");
  n = 12;
  // Fetch returns the current subplot 1 silently.
  ssubplot(n, setupmode::kFetch);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(text(), "");
  // Reset reinitialises the current subplot without switching.
  ssubplot(n, setupmode::kReset);
  EXPECT_TRUE(hasLine(" INITIALISING SUBPLOT =  1"));
  EXPECT_FALSE(has("SWITCHING"));
  input("");
  n = 12;
  // Edit shows the last used subplot and offers the argument 12; the empty answer takes it.
  ssubplot(n, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" |last used .......  1"));
  EXPECT_TRUE(hasLine(" |number .......... 12"));
  EXPECT_EQ(plt1blk.isub, 12);
}

// A conversion with no subplot selected yet selects subplot 1 itself.
TEST_F(Frame, ConversionBeforeAnySelectionUsesSubplotOne) {
  float x = 1, y = 1;
  us2cm(&x, &y, &x, &y, 1);
  EXPECT_EQ(plt1blk.isub, 1);
}

TEST_F(Frame, EditorsAskOnlyWhenToldToAlter) {
  int32_t one = 1;
  ssubplot(one, setupmode::kStore);
  input("\n");  // do not alter
  float a = 10, b = 8, c = 2, d = 0, e = 0, f = 2;
  // The empty answer declines altering; the matrix is shown as a boxed equation and the stored
  // values stay.
  sus2cm1(a, b, c, d, e, f, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" |xcm|   |  2.000   0.000|   |xu|   | 10.000|"));
  EXPECT_TRUE(hasLine(" |   | = |               | * |  | + |       |"));
  EXPECT_EQ(plt1blk.ustocm[0][0], 2.0f);

  input("y\n\n\n3\n\n\n\n");  // alter: only xx changes
  // Blank answers keep the origin, and 3 replaces xx.
  sus2cm1(a, b, c, d, e, f, setupmode::kFetchEdit);
  EXPECT_EQ(plt1blk.ustocm[0][0], 3.0f);
  EXPECT_EQ(plt1blk.us0tocm[0][0], 10.0f);

  // Window editor: isoxy 2 shows its warning; the prompt takes only 0 or 1.
  input("y\n\n\n\n\n\n\n\n\n2\n0\n");
  float w[8] = {2, 2, 15, 15, -10, 10, -10, 10};
  int32_t iso = 2;
  // 2 is refused at the prompt and 0 taken.
  sus2cm3(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], iso, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" WARNING: ixy =         2  neither 0 nor 1"));
  EXPECT_TRUE(hasLine("       will have same effect as ixy = 0"));
  EXPECT_EQ(iso, 0);
  EXPECT_EQ(plt1blk.isoxy[0], 0);

  // With the second output level off only the banner, question and prompts.
  input("\n");
  // With output level 2 off, the set-up body is hidden, but the routine's banner name still
  // prints.
  iocom.lwito[1] = false;
  sus2cm1(a, b, c, d, e, f, setupmode::kFetchEdit);
  EXPECT_FALSE(has("CONVERSION SET UP"));
  EXPECT_TRUE(has("mus2cm1"));
}

}  // namespace
