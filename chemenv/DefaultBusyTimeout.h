// Tests only: the wait for another program's lock that every chemical and
// environment repository made while this lives starts with. The windows
// build their own repositories, so a test that holds the file locked
// shortens their wait here; the wait before comes back when it goes.
#pragma once

#include "chemenv/ChemEnvDb.h"
#include "core/TestSeam.h"

namespace trophnet {

class DefaultBusyTimeoutForTests : private SeamGuard<int> {
public:
    explicit DefaultBusyTimeoutForTests(int milliseconds) : SeamGuard(ChemEnvDb::defaultBusyMs_, milliseconds) {}
};

}  // namespace trophnet
