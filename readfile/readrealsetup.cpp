// The set-up block of the column-data reader.
#include "readfile/readrealsetup.h"

Readrealsetup readrealsetup;
