// The file registry: the program's declared input and output files, each
// with a fixed unit, an open flag, its name and what it holds. Registered
// files are opened and closed only through the operations below, which list
// the whole registry afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "console/opener.h"
#include "console/unitnumbers.h"

constexpr int kMaxInputFiles = 1;   // input files the registry can declare
constexpr int kMaxOutputFiles = 2;  // output files the registry can declare

// Slots are numbered from 1 as in "output file 2": element 0 of every array
// is unused. Names keep the full path the file was opened under; the listing
// shows them (and the explanations) in 40-character fields.
struct Fiocom {
  int32_t nfin = 0;  // declared input files (0 or 1)
  int32_t nfou = 0;  // declared output files (0 to 2)
  // Units of the input and output files, each above its base by its slot.
  int32_t iuinf[kMaxInputFiles + 1] = {0, unitno::kInputSlotBase + 1};
  int32_t iouf[kMaxOutputFiles + 1] = {0, unitno::kOutputSlotBase + 1, unitno::kOutputSlotBase + 2};
  bool iopin[kMaxInputFiles + 1] = {};              // input file open
  bool iopou[kMaxOutputFiles + 1] = {};             // output file open
  std::string infnam[kMaxInputFiles + 1];           // input file names
  std::string oufnam[kMaxOutputFiles + 1];          // output file names
  std::string infexpl[kMaxInputFiles + 1];          // what each input file holds
  std::string oufexpl[kMaxOutputFiles + 1];         // what each output file holds
};

extern Fiocom fiocom;  // written only by the operations below

// Width of the name and explanation fields of the registry.
constexpr int kFioTextLen = 40;

// The last argument `inter` of every operation is the opening mode
// (openmode::kAsk, ...: console/opener.h): the opens hand it to the file
// opener, the other operations to the listing, which does not use it.

// Declares `nin` input and `nout` output files, every slot closed, and lists
// the registry.
void initfio(int32_t nin, int32_t nout, int32_t inter);
// Lists every slot: unit, open flag, name and explanation.
void listfio(int32_t inter);
// Open input (status "old") or output (status "new") file `index` through
// the file opener in mode `inter`. True when the file is open on return (it
// may have been open already); false when the index is out of range or the
// opener gave up. The open flag of the slot says the same.
bool opefin(int32_t index, const std::string& fexpl, int32_t inter);
bool opefou(int32_t index, const std::string& fexpl, int32_t inter);
// Close input or output file `index`; a file that could not be written
// whole is reported.
void clofin(int32_t index, int32_t inter);
void clofou(int32_t index, int32_t inter);
