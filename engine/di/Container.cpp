/*
 * Turns type information into readable names and puts together the single error line that
 * Container::Call writes when a required parameter resolves to null.
 */
#include "engine/di/Container.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine::di::detail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter; when it fails,
    // the raw name is used instead.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled != nullptr ? demangled.get() : type.name();
    // Test and file-local types carry this prefix; it says nothing to the reader.
    const std::string anonymous = "(anonymous namespace)::";
    // Searches from the start after each erase, so nested occurrences go too.
    for (auto at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous)) {
        name.erase(at, anonymous.size());
    }
    return name;
}

void ReportMissing(const std::string& target, const std::vector<const std::type_info*>& missing) {
    std::string types;
    for (const std::type_info* type : missing) {
        types += (types.empty() ? "" : ", ") + TypeName(*type);
    }
    Log::Error("Inject: " + target + " needs " + types + ", which nothing binds; it was not injected");
}

} // namespace engine::di::detail
