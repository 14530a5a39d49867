/*
 * Defines the one shared instance of each projection state block declared in the header.
 */
#include "projection/projstate.h"

ProjtypeBlock projtype;
LlpparamBlock llpparam;
LlorigBlock llorig;
EllipsoidBlock ellipsoid;
ForimwpolyBlock forimwpoly;
