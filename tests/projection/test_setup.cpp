// The projection list set-up and its dialogues: console lines and the state they
// leave.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "console/fields.h"
#include "console/ident.h"
#include "console/setupmode.h"
#include "projection/list/projlist.h"
#include "projection/list/visibility.h"
#include "tests/projection/proj_fixture.h"

namespace {

class Setup : public ProjTest {
 protected:
  // The start-up state, output discarded.
  void startUp() {
    int32_t ip = 0;
    sprojll2(ip, setupmode::kReset);
    cap.clear();
  }
  // n empty answers (each takes a prompt's default, 99 in every menu).
  static std::string returns(int n) { return std::string(n, '\n'); }
};

const char* const kPictureFoot = " /***********************************/      ";
const double kMercator45 = 0.881373587;

}  // namespace

// ---- projection list ----------------------------------------------------------

TEST_F(Setup, ResetRunsEveryDialogueInOrderAndSetsMercator) {
  int32_t ip = 7;
  sprojll2(ip, setupmode::kReset);
  EXPECT_EQ(ip, 15);
  expectBlock({" INITIALIZING MAP PROJECTION", " (longitude, latitude) --> (x, y)"});
  EXPECT_EQ(countLine(kPictureFoot), 1);
  const int dflt =
      expectBlock({" Default projection  = Spherical Mercator", " projection number =   15"});
  // The reset banners, in order, then the header of projection 15.
  int at = dflt;
  for (const char* name : {"sllorig", "slong1", "slong2", "slat1", "slat2", "sangle1",
                           "sellipsoid", "soblique", "contours1", "sprojll2"}) {
    const std::string head = Line("@ subroutine").a(RoutineId(name, "", "").name).str();
    const int k = findLine(head, at);
    ASSERT_GT(k, at) << name;
    at = k;
  }
  EXPECT_EQ(findLine(" MERCATOR SPHERICAL EARTH"), at + 2);
  EXPECT_EQ(findLine(" your choice"), -1);
  EXPECT_FALSE(has("Enter"));

  EXPECT_EQ(projtype.iproj, 15);
  EXPECT_EQ(llpparam.lonp1, 0.0f);
  EXPECT_EQ(llpparam.lonp2, 0.0f);
  EXPECT_FLOAT_EQ(llpparam.latp1, r(30));
  EXPECT_FLOAT_EQ(llpparam.latp2, r(60));
  EXPECT_FLOAT_EQ(llpparam.angp, r(180));
  // No constant set-up has run: the three shared slots, read here under
  // the names of Albers' constants, the only projection that uses all three.
  EXPECT_EQ(llpparam.albersN(), 0.0f);
  EXPECT_EQ(llpparam.albersCos1(), 0.0f);
  EXPECT_EQ(llpparam.albersC(), 0.0f);
  EXPECT_EQ(llorig.lon0, 0.0f);
  EXPECT_FLOAT_EQ(llorig.lat0, r(45));
  EXPECT_EQ(llorig.x0, 0.0f);
  EXPECT_NEAR(llorig.y0, kMercator45, 1e-6);
  float x, y;
  proj(0, 45, x, y);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  proj(0, 0, x, y);
  EXPECT_NEAR(y, -0.8814f, 1e-4);
}

TEST_F(Setup, OutOfRangeNumberInSilentModeIsResetTo15) {
  startUp();
  int32_t ip = 30;
  sprojll2(ip, setupmode::kStore);
  EXPECT_EQ(ip, 15);
  const int k = expectBlock({"  projection nb =   30", " ==> NO SUCH PROJECTION NB",
                             " ==> RESETTING TO:", "  projection nb =   15"});
  EXPECT_GT(findLine(" MERCATOR SPHERICAL EARTH"), k);
  EXPECT_EQ(projtype.iproj, 15);
}

TEST_F(Setup, ResetAndEditShowsThePictureTwice) {
  // Eight dialogue menus after their reset, the catalogue menu, the origin.
  cap.feed(returns(10));
  int32_t ip = 0;
  sprojll2(ip, setupmode::kResetEdit);
  EXPECT_EQ(countLine(kPictureFoot), 2);
  EXPECT_TRUE(hasLine("            EARTH MAP PROJECTIONS"));
  EXPECT_EQ(projtype.iproj, 15);
}

TEST_F(Setup, MenuChoosesAlbersThenLambertKeepsTheThirdConstant) {
  startUp();
  // Projection list: 19, then 99; the first-latitude menu; the origin menu.
  cap.feed("19\n99\n99\n99\n");
  int32_t ip = 1;
  sprojll2(ip, setupmode::kFetchEdit);
  EXPECT_EQ(ip, 19);
  EXPECT_EQ(projtype.iproj, 19);
  EXPECT_TRUE(hasLine("  current projection number:   15"));
  EXPECT_TRUE(hasLine("  setting projection number:   19"));
  const int h = expectBlock({" ALBERS SPHERICAL EARTH", " 1 parameter:", "   1 parallel",
                              "   NB: latp1 = 0 is problematic"});
  EXPECT_GT(findLine(" FIRST LATITUDE SET UP", h), h);
  EXPECT_NEAR(llpparam.albersN(), 0.5f, 1e-6);
  EXPECT_NEAR(llpparam.albersCos1(), std::cos(dr(30)), 1e-6);
  EXPECT_NEAR(llpparam.albersC(), 1.25f, 1e-6);
  float x, y;
  proj(0, 45, x, y);
  EXPECT_NEAR(x, 0.0f, 1e-6);
  EXPECT_NEAR(y, 0.0f, 1e-6);

  ip = 3;
  sprojll2(ip, setupmode::kStore);
  EXPECT_NEAR(llpparam.lccN(), 0.715567f, 2e-6);
  EXPECT_NEAR(llpparam.lccF(), 1.793026f, 4e-6);
  EXPECT_NEAR(llpparam.albersC(), 1.25f, 1e-6);
}

