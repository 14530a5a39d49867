// The end of the run: what the other unit sources tell it. Callers end the
// run through console/unitio.h.
#pragma once

// An output file of the run could not be written (a failed close or a
// discarded unit): the run ends with kStatusOutputFailed. Called by the
// close of a write unit (console/unitwrite.cpp).
void unitNoteOutputFailed();
