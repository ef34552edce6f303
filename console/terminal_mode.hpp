// A terminal switched to key-by-key reading for as long as this object lives.
#pragma once

#include <memory>

namespace kovra {

class KeyByKeyMode {
public:
    // Non-canonical input, no echo, no extended input processing; signals
    // from the keyboard (Ctrl-C, Ctrl-Z, Ctrl-\) stay on. Null when `fd`
    // cannot be switched. One at a time per process.
    static std::unique_ptr<KeyByKeyMode> enter(int fd);
    // Restores the terminal's settings as they were found.
    ~KeyByKeyMode();
    // Whether the process was continued after a stop (SIGCONT) since the
    // last call that cleared it; `clear` false only looks.
    static bool continuedSince(bool clear);
    KeyByKeyMode(const KeyByKeyMode&) = delete;
    KeyByKeyMode& operator=(const KeyByKeyMode&) = delete;

private:
    KeyByKeyMode() = default;
};

}  // namespace kovra
