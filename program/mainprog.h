// The main program: start-up and the main menu loop. It ends the run only
// through command 9999.
#pragma once

[[noreturn]] void mecselMain();