TEST_F(Setup, MenuRefusesUnknownNumbersAndTakesTheLastChoice) {
  startUp();
  cap.feed("0\n26\n7\n9\n99\n99\n99\n");
  int32_t ip = 1;
  sprojll2(ip, setupmode::kFetchEdit);
  EXPECT_EQ(countLine(" UNKNOWN ANSWER !"), 2);
  EXPECT_EQ(countLine(" ==> BACK TO MENU WITHOUT ACTION"), 2);
  EXPECT_EQ(projtype.iproj, 9);
  EXPECT_TRUE(hasLine(" ORTHOGRAPHIC SPHERICAL EARTH"));
  EXPECT_FALSE(hasLine(" STEREOGRAPHIC CONFORMAL SPHERICAL EARTH"));
}

TEST_F(Setup, MenuBodyListsTheGroups) {
  startUp();
  cap.feed("99\n99\n");
  int32_t ip = 1;
  sprojll2(ip, setupmode::kFetchEdit);
  const int g1 = findLine(" I    - SPHERICAL - CONFORMAL");
  ASSERT_GE(g1, 0);
  EXPECT_EQ(findLine("  Transverse mercator ...................1"), g1 + 1);
  EXPECT_EQ(findLine("  Mercator .............................15"), g1 + 5);
  const int g5 = findLine(" V   - ELLIPSOIDAL - EQUIVALENT");
  EXPECT_EQ(findLine(" VI  - ELLIPSOIDAL - OTHERS"), g5 + 2);
  EXPECT_EQ(findLine("  Lallemand modified polyconical .......14"), g5 + 3);
  EXPECT_EQ(findLine(" SET AND EXIT ..........................99"), g5 + 5);
}

// Every projection is listed once, whatever its class.
TEST_F(Setup, MenuBodyListsEveryProjectionOnce) {
  startUp();
  cap.feed("99\n99\n");
  int32_t ip = 1;
  sprojll2(ip, setupmode::kFetchEdit);
  for (int32_t k = 1; k <= 25; ++k) {
    ASSERT_NE(projlist::row(k), nullptr);
    EXPECT_EQ(countLine(std::string(" ") + projlist::row(k)->menuLine), 1) << "projection " << k;
  }
  EXPECT_EQ(projlist::row(26), nullptr);
}

// A row's number is its place in the list, and its menu line ends with it
// (after a dot or a blank: "...1", " 23").
TEST(ProjectionList, EachRowsNumberIsItsPlaceAndEndsItsMenuLine) {
  for (int32_t k = 1; k <= 25; ++k) {
    const projlist::Row* r = projlist::row(k);
    ASSERT_NE(r, nullptr) << k;
    EXPECT_EQ(r->number, k);
    const std::string line = r->menuLine;
    const std::string digits = std::to_string(k);
    ASSERT_GT(line.size(), digits.size()) << k;
    EXPECT_EQ(line.substr(line.size() - digits.size()), digits) << line;
    const char before = line[line.size() - digits.size() - 1];
    EXPECT_TRUE(before == '.' || before == ' ') << line;
  }
}

// The projections that ask for an oblique centre, and only they, have the
// points turned into its frame: by the forward projection before a polar
// formula (the equal-area, stereographic and gnomonic oblique maps, which
// share their formulas with the polar ones), or by their own formula (the
// orthographic and the perspective oblique).
TEST(ProjectionList, WhoTurnsThePointsIntoTheObliqueCentresFrame) {
  for (int32_t k = 1; k <= 25; ++k) {
    const projlist::Row& r = *projlist::row(k);
    const bool asksCentre = std::count(r.dialogues.begin(), r.dialogues.end(),
                                       projlist::Dlg::Oblique) == 1;
    projlist::Turn expected = projlist::Turn::None;
    if (k == 6 || k == 8 || k == 18) expected = projlist::Turn::Projection;
    if (k == 10 || k == 12) expected = projlist::Turn::Formula;
    EXPECT_EQ(r.turn, expected) << "projection " << k;
    EXPECT_EQ(asksCentre, expected != projlist::Turn::None) << "projection " << k;
  }
  // The turned maps hand the polar formula what it maps round the pole:
  // the forward formulas of 6, 8 and 18 are those of 5, 7 and 17.
  EXPECT_EQ(projlist::row(6)->forward, projlist::row(5)->forward);
  EXPECT_EQ(projlist::row(8)->forward, projlist::row(7)->forward);
  EXPECT_EQ(projlist::row(18)->forward, projlist::row(17)->forward);
}

// The longitude a world map is centred on: the central meridian typed (37)
// where the projection asks for one, the oblique centre's longitude (111)
// where it asks for that, the meridian 0 for Albers, Bonne, Werner and
// Sanson-Flamsteed, whose formulas measure longitudes from it as they come,
// and none for the polar maps, the Mercators and the cylindrical
// equal-area.
TEST_F(Setup, CentreLongitudeOfEveryProjection) {
  startUp();
  float c = 37.0f;
  slong1(c, setupmode::kStore);
  float oc = 111.0f, olat = 45.0f;
  soblique(oc, olat, setupmode::kStore);
  const std::vector<int32_t> meridian = {1, 2, 3, 4, 13, 14, 24, 25};
  const std::vector<int32_t> oblique = {6, 8, 10, 12, 18};
  const std::vector<int32_t> greenwich = {19, 20, 21, 22};
  auto in = [](const std::vector<int32_t>& v, int32_t k) {
    return std::find(v.begin(), v.end(), k) != v.end();
  };
  for (int32_t k = 0; k <= 26; ++k) {
    float lon = -999.0f;
    const bool has = projlist::centreLongitude(k, lon);
    if (in(meridian, k)) {
      EXPECT_TRUE(has && lon == 37.0f) << "projection " << k;
    } else if (in(oblique, k)) {
      EXPECT_TRUE(has && lon == 111.0f) << "projection " << k;
    } else if (in(greenwich, k)) {
      EXPECT_TRUE(has && lon == 0.0f) << "projection " << k;
    } else {
      EXPECT_FALSE(has) << "projection " << k;
    }
  }
}

