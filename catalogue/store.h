// The catalogue store: one in-memory catalogue of at most `nfpsmax` focal
// mechanisms, filled by the reader, listed and written back by the writers.
//
// Every column has one entry per event; the valid entries are the first
// `nfps` (index 0 is event 1). The plane columns hold plane 1 in
// [0][...] and plane 2 in [1][...], each contiguous, so that one plane can be
// handed on as a plain array of `nfpsmax` values. Texts are fixed-length
// character fields without a terminator.
//
// The block is one static object, zero-filled at start and never allocated
// or freed.
#pragma once

#include <cstdint>

constexpr int32_t nfpsmax = 180000;

struct Fpsblk {
  int32_t nfps;   // number of stored events
  int32_t idfps;  // data type: 0 none, 1 FPFIT, 2 HASH

  int32_t iyear1[nfpsmax];
  int32_t imonth1[nfpsmax];
  int32_t iday1[nfpsmax];
  int32_t ihour1[nfpsmax];
  int32_t imn1[nfpsmax];
  int32_t isp1[nfpsmax];
  int32_t ipick1[nfpsmax];
  int32_t ipick2[nfpsmax];
  // The FPFIT identifier has 10 columns: 64 bits hold every value they carry.
  int64_t id1[nfpsmax];
  float sec1[nfpsmax];
  float ratio1[nfpsmax];
  float rlat1[nfpsmax];
  float rlong1[nfpsmax];
  float depth1[nfpsmax];
  float rmag1[nfpsmax];
  float azgap1[nfpsmax];
  float dnst1[nfpsmax];
  float rmstt[nfpsmax];
  float strike1[2][nfpsmax];
  float dip1[2][nfpsmax];
  float rake1[2][nfpsmax];
  float estrike1[nfpsmax];
  float edip1[nfpsmax];
  float erake1[nfpsmax];
  float exy1[nfpsmax];
  float ez1[nfpsmax];
  float qual1[nfpsmax];
  float qual2[nfpsmax];
  float qual3[nfpsmax];
  float xproj1[nfpsmax];
  float yproj1[nfpsmax];
  char cmtyp1[nfpsmax];
  char cflag1[nfpsmax];
  char cflag2[nfpsmax];
  char cdate1[nfpsmax][10];    // "YYYY-MM-DD"
  char ctime1[nfpsmax][5];     // "HH:MM"
  char fpslabel[nfpsmax][16];  // "YYYY-MM-DD HH:MM"
};

extern Fpsblk fpsblk;

// Writes cdate1, ctime1 and fpslabel of entry i (from 0) from its date and
// time fields; a value that does not fit its field shows asterisks.
void fpsSetLabels(int32_t i);
