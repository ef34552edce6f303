// Under an instruction-set emulator (the aarch64 stage runs the tests in
// qemu with KOVRA_EMULATED=1) a sweep that takes seconds natively takes
// minutes. Such a sweep takes every n-th case there and says so, so that a
// reader of the output knows how much was checked.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kovra::test {

inline bool runningUnderEmulator() {
    const char* flag = std::getenv("KOVRA_EMULATED");
    return flag != nullptr && std::string_view(flag) == "1";
}

// 1 natively; `stride` under the emulator, announced with what it thins out.
inline int emulatorStride(int stride, const char* what) {
    if (!runningUnderEmulator()) return 1;
    std::printf("KOVRA_EMULATED=1: %s: one case in %d only\n", what, stride);
    return stride;
}

}  // namespace kovra::test
