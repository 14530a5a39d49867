// Stand-in for the line-file dialogue while the projection library has none:
// it answers the reset modes as the real one does and ignores other calls.
#include "console/banners.h"
#include "console/fields.h"
#include "console/ident.h"
#include "console/iocom.h"
#include "console/unitio.h"
#include "projection/contours.h"

void contours1(float&, float&, float&, float&, int32_t inter) {
  if (inter != 4 && inter != 5) return;
  submenuhead(RoutineId("contours1", " 7.4", "13-05-2010"));
  unitWrite(iocom.iso, Line("INITIALIZING MAP CONTOURS"));
}
