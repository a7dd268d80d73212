#pragma once

#include <string>

namespace engine {

class Random;

// Version-4 GUID text ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower-case hex), drawn from
// the given source so seeded runs give the same ids.
std::string newGuid(Random& random);
bool isGuidText(const std::string& text);

} // namespace engine
