#include "engine/core/Log.h"

int main() {
    engine::Log::Info("warden: nothing to run yet");
    return 0;
}
