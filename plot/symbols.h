// The point-symbol set-ups: symbol size and symbol type. The symbols are
// drawn by ussymbol, declared with the other drawing primitives in
// plot/primitives.h and defined in plot/symbols.cpp.
#pragma once

#include <cstdint>

// Symbols.
void ssymbolsize(float& size, int32_t inter);
void ssymboltype(int32_t& itype, int32_t inter);
