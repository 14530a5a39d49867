// Subplots: selection of the current subplot and the two set-ups that give a
// subplot its user-to-centimetre transform, with their editors.
#pragma once

#include <cstdint>

#include "console/prompts.h"

// Makes subplot n (1..35) current; a number outside is refused (the value
// check asks whether to stop) and subplot 1 is selected instead.
void ssubplot(int32_t& n, int32_t inter);
// Affine transform: xcm = xx xu + xy yu + xcm0, ycm = yx xu + yy yu + ycm0.
void sus2cm1(float& xcm0, float& ycm0, float& xx, float& xy, float& yx, float& yy,
             int32_t inter);
// Window [xumin, xumax] x [yumin, yumax] onto the paper rectangle xlcm x ylcm
// at (xcm0, ycm0), with equal scales when isoxy is 1.
void sus2cm3(float& xcm0, float& ycm0, float& xlcm, float& ylcm, float& xumin, float& xumax,
             float& yumin, float& yumax, int32_t& isoxy, int32_t inter);
// Whether sus2cm3 takes that window: its scales are finite and not zero, and
// so are its offsets (false: it would refuse the window with its warning).
bool windowScales(float xcm0, float ycm0, float xlcm, float ylcm, float xumin, float xumax,
                  float yumin, float yumax, int32_t isoxy);

// Interactive editors of the two set-ups' values.
void mus2cm1(float& xcm0, float& ycm0, float& xx, float& xy, float& yx, float& yy);
void mus2cm3(float& xcm0, float& ycm0, float& xlcm, float& ylcm, float& xumin, float& xumax,
             float& yumin, float& yumax, int32_t& isoxy);
// The second editor's one ranged question: whether the scales are equal.
inline constexpr Ranged<int32_t> kEqualScalesChoice{"Whether X scale = Y scale (0/1) ?", 0, 1};

// Index (0..34) of the current subplot. Before any selection (isub 0) it
// warns once and selects subplot 1, so that no conversion reads outside
// the frame block.
int32_t currentSubplotIndex();
// sus2de and scm2us on the subplot of index s (0..34).
void sus2deOf(int32_t s);
void scm2usOf(int32_t s);