// The oblique centre typed in another turn, or on -180, centres a world
// map on its meridian within half a turn of Greenwich (-180 taken as 180);
// a central meridian on the same meridian within -180..180, moved the
// fewest turns (540 is 180 and -540 -180, 471 and -3489 are 111), -180 as
// typed (its turn tells the sides of the map's edge). The projections whose
// longitudes run on as typed, each turn another place of the map: the
// Mercators, the cylindrical equal-area and the four centred on Greenwich.
TEST_F(Setup, CentreLongitudeInAnotherTurnAndTheMapsWhereATurnIsAPlace) {
  struct Typed {
    float degrees, oblique, central;
  };
  for (const Typed& typed : {Typed{471, 111, 111}, Typed{-3489, 111, 111}, Typed{-180, 180, -180},
                             Typed{540, 180, 180}, Typed{-540, 180, -180}}) {
    startUp();
    float oc = typed.degrees, olat = 45.0f;
    soblique(oc, olat, setupmode::kStore);
    float c = typed.degrees;
    slong1(c, setupmode::kStore);
    float lon = 0;
    EXPECT_TRUE(projlist::centreLongitude(8, lon));
    EXPECT_EQ(lon, typed.oblique) << typed.degrees;
    EXPECT_TRUE(projlist::centreLongitude(24, lon));
    EXPECT_EQ(lon, typed.central) << typed.degrees;
    // The dialogues give back the degrees as typed.
    float shown = 0;
    slong1(shown, setupmode::kFetch);
    EXPECT_EQ(shown, typed.degrees);
    soblique(shown, olat, setupmode::kFetch);
    EXPECT_EQ(shown, typed.degrees);
  }
  for (int32_t k = 0; k <= 26; ++k)
    EXPECT_EQ(projlist::longitudesRunOn(k), k == 15 || k == 16 || (k >= 19 && k <= 23)) << k;
}

// Longitudes taken into one turn exactly, in degrees: within half a turn
// of another (each of two half a turn away keeping its side), into the
// turn from a western edge, and a meridian within half a turn of Greenwich
// (-180 taken as 180), with the whole turns from it to the degrees typed.
TEST_F(Setup, LongitudesAreTakenIntoOneTurnExactly) {
  struct Near {
    float d, c, want;
  };
  for (const Near& n : {Near{3245, 0, 5}, Near{-1075, 0, 5}, Near{365.25f, 0, 5.25f},
                        Near{190, 10, 190}, Near{-170, 10, -170}, Near{550, 10, 190},
                        Near{-530, 10, -170}, Near{3600, 0, 0}, Near{-3600, 0, 0},
                        Near{3240.1f, 0, 3240.1f - 3240}})
    EXPECT_EQ(longitudeNear(n.d, n.c), n.want) << n.d << " near " << n.c;
  struct From {
    float d, west, want;
  };
  for (const From& f : {From{180, -180, -180}, From{-180, -180, -180}, From{-180.5f, -180, 179.5f},
                        From{3600, -180, 0}, From{-3420, -180, -180}, From{190, -170, -170},
                        From{189.5f, -170, 189.5f}, From{550, -170, -170}})
    EXPECT_EQ(longitudeFrom(f.d, f.west), f.want) << f.d << " from " << f.west;
  struct Meridian {
    float d, within;
    double turns;
  };
  for (const Meridian& m : {Meridian{-180, 180, -1}, Meridian{180, 180, 0},
                            Meridian{540, 180, 1}, Meridian{-540, 180, -2},
                            Meridian{3245.25f, 5.25f, 9}, Meridian{-10, -10, 0}}) {
    EXPECT_EQ(meridianDegrees(m.d), m.within) << m.d;
    EXPECT_EQ(meridianRadians(m.d), rad(m.within)) << m.d;
    EXPECT_EQ(heldTurns(m.d), m.turns) << m.d;
  }
}

// A longitude typed beyond -180..180 is its meridian within -180..180,
// moved the fewest turns (540 is 180, -540 is -180, 180 and -180 stay as
// typed), taken from the digits typed: the floats of the differences
// worked out by hand. Single precision holds 1689.0347 as 1689.03467, so
// that without its digits it comes to -110.96533, not to the -110.9653
// that reads -110.96530; 540.00001 reads 540, yet its meridian lies past
// 180 by its last digit.
TEST_F(Setup, ALongitudeTypedInAnyTurnIsItsMeridianFromItsDigits) {
  struct Typed {
    const char* item;
    double turns;
    float within;
  };
  for (const Typed& t :
       {Typed{"540", 1, 180}, Typed{"-540", -1, -180}, Typed{"180", 0, 180},
        Typed{"-180", 0, -180}, Typed{"3600", 10, 0}, Typed{"-3600", -10, 0},
        Typed{"1689.0347", 5, -110.9653f}, Typed{"-1190.9653", -3, -110.9653f},
        Typed{"540.00001", 2, -179.99999f}, Typed{"180.00001", 1, -179.99999f},
        Typed{"-180.00001", -1, 179.99999f}, Typed{"3420.5", 10, -179.5f},
        Typed{"12.34", 0, 12.34f}}) {
    float degrees = 0;
    ASSERT_EQ(freeReadReal(t.item, degrees), FreeRead::Read);
    const TypedLongitude l(degrees, t.item);
    EXPECT_EQ(l.degrees(), degrees) << t.item;
    EXPECT_EQ(l.item(), t.item);
    EXPECT_EQ(l.turns(), t.turns) << t.item;
    EXPECT_EQ(l.within(), t.within) << t.item;
  }
  const TypedLongitude typed(1689.0347f, "1689.0347");
  EXPECT_EQ(typed.less(4), 249.0347f);
  EXPECT_EQ(typed.less(0), 1689.0347f);
  // Without its digits, the float as held is moved.
  EXPECT_EQ(TypedLongitude(1689.0347f).within(), static_cast<float>(1689.0347f - 1800.0));
  EXPECT_NE(TypedLongitude(1689.0347f).within(), -110.9653f);
  // An item that does not read as the degrees is not theirs.
  const TypedLongitude other(370.0f, "12");
  EXPECT_EQ(other.item(), "");
  EXPECT_EQ(other.within(), 10.0f);
}

