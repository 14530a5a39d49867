// The file chooser at the keyboard (Linux): one typed path, made absolute.
#include "console/platform_chooser.h"

#include <filesystem>
#include <system_error>

#include "console/lengths.h"
#include "console/unitio.h"
#include "console/unitnumbers.h"

bool platformChoosePath(std::string& path) {
  std::string line;
  if (!unitRead(unitno::kStandardInput, line)) return false;
  // Blanks and tabs before the name are skipped, as a command file's answer
  // skips them.
  const size_t first = line.find_first_not_of(" \t");
  const std::string picked =
      first == std::string::npos ? std::string() : textTrim(line.substr(first));
  if (picked.empty() || picked == " ") return false;
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(picked, ec);
  if (ec) return false;
  path = abs.lexically_normal().string();
  return true;
}
