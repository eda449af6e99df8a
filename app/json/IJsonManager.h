#pragma once

#include "app/json/IJsonConverter.h"

namespace Marlin {

class JsonClient;

// The application-wide JSON converter: forwards every conversion to its client. Without a client
// Serialize gives none and Deserialize a value-initialised T.
class IJsonManager : public IJsonConverter {
public:
    // The active client, or null.
    virtual JsonClient* Client() const = 0;
};

} // namespace Marlin