// Each longitude dialogue keeps the item its answer was typed as: the
// meridian it stores is the one of the digits typed within -180..180,
// whatever the turn, and its menu shows the degrees typed. A central or
// second longitude of 1689.0347 is stored as the radians of -110.9653, an
// oblique centre so typed turns the sphere as -110.9653 does, an origin of
// -2149.15 on a map centred on Greenwich has the offsets of 10.85; an
// answer refused keeps the digits of the value in effect.
TEST_F(Setup, EveryLongitudeDialogueTakesTheMeridianFromTheDigitsTyped) {
  startUp();
  float v = 0;
  cap.feed("1\n1689.0347\n99\n");
  slong1(v, setupmode::kFetchEdit);
  EXPECT_EQ(v, 1689.0347f);
  EXPECT_EQ(llpparam.lonp1, rad(-110.9653f));
  EXPECT_EQ(centralLongitude(), -110.9653f);
  float shown = 0;
  slong1(shown, setupmode::kFetch);
  EXPECT_EQ(shown, 1689.0347f);
  EXPECT_TRUE(hasLine(" central longitude .....1 1689.035"));
  cap.feed("1\n3700.5\n99\n");
  slong1(v, setupmode::kFetchEdit);
  EXPECT_EQ(v, 1689.0347f);
  EXPECT_EQ(llpparam.lonp1, rad(-110.9653f));

  cap.feed("1\n-2149.15\n99\n");
  slong2(v, setupmode::kFetchEdit);
  EXPECT_EQ(llpparam.lonp2, rad(10.85f));

  float clon = 0, clat = 20;
  cap.feed("1\n-110.9653\n99\n");
  soblique(clon, clat, setupmode::kEdit);
  float nearGreenwich[9];
  std::copy(a2b.ab, a2b.ab + 9, nearGreenwich);
  cap.feed("1\n1689.0347\n99\n");
  soblique(clon, clat, setupmode::kEdit);
  EXPECT_EQ(clon, 1689.0347f);
  EXPECT_EQ(obliqueCentreLongitude(), -110.9653f);
  EXPECT_TRUE(std::equal(a2b.ab, a2b.ab + 9, nearGreenwich));

  v = 0;
  slong1(v, setupmode::kStore);
  projtype.iproj = 24;
  int32_t ip = 0;
  sprojll2(ip, setupmode::kFetch);
  float lon0 = 0, lat0 = 10;
  cap.feed("1\n10.85\n99\n");
  sllorig(lon0, lat0, setupmode::kEdit);
  const float x0 = llorig.x0, y0 = llorig.y0;
  cap.feed("1\n-2149.15\n99\n");
  sllorig(lon0, lat0, setupmode::kEdit);
  EXPECT_EQ(lon0, -2149.15f);
  EXPECT_EQ(llorig.lon0, rad(10.85f));
  EXPECT_EQ(llorig.x0, x0);
  EXPECT_EQ(llorig.y0, y0);
}

// The four centred on Greenwich draw the globe whole over -180..180: the
// map is symmetric about the meridian 0, and 179 E and 179 W stand on
// either side of it.
TEST_F(Setup, TheProjectionsCentredOnGreenwichAreSymmetricAboutIt) {
  for (int32_t k : {19, 20, 21, 22}) {
    startUp();
    int32_t ip = k;
    sprojll2(ip, setupmode::kStore);
    float x0 = 0, y0 = 0;
    proj(0, 20, x0, y0);
    for (double d : {100.0, 179.0}) {
      float xe = 0, ye = 0, xw = 0, yw = 0;
      proj(d, 20, xe, ye);
      proj(-d, 20, xw, yw);
      EXPECT_GT(xe - x0, 0.01f) << k << " " << d;
      EXPECT_NEAR(xe - x0, x0 - xw, 1e-5) << k << " " << d;
      EXPECT_NEAR(ye, yw, 1e-5) << k << " " << d;
    }
  }
}

TEST_F(Setup, ModifiedPolyconicProposesTheSecondLongitudeTwoDegreesEast) {
  startUp();
  float v = 10.0f;
  slong1(v, setupmode::kStore);
  v = 50.0f;
  slong2(v, setupmode::kStore);
  int32_t ip = 14;
  sprojll2(ip, setupmode::kStore);
  EXPECT_NEAR(deg(llpparam.lonp2), 12.0f, 1e-4);
  EXPECT_TRUE(hasLine(" LALLEMAND POLYCONIC ELLIPSOIDAL EARTH"));
  // The degree sign (one byte inside) reaches the console as UTF-8.
  EXPECT_TRUE(hasLine("   1 true scale meridien (+2\xC2\xB0"
                  "E of central)"));
  EXPECT_TRUE(hasLine(" GRS80 1980 ELLIPSOID"));

  // Interactively the second-longitude menu proposes the central one + 2.
  cap.clear();
  // Projection list 99; ellipsoid 99; central longitude 99; second 99; the two
  // latitudes; the origin.
  cap.feed(returns(7));
  ip = 1;
  sprojll2(ip, setupmode::kFetchEdit);
  const int s2 = findLine(" @ subroutine slong2     ");
  ASSERT_GE(s2, 0);
  EXPECT_EQ(findLine(" central longitude .....1   12.000", s2), s2 + 5);
  EXPECT_GT(findLine(" @ subroutine sellipsoid ", 0), -1);
  EXPECT_LT(findLine(" @ subroutine sellipsoid "), findLine(" LALLEMAND POLYCONIC ELLIPSOIDAL EARTH"));
}

