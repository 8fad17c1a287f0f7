#pragma once
// The two exceptions that cross the core, and the arithmetic error of Real6.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace common {

// A file could not be opened, read or written. Ends the current operation; the
// windows show what() in an error box and go on, the command line prints it and
// exits non-zero. The message is Romanian and names the file.
class FileError : public std::runtime_error {
  public:
    FileError(const std::string& message, std::filesystem::path file)
        : std::runtime_error(message), file_(std::move(file)) {}
    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
};

// The application ends here (a missing NOMEN.DAT, "TERMINARE", a refused login).
// main() catches it and exits cleanly with exit_code().
class ApplicationEnd : public std::exception {
  public:
    explicit ApplicationEnd(std::string reason = {}, int exit_code = 0)
        : reason_(std::move(reason)), exit_code_(exit_code) {}
    const char* what() const noexcept override { return reason_.c_str(); }
    int exit_code() const { return exit_code_; }

  private:
    std::string reason_;
    int exit_code_;
};

// A value that the 6-byte real cannot hold (|x| >= 2^127, NaN, infinity).
// Thrown before anything is written, so the record on disk stays as it was.
class Real6RangeError : public std::range_error {
  public:
    using std::range_error::range_error;
};

}  // namespace common
