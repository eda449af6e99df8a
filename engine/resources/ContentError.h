#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A fault in a content file: which file, where in it (a JSON path such as
// "/zones/3/price", or "line 12"), and what is wrong.
struct ContentError {
    std::string file;
    std::string place;
    std::string problem;

    // "<file>: <place>: <problem>", the place left out when there is none.
    std::string Message() const {
        std::string text = file;
        if (!place.empty()) {
            text += ": " + place;
        }
        return text + ": " + problem;
    }
};

// What a content loader hands back: the value, or every fault found on the way. A loader
// collects all faults of a file rather than stopping at the first.
template <class T> class ContentResult {
public:
    ContentResult(T value) : _value(std::move(value)) {}
    ContentResult(std::vector<ContentError> errors) : _errors(std::move(errors)) {}
    static ContentResult Fail(ContentError error) {
        return ContentResult(std::vector<ContentError>{std::move(error)});
    }

    bool ok() const { return _value.has_value() && _errors.empty(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *_value; }
    const T& value() const { return *_value; }
    const std::vector<ContentError>& errors() const { return _errors; }

private:
    std::optional<T> _value;
    std::vector<ContentError> _errors;
};

} // namespace engine
