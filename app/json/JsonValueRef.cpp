/*
 * Turns a mangled type name into readable text, or returns the raw name when that fails.
 */
#include "app/json/JsonValueRef.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Marlin {

std::string JsonTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled != nullptr ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace Marlin
