/*
 * Helpers shared by the data tests. TempFolder gives each test a randomly named folder under the
 * system temp folder and removes it when destroyed. Draw builds a record, using 50 for an absent
 * Zusatzzahl or Superzahl. WriteBytes writes raw bytes, and Shipped points into KW_SHIPPED_DIR.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "data/DrawRecord.h"

// A fresh folder per test under the system's temporary folder.
class TempFolder {
 public:
  TempFolder() {
    // The generator is static and seeded once, so folders made within one process get different
    // names.
    static std::mt19937_64 rng{std::random_device{}()};
    path_ = std::filesystem::temp_directory_path() / ("kwtest-" + std::to_string(rng()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // Rights are given back first, so a test that removed them still has its folder deleted; the
    // error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline kw::TGewZahlen Draw(kw::DateValue date, std::array<std::uint8_t, 6> gz, std::uint8_t zz = 50,
                           std::uint8_t sz = 50, int nr = 0) {
  kw::TGewZahlen d;
  d.Nr = nr;
  d.datum = date;
  d.GZ = gz;
  d.ZZ = zz;
  d.SZ = sz;
  return d;
}

inline void WriteBytes(const std::filesystem::path& p, const kw::Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline std::filesystem::path Shipped(const char* name) { return std::filesystem::path(KW_SHIPPED_DIR) / name; }
