// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomRun.h"
#include "RunNames.h"

#include <cerrno>
#include <cstddef>
#include <optional>
#include <random>
#include <vector>

using namespace RunNames;

namespace RandomRun {

void AddDiskFaults(unsigned seed, std::vector<RunStep>& steps)
{
    using Call = FaultFsMount::Call;
    // The calls every copy and move makes come up twice as often as the rest.
    const QList<Call> calls{Call::Open,   Call::Open,   Call::Read,   Call::Read,   Call::Write, Call::Write,
                            Call::Fsync,  Call::Fsync,  Call::Rename, Call::Rename, Call::Link,  Call::Unlink,
                            Call::Mkdir,  Call::Rmdir,  Call::Readdir};
    const QList<int> errors{EIO, ENOSPC, EACCES, EROFS};
    std::mt19937 random(seed ^ 0xfa17u);
    for (RunStep& step : steps) {
        if (Chance(random, 60))
            step.failedCall = RunStep::FailedCall{Any(random, calls), std::uniform_int_distribution<int>(1, 3)(random),
                                                  Any(random, errors)};
    }
    // Half the sequences lose the power once, in a step with no failed call; they end there.
    if (!steps.empty() && Chance(random, 50)) {
        RunStep& cut = steps.at(std::uniform_int_distribution<size_t>(0, steps.size() - 1)(random));
        cut.failedCall.reset();
        cut.cutAtCall = std::uniform_int_distribution<int>(1, 150)(random);
    }
}

}  // namespace RandomRun