TEST_F(Setup, WithoutTheSecondOutputLevelOnlyBannerPromptAndHeader) {
  startUp();
  iocom.lwito[1] = false;
  cap.feed(returns(2));
  int32_t ip = 1;
  sprojll2(ip, setupmode::kFetchEdit);
  EXPECT_EQ(countLine(kPictureFoot), 0);
  EXPECT_FALSE(hasLine("            EARTH MAP PROJECTIONS"));
  EXPECT_TRUE(hasLine(" @ subroutine sprojll2   "));
  EXPECT_TRUE(hasLine(" MERCATOR SPHERICAL EARTH"));
  EXPECT_FALSE(hasLine(" X offset ...............    0.000"));
  EXPECT_EQ(countLine(" @ subroutine sllorig    "), 1);
}

TEST_F(Setup, StoredInvalidNumberIsNotSetUp) {
  int32_t ip = 5;
  sprojll2(ip, setupmode::kFetch);
  EXPECT_EQ(ip, 0);
  expectBlock({" iproj =    0", " NO SUCH PROJECTION AVALAIBLE", " ===> NO ACTION"});
  EXPECT_EQ(projtype.iproj, 0);
}

TEST_F(Setup, DispatchRepairsAnInvalidProjectionThroughTheProjectionList) {
  startUp();
  projtype.iproj = 0;
  // Eight dialogue menus after their reset; then 23 and 99 in the projection list;
  // then the origin menu.
  cap.feed(returns(8) + "23\n99\n\n");
  float lon[2] = {r(30), r(-100)};
  float lat[2] = {r(45), r(10)};
  projlln(lon, lat, lon, lat, 2);
  expectBlock({" iproj =     0", " NO SUCH PROJECTION AVALAIBLE", " ==> RESET PROJECTION"});
  EXPECT_EQ(projtype.iproj, 23);
  EXPECT_NEAR(lon[0], dr(30), 1e-6);
  EXPECT_NEAR(lat[0], 0.0f, 1e-6);
  EXPECT_NEAR(lon[1], dr(-100), 1e-6);
  EXPECT_NEAR(lat[1], std::sin(dr(10)) - std::sin(dr(45)), 1e-6);
}

// A caller that holds a row (the fit) projects on it whatever the number in
// effect: an invalid number opens no menu and stays as it is. Row 23, the
// cylindrical equal-area, maps (lon, lat) to (lon, sin lat) less the
// origin's offsets in effect, the Mercator's of (0, 45 N) at start-up.
TEST_F(Setup, RowHeldProjectsWithoutTheNumberInEffect) {
  startUp();
  projtype.iproj = 0;
  float lon[2] = {r(30), r(-100)};
  float lat[2] = {r(45), r(10)};
  float x[2], y[2];
  projvis(*projlist::row(23), x, y, lon, lat, 2);
  EXPECT_EQ(cap.text(), "");
  EXPECT_EQ(projtype.iproj, 0);
  EXPECT_NEAR(x[0], dr(30), 1e-6);
  EXPECT_NEAR(y[0], std::sin(dr(45)) - kMercator45, 1e-6);
  EXPECT_NEAR(x[1], dr(-100), 1e-6);
  EXPECT_NEAR(y[1], std::sin(dr(10)) - kMercator45, 1e-6);
}

// ---- ellipsoid --------------------------------------------------------------------

TEST_F(Setup, EllipsoidResetSelectsGrs80) {
  int32_t iell = 6;
  sellipsoid(iell, setupmode::kReset);
  EXPECT_EQ(iell, 1);
  expectBlock({" INITIALIZING ELLIPSOID", " Default ellipsoid = GRS80",
               " ellipsoid number  =   1"});
  expectBlock({" GRS80 1980 ELLIPSOID", " " + std::string(43, '-'), "  Ellipsoid number  =   1",
               "  Equatorial radius =  6378137.0 m", "  Polar      radius =  6356752.5 m"});
  EXPECT_EQ(ellipsoid.rade, 6378137.0f);
  EXPECT_NEAR(ellipsoid.ecc2, 0.0066943f, 1e-7);
  EXPECT_NEAR(ellipsoid.eccp2, 0.0067394f, 1e-7);
  EXPECT_NEAR(ellipsoid.cm0, 0.99832433f, 2e-8);
  EXPECT_NEAR(ellipsoid.ecc, 0.0818191f, 1e-6);
  // The series coefficients against their closed forms in double.
  const double e2 = 1 - std::pow(6356752.5 / 6378137.0, 2);
  EXPECT_NEAR(ellipsoid.cm2, -(3 * e2 / 8 + 3 * e2 * e2 / 32 + 45 * e2 * e2 * e2 / 1024), 5e-8);
  EXPECT_NEAR(ellipsoid.cm4, 15 * e2 * e2 / 256 + 45 * e2 * e2 * e2 / 1024, 1e-9);
  EXPECT_NEAR(ellipsoid.cm6, -35 * e2 * e2 * e2 / 3072, 1e-11);
  EXPECT_EQ(findLine(" Ellipsoid number or 99"), -1);
}

TEST_F(Setup, EllipsoidSilentFetchAndEdit) {
  int32_t iell = 4;
  sellipsoid(iell, setupmode::kStore);
  cap.clear();
  iell = 9;
  sellipsoid(iell, setupmode::kFetch);
  EXPECT_EQ(iell, 4);
  EXPECT_TRUE(hasLine(" CLARKE 1880 ELLIPSOID"));
  EXPECT_FALSE(has("SET AND EXIT"));

  cap.clear();
  cap.feed("7\n99\n");
  sellipsoid(iell, setupmode::kFetchEdit);
  EXPECT_EQ(iell, 7);
  EXPECT_EQ(ellipsoid.rade, 6377276.5f);
  EXPECT_EQ(ellipsoid.radp, 6356075.5f);
  EXPECT_TRUE(hasLine("  current ellipsoid number:   4"));
  EXPECT_TRUE(hasLine("  setting ellipsoid number:   7"));
  EXPECT_EQ(countLine("  current ellipsoid number:   4"), 2);
  EXPECT_TRUE(hasLine(" EVEREST 1830 ELLIPSOID"));

  cap.clear();
  cap.feed("12\n99\n");
  sellipsoid(iell, setupmode::kFetchEdit);
  EXPECT_TRUE(hasLine(" ANSWER =  12"));
  EXPECT_TRUE(hasLine(" NEITHER IN [1,9] NOR = 99"));
  EXPECT_EQ(countLine(" SET AND EXIT .......................99"), 2);
  EXPECT_EQ(iell, 7);
}

