// The plot library as a whole: include this to draw.
#pragma once

#include "plot/attributes.h"
#include "plot/device.h"
#include "plot/frame.h"
#include "plot/lifecycle.h"
#include "plot/primitives.h"
#include "plot/runinfo.h"
#include "plot/subplots.h"
