// One record of the Si-Sh file as a string (projection/map/sish), for the
// tests that check its fields. Only tests include this header.
#pragma once

#include <cstdint>
#include <string>

#include "projection/map/sish.h"

// One record (113 characters); angles of the axes in radians.
std::string sishRecord(const std::string& date, const std::string& time, float lat, float lon,
                       float depth, float strike, float dip, float rake, const float* azsr,
                       const float* plsr, int32_t isv, float azshmax, int32_t ivqual);
