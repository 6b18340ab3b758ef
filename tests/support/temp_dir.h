// A fresh temporary folder per test, removed afterwards; tests that work in
// "the program's directory" make it the current directory for their duration.
#pragma once

#include <string>

namespace tillora::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

// Makes `dir` the current directory until destroyed.
class ScopedChdir {
 public:
  explicit ScopedChdir(const std::string& dir);
  ~ScopedChdir();

 private:
  std::string previous_;
};

// Path of a file in the shared fixture folder ("xbase/test.dbf").
std::string FixturePath(const std::string& relative);

// Whole content of a file ("" when it cannot be read), and writing one.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace tillora::testing
