/*
 * Drives the fixture's one capture: it is restarted for each dialogue, fed more answers, and ended
 * at tear-down.
 */
#include "tests/support/console_test.h"

#include "console/iocom.h"

ConsoleTest::ConsoleTest() { iocom.lpause = false; }

void ConsoleTest::TearDown() { cap.end(); }

void ConsoleTest::input(const std::string& answers, Pauses pauses) {
  // The restart resets the whole iocom block, so lplotf is saved first and put back after.
  const bool open = iocom.lplotf;
  cap.restart(answers);
  iocom.lpause = pauses == Pauses::Wait;
  iocom.lplotf = open;
}

void ConsoleTest::inputMore(const std::string& more) {
  cap.clear();
  cap.feed(more);
}
