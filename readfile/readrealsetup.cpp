#include "readfile/readrealsetup.h"

Readrealsetup readrealsetup;
