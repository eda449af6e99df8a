/*
 * Routes each report of an unfit number to the innermost live UnfitNumbers on the calling thread,
 * or to the log when that thread has none.
 */
#include "app/json/JsonNumbers.h"

#include "app/json/JsonValueRef.h"
#include "engine/core/Log.h"

namespace Marlin::json_numbers {
namespace {

thread_local UnfitNumbers* tCurrent = nullptr;

} // namespace

UnfitNumbers::UnfitNumbers() : _previous(tCurrent) {
    tCurrent = this;
}

// Collectors on a thread must end in reverse order of construction, or tCurrent points at a dead
// one.
UnfitNumbers::~UnfitNumbers() {
    tCurrent = _previous;
}

void ReportUnfit(const std::string& numberText, const std::type_info& type) {
    const std::string problem = numberText + " does not fit " + JsonTypeName(type);
    if (tCurrent != nullptr) {
        tCurrent->_problems.push_back(problem);
    } else {
        engine::Log::Warning("Marlin -> Json -> " + problem + "; the value keeps what it held");
    }
}

} // namespace Marlin::json_numbers
