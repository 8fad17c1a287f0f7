#pragma once
// Options of salarii-cli: "--name value" pairs, "--flag", and positional words.

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// A wrong command line: printed as one line, exit code 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Args {
  public:
    // `flags` are the options that take no value. With `known` given, any
    // other option is a UsageError ("optiune necunoscuta") at once.
    Args(const std::vector<std::string>& words, const std::set<std::string>& flags,
         const std::set<std::string>& known = {});

    bool Has(const std::string& name) const;
    std::optional<std::string> Get(const std::string& name) const;
    std::string Require(const std::string& name) const;  // UsageError when absent
    int GetInt(const std::string& name, int fallback) const;
    const std::vector<std::string>& positional() const { return positional_; }
    // UsageError for any option not in `known`.
    void AllowOnly(const std::set<std::string>& known) const;

  private:
    std::map<std::string, std::string> values_;
    std::set<std::string> flags_set_;
    std::vector<std::string> positional_;
};

}  // namespace cli
