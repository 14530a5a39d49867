// The colour set-ups: the line, fill and text colour indices, the number of
// usable colours, the colour table and its file. The table itself lives in
// the attribute block (plot/attributes.h).
#pragma once

#include <cstdint>
#include <string>

// Colour indices.
void slinecolor(int32_t& index, int32_t inter);
void sfillcolor(int32_t& index, int32_t inter);
void stextcolor(int32_t& index, int32_t inter);

// Colour table.
void scolortable(int32_t inter);
void scolornb(int32_t& nb, int32_t inter);
void scolorrgb(int32_t& index, std::string& name, float& red, float& green, float& blue,
               int32_t inter);
