#pragma once

#include <filesystem>
#include <string>

namespace hakohige {

// The file name's extension with its dot, ASCII letters in lower case
// (".XLSX" and ".Csv" name the formats that ".xlsx" and ".csv" do).
inline std::string lowercase_extension(const std::filesystem::path& name) {
  std::string extension = name.extension().string();
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension;
}

}  // namespace hakohige
