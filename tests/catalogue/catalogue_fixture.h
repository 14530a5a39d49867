// Shared set-up of the catalogue tests: console on string streams, the file
// registry declared as the main program declares it, the angle constants
// filled, the reader and its extraction tests reset.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/reader.h"
#include "catalogue/store.h"
#include "console/iocom.h"
#include "console/opener.h"
#include "console/registry.h"
#include "geometry/angles.h"
#include "tests/support/console_capture.h"

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cap_ = std::make_unique<ConsoleCapture>("");
    iocom.lpause = false;
    trigoset();
    initfio(1, 2, 0);
    fpsreadex1(1, 5);
    dir_ = makeTempDir();
    cap_->clear();
  }
  void TearDown() override {
    cap_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  // Feeds the keyboard and clears what was printed so far.
  void input(const std::string& s) {
    cap_->clear();
    cap_->feed(s);
  }
  std::vector<std::string> lines() const { return cap_->lines(); }
  std::string text() const { return cap_->text(); }
  bool printed(const std::string& line) const { return hasLine(lines(), line); }
  int countOf(const std::string& line) const { return countLine(lines(), line); }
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
    std::ifstream f(data(name));
    std::string l;
    for (int n = 0; n < k; ++n) std::getline(f, l);
    return l;
  }
  // Reads `file` with reader command 1000 (FPFIT) or 1001 (HASH).
  void readCatalogue(const std::string& file, int cmd) {
    input(std::to_string(cmd) + "\n" + file + "\n");
    fpsreadex1(1, 0);
  }

  std::unique_ptr<ConsoleCapture> cap_;
  std::string dir_;
};
