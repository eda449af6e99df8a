#pragma once

#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace prison {

// The spawners' template order: every template gets a random key from 0 to 99, drawn
// independently, and the templates are ordered by ascending key (equal keys keep their order).
std::vector<std::string> ShuffleTemplates(const std::vector<std::string>& templates, engine::Random& random);

// Advances `index` by one (back to 0 at the end) and returns the template there; null when empty.
// The index starts at 0, so the first template handed out is the second of the order.
const std::string* NextTemplate(const std::vector<std::string>& shuffled, int& index);

} // namespace prison
