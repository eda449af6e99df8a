/*
 * Filters text down to plain web addresses by looking at its bytes only; nothing is decoded or
 * looked up.
 */
#include "engine/platform/UrlOpener.h"

#include <cctype>

namespace engine {
namespace {

// The prefix must be given in lower case, because only the text is folded before the comparison.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsOpenableUrl(std::string_view url) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so unescaped UTF-8 in an address is accepted.
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    // A host must follow: "https://" alone or "https:///path" opens nothing meaningful.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

} // namespace engine
