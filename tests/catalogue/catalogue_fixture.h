// Shared set-up of the catalogue tests: console on string streams, the file
// registry declared as the main program declares it, the angle constants
// filled, the reader and its extraction tests reset.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/setupmode.h"
#include "catalogue/reader.h"
#include "catalogue/store.h"
#include "console/iocom.h"
#include "console/opener.h"
#include "console/registry.h"
#include "geometry/angles.h"
#include "tests/support/console_test.h"

class CatalogueTest : public ConsoleTest {
 protected:
  void SetUp() override {
    trigoset();
    initfio(1, 2, openmode::kAsk);
    fpsreadex1(1, setupmode::kReset);
    dir_ = makeTempDir();
    cap.clear();
  }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  std::string writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream f(path(name), std::ios::binary);
    f << bytes;
    return path(name);
  }
  static std::string data(const std::string& name) {
    return std::string(MECSEL_TEST_DATA) + "/catalogue/" + name;
  }
  // Line k (from 1) of a data file, without its line feed.
  static std::string dataLine(const std::string& name, int k) {
    const std::vector<std::string> l = fileLines(data(name));
    return k >= 1 && k <= static_cast<int>(l.size()) ? l[k - 1] : std::string();
  }
  // Reads `file` with reader command 1000 (FPFIT) or 1001 (HASH).
  void readCatalogue(const std::string& file, int cmd) {
    inputMore(std::to_string(cmd) + "\n" + file + "\n");
    fpsreadex1(1, setupmode::kEdit);
  }

  std::string dir_;
};
