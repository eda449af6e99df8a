/*
 * Implements two ways of turning objects into JSON text and back: one through a type's field list,
 * the other through the JSON library's own conversions. Both check first that the type supports
 * their way, then let blank text go quietly, then parse and fill the target. Library exceptions
 * are caught here and become a logged error plus an empty or false result, so callers need no try
 * block.
 */
#include "app/json/JsonClient.h"

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

#include <exception>

namespace Marlin {
namespace {

// Parse errors quote the text they stopped at, so what comes from the library is escaped.
void Fail(const char* client, const std::string& what) {
    engine::Log::Error(std::string("Marlin -> Json -> ") + client + " -> " + what);
}

} // namespace

bool JsonClient::IsBlank(std::string_view json) {
    // Empty text finds no other character either, so "" and " \n" both count as blank.
    return json.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::optional<std::string> SimpleJsonClient::SerializeValue(const JsonSource& obj) {
    if (!obj.HasFields()) {
        Fail("SimpleJsonClient", "'" + obj.TypeName() + "' has no serializable fields");
        return std::nullopt;
    }
    try {
        return obj.FieldsToJson().dump();
    } catch (const std::exception& error) {
        // Strings that are not UTF-8 cannot be written as JSON.
        Fail("SimpleJsonClient", "Can't write '" + obj.TypeName() + "': " + error.what());
        return std::nullopt;
    }
}

bool SimpleJsonClient::DeserializeValue(std::string_view json, JsonTarget& into) {
    // Checked before the blank test, so an unsupported type is reported even when there is no text
    // to read.
    if (!into.HasFields()) {
        Fail("SimpleJsonClient", "'" + into.TypeName() + "' has no serializable fields");
        return false;
    }
    if (IsBlank(json)) {
        return false;
    }
    nlohmann::ordered_json parsed;
    try {
        parsed = nlohmann::ordered_json::parse(json);
    } catch (const std::exception& error) {
        Fail("SimpleJsonClient",
             "Malformed JSON for '" + into.TypeName() + "': " + engine::LogText(error.what()));
        return false;
    }
    // Texts such as 5 or [1] parse well but have no named fields to look up.
    if (!parsed.is_object()) {
        Fail("SimpleJsonClient", "JSON for '" + into.TypeName() + "' is not an object");
        return false;
    }
    // Collects fields that could not be taken. They do not fail the read: the result is still
    // true, and only the warnings below tell of them.
    std::vector<std::string> problems;
    try {
        into.FieldsFromJson(parsed, problems);
    } catch (const std::exception& error) {
        // Fields are only read once their kind is checked; this is the last line of defence.
        Fail("SimpleJsonClient", "Can't read '" + into.TypeName() + "': " + engine::LogText(error.what()));
        // The target may be partly filled by now; TryDeserialize drops its value on false.
        return false;
    }
    for (const std::string& problem : problems) {
        engine::Log::Warning("Marlin -> Json -> SimpleJsonClient -> Field " + problem + " in '" +
                             into.TypeName() + "'; it keeps its default");
    }
    return true;
}

std::optional<std::string> FullJsonClient::SerializeValue(const JsonSource& obj) {
    if (!obj.HasLibraryConversion()) {
        Fail("FullJsonClient", "'" + obj.TypeName() + "' has no JSON conversion");
        return std::nullopt;
    }
    try {
        return obj.LibraryToJson().dump();
    } catch (const std::exception& error) {
        Fail("FullJsonClient", "Can't write '" + obj.TypeName() + "': " + error.what());
        return std::nullopt;
    }
}

bool FullJsonClient::DeserializeValue(std::string_view json, JsonTarget& into) {
    if (!into.HasLibraryConversion()) {
        Fail("FullJsonClient", "'" + into.TypeName() + "' has no JSON conversion");
        return false;
    }
    if (IsBlank(json)) {
        return false;
    }
    try {
        // Has to be in place before the conversion runs, since Problems() is asked afterwards
        // which numbers did not fit.
        json_numbers::UnfitNumbers unfit;
        into.LibraryFromJson(nlohmann::json::parse(json));
        for (const std::string& problem : unfit.Problems()) {
            engine::Log::Warning("Marlin -> Json -> FullJsonClient -> Number " + problem + " in '" +
                                 into.TypeName() + "'; it keeps its default");
        }
        return true;
    } catch (const nlohmann::json::parse_error& error) {
        // This handler must stay ahead of the general one, which would also catch a parse_error
        // and report malformed text as an unreadable type.
        Fail("FullJsonClient",
             "Malformed JSON for '" + into.TypeName() + "': " + engine::LogText(error.what()));
    } catch (const std::exception& error) {
        Fail("FullJsonClient", "Can't read '" + into.TypeName() + "': " + engine::LogText(error.what()));
    }
    return false;
}

} // namespace Marlin
