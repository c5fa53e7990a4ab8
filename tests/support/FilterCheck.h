#pragma once
// A test program must not pass having run nothing: gtest exits 0 when its filter selects no
// test, so a renamed suite would leave an entry green and empty. The test programs' main()
// asks these after the run.
#include <string>
#include <vector>

namespace testsupport {

// Whether `name` ("Suite.Test") matches one gtest filter pattern: '*' stands for any text,
// '?' for one character.
bool matchesFilterPattern(const std::string& name, const std::string& pattern);

// The positive patterns of a gtest filter ("A.*:B*-C.*") that select none of `tests`
// ("Suite.Test"), counting only tests the negative patterns leave in. A filter without positive
// patterns stands for "*".
std::vector<std::string> patternsSelectingNothing(const std::string& filter,
                                                  const std::vector<std::string>& tests);

} // namespace testsupport
