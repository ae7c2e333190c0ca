// What the offscreen drivers (monkey, soak) share before their application starts.
#pragma once

#include <functional>
#include <vector>

namespace driver {

// The offscreen platform and SDL's dummy sound driver, unless the environment names others.
void useHeadlessDefaults();

struct Option {
    const char* name;  // "--seed"
    std::function<void(const char* value)> set;
};

// Reads "--name value" pairs; prints "usage: PROGRAM USAGE" and returns false on anything else.
bool parseOptions(int argc, char** argv, const std::vector<Option>& options, const char* usage);

} // namespace driver
