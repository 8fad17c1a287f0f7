/*
 * Turns the words after the command name into lookups by option name, and turns every user mistake
 * it finds into a UsageError. The Args constructor does the parsing in a single pass, filing each
 * word as a positional, a flag or an option with a value, and the const getters then read those
 * three containers. Get is the base of the typed readers: absence is decided there, while the
 * readers check the form of the text.
 */
#include "app/cli/cli_args.h"

#include <charconv>
#include <exception>

namespace cli {

Args::Args(const std::vector<std::string>& words, const std::set<std::string>& flags,
           const std::set<std::string>& known, std::size_t max_positional) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // A lone "--" and words with a single dash such as "-x" count as positional, so with the
        // default limit of 0 they are refused.
        if (w.rfind("--", 0) != 0 || w.size() == 2) {
            if (positional_.size() >= max_positional) {
                throw UsageError("cuvant in plus pe linia de comanda: \"" + w + "\"");
            }
            positional_.push_back(w);
            continue;
        }
        std::string name = w.substr(2);
        const auto eq = name.find('=');
        const std::string key = eq == std::string::npos ? name : name.substr(0, eq);
        // The test uses the part before '=', so "--company=X" is checked as "company". An empty
        // `known` turns the check off, which leaves it to AllowOnly.
        if (!known.empty() && !known.count(key)) {
            throw UsageError("optiune necunoscuta " + w);
        }
        // Both containers are searched before anything is stored, so "--date=A --date B" fails
        // instead of letting the last one win.
        if (values_.count(key) || flags_set_.count(key)) {
            throw UsageError("optiunea --" + key + " este data de doua ori");
        }
        if (eq != std::string::npos) {
            if (flags.count(key)) throw UsageError("optiunea --" + key + " nu ia o valoare");
            // Only the first '=' splits: "--set=7=a" stores "7=a" under "set", and "--set=" stores
            // an empty value, which Has and Get treat as present.
            values_[name.substr(0, eq)] = name.substr(eq + 1);
        } else if (flags.count(name)) {
            flags_set_.insert(name);
        } else {
            if (i + 1 >= words.size()) throw UsageError("optiunea --" + name + " cere o valoare");
            // The increment consumes the value so that the loop doesn't parse it again; the word
            // is taken as it is, even when it starts with "--".
            values_[name] = words[++i];
        }
    }
}

bool Args::Has(const std::string& name) const {
    return flags_set_.count(name) || values_.count(name);
}

std::optional<std::string> Args::Get(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Args::Require(const std::string& name) const {
    auto v = Get(name);
    if (!v) throw UsageError("lipseste optiunea --" + name);
    return *v;
}

int Args::GetInt(const std::string& name, int fallback) const {
    auto v = Get(name);
    if (!v) return fallback;
    int out = 0;
    auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // The whole text has to be consumed: "12a" stops before the end, and an empty or overflowing
    // value sets ec.
    if (ec != std::errc() || ptr != v->data() + v->size()) {
        throw UsageError("--" + name + " cere un numar intreg, nu \"" + *v + "\"");
    }
    return out;
}

std::optional<common::CalendarDate> Args::GetDate(const std::string& name) const {
    const auto text = Get(name);
    if (!text) return std::nullopt;
    common::CalendarDate date;
    if (!common::ParseStrictDate(date, *text)) {
        throw UsageError("--" + name + " cere o data ZZ.LL.AAAA intre anii " +
                         std::to_string(common::kFirstYear) + " si " +
                         std::to_string(common::kLastYear) + ", nu \"" + *text + "\"");
    }
    return date;
}

std::pair<int, int> MonthOption(const Args& args, const std::string& name) {
    const std::string text = args.Require(name);
    const std::size_t dot = text.find('.');
    int month = 0;
    int year = 0;
    try {
        if (dot != std::string::npos) {
            month = std::stoi(text.substr(0, dot));
            year = std::stoi(text.substr(dot + 1));
        }
    } catch (const std::exception&) {
        month = 0;
    }
    // Text without a dot leaves both numbers at 0, and a failed conversion resets the month to 0,
    // so every such case ends in this one message. "03.2024" gives {3, 2024}.
    if (month < 1 || month > 12 || year < 1900) {
        throw UsageError("--" + name + " MM.YYYY: luna gresita " + text);
    }
    return {month, year};
}

void Args::AllowOnly(const std::set<std::string>& known) const {
    for (const auto& [k, v] : values_) {
        if (!known.count(k)) throw UsageError("optiune necunoscuta --" + k);
    }
    for (const auto& k : flags_set_) {
        if (!known.count(k)) throw UsageError("optiune necunoscuta --" + k);
    }
}

}  // namespace cli