TEST_F(Setup, EllipsoidOutOfRangeInSilentModeBecomesGrs80) {
  int32_t iell = 0;
  sellipsoid(iell, setupmode::kStore);
  EXPECT_EQ(iell, 1);
  expectBlock({"  ellipsoid nb =   0", " ==> NO SUCH ELLIPSOID NB", " ==> RESETTING TO:",
               "  ellipsoid nb =   1"});
  EXPECT_EQ(ellipsoid.rade, 6378137.0f);
}

TEST_F(Setup, PlessisAndDelambreShareTheirEccentricity) {
  int32_t iell = 8;
  sellipsoid(iell, setupmode::kStore);
  const float e8 = ellipsoid.ecc2;
  iell = 9;
  sellipsoid(iell, setupmode::kStore);
  EXPECT_EQ(ellipsoid.ecc2, e8);
  EXPECT_NE(ellipsoid.rade, 6376523.0f);
}

// ---- oblique centre -------------------------------------------------------------

TEST_F(Setup, ObliqueCentreResetAndRotation) {
  float clon = 3, clat = 4;
  soblique(clon, clat, setupmode::kReset);
  EXPECT_EQ(clon, 0.0f);
  EXPECT_EQ(clat, 45.0f);
  expectBlock({" INITIALIZING CENTRAL LOCATION ", " FOR OBLIQUE PROJECTIONS ",
               " central longitude =    0.000", " central latitude  =   45.000"});
  const float* m = a2b.ab;  // column by column
  const double h = std::sqrt(0.5);
  const double rows[3][3] = {{h, 0, -h}, {0, 1, 0}, {h, 0, h}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(m[3 * j + i], rows[i][j], 1e-6) << i << j;
  float v[3] = {static_cast<float>(h), 0.0f, static_cast<float>(h)};
  cca2ccb(v, v);
  EXPECT_NEAR(v[0], 0.0f, 1e-6);
  EXPECT_NEAR(v[1], 0.0f, 1e-6);
  EXPECT_NEAR(v[2], 1.0f, 1e-6);
}

TEST_F(Setup, ObliqueCentreSilentAndEdited) {
  float clon = 90, clat = 0;
  soblique(clon, clat, setupmode::kStore);
  EXPECT_EQ(cap.text(), "");
  const double rows[3][3] = {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(a2b.ab[3 * j + i], rows[i][j], 1e-6);
  clon = 0;
  clat = 90;
  soblique(clon, clat, setupmode::kStore);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(a2b.ab[3 * j + i], i == j ? 1.0 : 0.0, 1e-6);

  clon = 10;
  clat = 20;
  soblique(clon, clat, setupmode::kStore);
  cap.feed("2\n60\n99\n");
  soblique(clon, clat, setupmode::kFetchEdit);
  EXPECT_NEAR(clon, 10.0f, 1e-5);
  EXPECT_EQ(clat, 60.0f);
  EXPECT_TRUE(hasLine(" central latitude ......2   20.000"));
  EXPECT_TRUE(hasLine(" central latitude ......2   60.000"));
  EXPECT_NEAR(a2b.ab[2], std::cos(dr(10)) * 0.5, 1e-6);
  EXPECT_NEAR(a2b.ab[8], std::sin(dr(60)), 1e-6);
}

// A centre latitude outside -90..90 is refused at the dialogue without a
// pause, the latitude in effect kept and its rotation unchanged; the poles
// themselves are taken. The rotation's third row is the centre's unit
// vector (cos lon cos lat, sin lon cos lat, sin lat).
TEST_F(Setup, ObliqueCentreLatitudeOutsideTheGlobeIsRefused) {
  float clon = 10, clat = 20;
  soblique(clon, clat, setupmode::kStore);
  iocom.lpause = true;  // a pause would show, and take an answer
  cap.feed("2\n1e6\n2\n-90.5\n99\n");
  soblique(clon, clat, setupmode::kFetchEdit);
  EXPECT_NEAR(clat, 20.0f, 1e-5);
  EXPECT_TRUE(hasLine(" central latitude in degrees = 0.100000E+07"));
  EXPECT_TRUE(hasLine(" central latitude in degrees = -90.5000    "));
  EXPECT_EQ(countLine(" ==> OUTSIDE [-90,90] REFUSED, KEEPING THE VALUE IN EFFECT"), 2);
  EXPECT_FALSE(has("HIT RETURN"));
  const double row3[3] = {std::cos(dr(10)) * std::cos(dr(20)),
                          std::sin(dr(10)) * std::cos(dr(20)), std::sin(dr(20))};
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(a2b.ab[3 * j + 2], row3[j], 1e-6) << j;
  cap.clear();
  cap.feed("2\n-90\n99\n");
  soblique(clon, clat, setupmode::kFetchEdit);
  EXPECT_EQ(clat, -90.0f);
  EXPECT_FALSE(has("REFUSED"));
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(a2b.ab[3 * j + 2], j == 2 ? -1.0 : 0.0, 1e-6) << j;
  iocom.lpause = false;
}

// The maps that read the central angle as the largest angle from their
// centre (5 to 9) refuse at its dialogue, without a pause, an angle below
// 0.001 degree (0, one that is 0 in single-precision radians, one below 0,
// one just under the bound), the angle in effect kept, and take 0.001; the
// next answer is the dialogue's. The perspective (11) reads it as its angle
// of view and keeps its own range: 0.0005 is taken there.
TEST_F(Setup, ALargestAngleBelowAThousandthOfADegreeIsRefused) {
  const std::string refused = " ==> LESS THAN 0.001 REFUSED, KEEPING THE VALUE IN EFFECT";
  const std::string angles = "1\n0\n1\n1e-45\n1\n-30\n1\n0.00099\n1\n0.001\n99\n";
  for (int32_t p : {5, 6, 7, 8, 9}) {
    SCOPED_TRACE(p);
    startUp();
    const bool oblique = p == 6 || p == 8;
    // The list, the angle's dialogue, the oblique centre's, the origin's.
    cap.feed(std::to_string(p) + "\n99\n" + angles + (oblique ? "99\n" : "") + "99\n");
    iocom.lpause = true;  // a pause would show, and take an answer
    int32_t ip = 1;
    sprojll2(ip, setupmode::kFetchEdit);
    iocom.lpause = false;
    EXPECT_EQ(projtype.iproj, p);
    EXPECT_NEAR(llpparam.angp, r(0.001), 1e-10);
    EXPECT_EQ(countLine(refused), 4);
    for (const char* v : {" central angle in degrees = 0.000000    ",
                          " central angle in degrees = 0.140130E-44",
                          " central angle in degrees = -30.0000    ",
                          " central angle in degrees = 0.990000E-03"}) {
      const int at = findLine(v);
      ASSERT_GE(at, 0) << v;
      EXPECT_EQ(lines()[at + 1], refused) << v;
    }
    // Each refusal shows the dialogue again with the angle in effect.
    EXPECT_EQ(countLine(" central angle .........1  180.000"), 5);
    EXPECT_TRUE(hasLine(" central angle .........1    0.001"));
    EXPECT_FALSE(has("HIT RETURN"));
  }
  startUp();
  cap.feed("11\n99\n1\n0.0005\n99\n99\n");
  int32_t ip = 1;
  sprojll2(ip, setupmode::kFetchEdit);
  EXPECT_EQ(projtype.iproj, 11);
  EXPECT_NEAR(llpparam.angp, r(0.0005), 1e-10);
  EXPECT_FALSE(has("REFUSED"));
}

// ---- parameters -------------------------------------------------------------------

TEST_F(Setup, ParameterDialogues) {
  float v = 0;
  slat2(v, setupmode::kReset);
  EXPECT_EQ(v, 60.0f);
  EXPECT_FLOAT_EQ(llpparam.latp2, r(60));
  expectBlock({" INITIALIZING SECOND LATITUDE ", " second latitude =   60.000"});
  EXPECT_FALSE(has("SET UP"));

  cap.clear();
  v = 90;
  sangle1(v, setupmode::kStore);
  EXPECT_EQ(cap.text(), "");
  EXPECT_FLOAT_EQ(llpparam.angp, anglerad(3));
  EXPECT_EQ(v, 90.0f);

  llpparam.lonp1 = rad(10.0f);
  cap.feed("99\n");
  slong1(v, setupmode::kFetchEdit);
  EXPECT_TRUE(hasLine(" central longitude .....1   10.000"));
  EXPECT_TRUE(hasLine(" CENTRAL LONGITUDE SET UP"));
  EXPECT_TRUE(hasLine(" UPDATE & EXIT ........99"));
  EXPECT_NEAR(deg(llpparam.lonp1), 10.0f, 1e-5);

  cap.clear();
  v = 95;
  cap.feed("3\n1\n-7.5\n99\n");
  slat1(v, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" first latitude ........1   95.000"));
  EXPECT_TRUE(hasLine(" first latitude ........1   -7.500"));
  EXPECT_EQ(countLine(" FIRST LATITUDE SET UP"), 3);
  EXPECT_EQ(v, -7.5f);
  EXPECT_FLOAT_EQ(llpparam.latp1, rad(-7.5f));
}

// ---- origin --------------------------------------------------------------------------

TEST_F(Setup, OriginOffsetsSilentAndEdited) {
  startUp();
  float lon0 = 5, lat0 = 5;
  sllorig(lon0, lat0, setupmode::kFetch);
  EXPECT_EQ(cap.text(), "");
  EXPECT_EQ(lon0, 0.0f);
  EXPECT_NEAR(lat0, 45.0f, 1e-5);
  EXPECT_EQ(llorig.x0, 0.0f);
  EXPECT_NEAR(llorig.y0, kMercator45, 1e-6);

  cap.feed("2\n30\n99\n");
  sllorig(lon0, lat0, setupmode::kFetchEdit);
  const int first = findLine(" Y offset ...............    0.881");
  const int after = findLine(" Y offset ...............    0.549");
  ASSERT_GE(first, 0);
  EXPECT_GT(after, first);
  EXPECT_EQ(lat0, 30.0f);
  EXPECT_FLOAT_EQ(llorig.lat0, rad(30.0f));
  EXPECT_NEAR(llorig.y0, std::atanh(0.5), 1e-6);
  float x, y;
  proj(0, 30, x, y);
  EXPECT_EQ(y, 0.0f);
}

TEST_F(Setup, OriginMenuBodyNeedsTheSecondOutputLevel) {
  startUp();
  iocom.lwito[1] = false;
  cap.feed("\n");
  float lon0 = 0, lat0 = 0;
  sllorig(lon0, lat0, setupmode::kFetchEdit);
  EXPECT_TRUE(hasLine(" @ subroutine sllorig    "));
  EXPECT_FALSE(hasLine(" MAP PROJECTION ORIGIN SET UP"));
  EXPECT_TRUE(has("your choice"));
}

// An origin the projection cannot place: the antipode of the oblique
// stereographic's centre, which it sends to infinity; the equator of the
// polar gnomonic, its horizon (at 0 E the far value itself, at 30 E a
// multiple of it by the sines of 30 and 60 degrees, finite numbers of
// 5e19 and 8.7e19). Each showing of the origin menu is preceded by a note
// that says so and which values to change, without a pause; the menu's
// lines are its own (the offsets as stars). Moving the origin to a point
// the projection places ends the notes. The oblique orthographic mirrors
// the antipode of its centre onto the centre itself: an origin with finite
// offsets (0, 0), placed.
TEST_F(Setup, AnOriginTheProjectionCannotPlaceIsSaidAtEachShowingOfItsMenu) {
  struct Case {
    int32_t iproj;
    float clon, clat;   // the oblique centre
    float lon0, lat0;   // the origin
    bool placed;
    const char* moves;  // answers that move the origin onto the map
  };
  const std::string note = " THE MAP ORIGIN CANNOT BE PLACED ON THIS PROJECTION";
  for (const Case& c : {Case{8, 180, -45, 0, 45, false, "1\n180\n2\n-45\n99\n"},
                        Case{17, 0, 45, 0, 0, false, "2\n60\n99\n"},
                        Case{17, 0, 45, 30, 0, false, "2\n60\n99\n"},
                        Case{10, 180, -45, 0, 45, true, "99\n"}}) {
    startUp();
    float clon = c.clon, clat = c.clat;
    soblique(clon, clat, setupmode::kStore);
    float lon0 = c.lon0, lat0 = c.lat0;
    sllorig(lon0, lat0, setupmode::kStore);
    projtype.iproj = c.iproj;
    int32_t ip = 0;
    sprojll2(ip, setupmode::kFetch);
    EXPECT_EQ(originPlaced(), c.placed) << c.iproj;
    cap.clear();
    cap.feed(std::string("99\n"));
    sllorig(lon0, lat0, setupmode::kFetchEdit);
    EXPECT_FALSE(has("HIT RETURN")) << c.iproj;
    if (c.placed) {
      EXPECT_FALSE(has("CANNOT BE PLACED")) << c.iproj;
      continue;
    }
    const int at = expectBlock({note, " ==> CHANGE ITS LONGITUDE (1) OR LATITUDE (2)"});
    EXPECT_LT(at, findLine(" MAP PROJECTION ORIGIN SET UP")) << c.iproj;
    EXPECT_TRUE(hasLine(" X offset ............... ********") ||
                hasLine(" Y offset ............... ********"))
        << c.iproj;
    // Once more, the origin moved onto the map after its first showing.
    cap.clear();
    cap.feed(c.moves);
    sllorig(lon0, lat0, setupmode::kFetchEdit);
    EXPECT_EQ(countLine(note), 1) << c.iproj;
    EXPECT_EQ(countLine(" MAP PROJECTION ORIGIN SET UP"), c.iproj == 8 ? 3 : 2) << c.iproj;
    EXPECT_TRUE(originPlaced()) << c.iproj;
    // The last showing gives the offsets in figures.
    const std::vector<std::string> l = cap.lines();
    int last = -1;
    for (int i = 0; i < static_cast<int>(l.size()); ++i)
      if (l[i].rfind(" Y offset", 0) == 0) last = i;
    ASSERT_GT(last, 0) << c.iproj;
    EXPECT_EQ(l[last - 1].find('*'), std::string::npos) << c.iproj << l[last - 1];
    EXPECT_EQ(l[last].find('*'), std::string::npos) << c.iproj << l[last];
  }
}

// The origin's longitude typed in any turn is held as its meridian within
// half a turn of the map's centre, so that its offsets are those of the
// meridian. By hand: on Mercator (15) x0 is the meridian's radians, 5 pi /
// 180 = 0.0872665 for 5, 365, -1075 and 3245 alike, and on the meridian
// 180, the edge of a map without a centre, -pi (its western side) typed as
// 180, -180, 540 or -3420; on Mollweide centred on 10 (x = 2 / pi (lon -
// 10) cos theta) an origin on the equator half a turn away, 190, -170, 550
// or -3410, lies on the western rim, x0 = -2. On the others whose formulas
// read longitudes from Greenwich (16, 19 to 23) every turn gives the
// offsets of the meridian typed within -180..180. The menu shows the
// degrees typed.
TEST_F(Setup, AnOriginInAnyTurnHasTheOffsetsOfItsMeridian) {
  auto offsets = [this](int32_t iproj, float lon, float lat, float central = 0) {
    startUp();
    float c = central;
    slong1(c, setupmode::kStore);
    projtype.iproj = iproj;
    int32_t ip = 0;
    sprojll2(ip, setupmode::kFetch);
    float lon0 = lon, lat0 = lat;
    sllorig(lon0, lat0, setupmode::kStore);
    return std::make_pair(llorig.x0, llorig.y0);
  };
  for (float lon : {5.0f, 365.0f, -1075.0f, 3245.0f}) {
    EXPECT_NEAR(offsets(15, lon, 10).first, 0.0872665, 1e-7) << lon;
    for (int32_t iproj : {15, 16, 19, 20, 21, 22, 23}) {
      EXPECT_EQ(offsets(iproj, lon, 10), offsets(iproj, 5, 10)) << iproj << " " << lon;
    }
  }
  for (float lon : {180.0f, -180.0f, 540.0f, -3420.0f})
    EXPECT_NEAR(offsets(15, lon, 0).first, -M_PI, 1e-6) << lon;
  for (float lon : {190.0f, -170.0f, 550.0f, -3410.0f})
    EXPECT_NEAR(offsets(24, lon, 0, 10).first, -2.0, 1e-6) << lon;
  // The menu shows the degrees typed; its values are named the origin's.
  offsets(22, 3245, 10);
  cap.feed("99\n");
  float lon0 = 0, lat0 = 0;
  sllorig(lon0, lat0, setupmode::kFetchEdit);
  EXPECT_EQ(lon0, 3245.0f);
  EXPECT_TRUE(hasLine(" origin longitude ......1 3245.000"));
  EXPECT_TRUE(hasLine(" origin latitude .......2   10.000"));
}

TEST_F(Setup, OriginResetPrintsItsBlock) {
  startUp();
  float lon0 = 7, lat0 = 7;
  sllorig(lon0, lat0, setupmode::kReset);
  expectBlock({" MAP PROJECTION ORIGIN SET UP", " INITIALIZING ORIGIN TO", " longitude =    0.000",
               " latitude  =   45.000"});
  EXPECT_EQ(lat0, 45.0f);
}
