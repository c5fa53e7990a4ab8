/*
 * Splits a gtest filter into positive and negative pattern lists and reports the positive patterns
 * that select no test, using one wildcard matcher for both lists. patternsSelectingNothing parts
 * the filter at its first '-', splits each side on ':' with splitPatterns, and keeps a positive
 * pattern only if some test matches it and no negative pattern.
 */
#include "support/FilterCheck.h"

#include <algorithm>

namespace testsupport {

namespace {

// Pieces between colons, with empty pieces dropped: "A.*::B:" gives "A.*" and "B", and an empty
// text gives none.
std::vector<std::string> splitPatterns(const std::string& text)
{
    std::vector<std::string> patterns;
    std::string::size_type from = 0;
    // The loop runs while from is at most the size so that the piece after the last colon is
    // taken; a missing colon is clamped to the text's end.
    while (from <= text.size()) {
        const auto colon = std::min(text.find(':', from), text.size());
        if (colon > from)
            patterns.push_back(text.substr(from, colon - from));
        from = colon + 1;
    }
    return patterns;
}

} // namespace

bool matchesFilterPattern(const std::string& name, const std::string& pattern)
{
    // Iterative wildcard match: on a mismatch, the last '*' takes one more character.
    std::size_t n = 0, p = 0, starAt = std::string::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::string::npos) {
            // On a mismatch after a '*', the star takes one more name character and matching
            // resumes just past it: with "ab" against "*b", 'a' fails against 'b', so the retry
            // starts at n = 1 and matches.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Trailing stars match empty text, so "A*" matches "A".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<std::string> patternsSelectingNothing(const std::string& filter,
                                                  const std::vector<std::string>& tests)
{
    // Only the first '-' parts the filter, so any later '-' belongs to a negative pattern.
    const auto dash = filter.find('-');
    std::vector<std::string> positive = splitPatterns(filter.substr(0, dash));
    const std::vector<std::string> negative =
        dash == std::string::npos ? std::vector<std::string>{} : splitPatterns(filter.substr(dash + 1));
    if (positive.empty())
        positive.push_back("*");
    auto matchesAny = [](const std::string& name, const std::vector<std::string>& patterns) {
        return std::any_of(patterns.begin(), patterns.end(),
                           [&name](const std::string& p) { return matchesFilterPattern(name, p); });
    };
    std::vector<std::string> idle;
    for (const std::string& pattern : positive) {
        // A pattern counts as selecting only through a test that no negative pattern takes out
        // again.
        const bool selects = std::any_of(tests.begin(), tests.end(), [&](const std::string& name) {
            return matchesFilterPattern(name, pattern) && !matchesAny(name, negative);
        });
        if (!selects)
            idle.push_back(pattern);
    }
    return idle;
}

} // namespace testsupport
