// The screen driver as a table of device operations, for installDriver
// (plot/device.h): mecsel-screen installs it at start-up.
#pragma once

#include "plot/device.h"

const DeviceDriver& screenDriver();
