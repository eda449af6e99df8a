#pragma once

#include "engine/prefs/PrefsStore.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Every preference as one JSON text, for stores that keep a single text (the browser's
// localStorage): {"warden-prefs": 1, "values": {"Money": {"int": 120}, "Volume": {"float": 0.5},
// "Name": {"string": "..."}}}. Strings keep any bytes: each byte is the code point of the same
// number (U+0000 to U+00FF); floats that JSON cannot hold are "inf", "-inf".
struct PrefsDocument {
    static constexpr int kVersion = 1;

    std::map<std::string, PrefsValue, std::less<>> values;
    // Entries whose stored value is not a well-formed value of its type, as their JSON text: they
    // read as missing, and are written back unchanged until the key is set or deleted.
    std::map<std::string, std::string, std::less<>> damaged;

    // The document as text.
    std::string Write() const;
};

struct PrefsDocumentParse {
    // False when the text is not a Warden preferences document at all; `problem` says why.
    bool ok = false;
    std::string problem;
    PrefsDocument document;
};

PrefsDocumentParse ParsePrefsDocument(std::string_view text);

} // namespace engine
