/*
 * Names a scratch folder by process id and a counter, clears and creates it, and deletes it with
 * its object.
 */
#include "support/temp_folder.h"

#include <unistd.h>

#include <atomic>
#include <string>
#include <system_error>

namespace fixture {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    static std::atomic<unsigned> serial{0};
    path_ = fs::temp_directory_path() /
            ("salarii-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    // Errors are dropped, as a destructor must not throw.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace fixture
