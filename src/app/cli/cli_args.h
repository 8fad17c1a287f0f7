#pragma once
// Options of salarii-cli: "--name value" pairs, "--flag", and positional words.

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/calendar_date.h"

namespace cli {

// A wrong command line: printed as one line, exit code 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Args {
  public:
    // `flags` are the options that take no value. With `known` given, any
    // other option is a UsageError ("optiune necunoscuta") at once. An option
    // given twice and more than `max_positional` plain words are UsageErrors too.
    Args(const std::vector<std::string>& words, const std::set<std::string>& flags,
         const std::set<std::string>& known = {}, std::size_t max_positional = 0);

    bool Has(const std::string& name) const;
    std::optional<std::string> Get(const std::string& name) const;
    std::string Require(const std::string& name) const;  // UsageError when absent
    int GetInt(const std::string& name, int fallback) const;
    // The option as a strict date (dd.mm.yyyy, a real day, a year the files can
    // hold): nullopt when absent, UsageError when it is not such a date.
    std::optional<common::CalendarDate> GetDate(const std::string& name) const;
    const std::vector<std::string>& positional() const { return positional_; }
    // UsageError for any option not in `known`.
    void AllowOnly(const std::set<std::string>& known) const;

  private:
    std::map<std::string, std::string> values_;
    std::set<std::string> flags_set_;
    std::vector<std::string> positional_;
};

// The option as MM.YYYY (month, year); UsageError when absent or not such a month.
std::pair<int, int> MonthOption(const Args& args, const std::string& name);

}  // namespace cli
