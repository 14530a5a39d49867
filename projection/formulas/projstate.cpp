// The state of the map projection in effect: the blocks of the projection,
// its parameters, the map origin, the reference ellipsoid and the modified
// polyconic.
#include "projection/formulas/projstate.h"

ProjtypeBlock projtype;
LlpparamBlock llpparam;
LlorigBlock llorig;
EllipsoidBlock ellipsoid;
ForimwpolyBlock forimwpoly;
