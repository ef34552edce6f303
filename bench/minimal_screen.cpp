// The least a C++ program does to show what KOVRA shows when its input is
// empty: the instruction screen and the first question, through std::cout.
// scripts/bench-program.sh times its start beside KOVRA's and checks that
// both write the same bytes.
#include <iostream>
#include <string_view>

#include "dialogue/texts.hpp"

int main() {
    for (const std::string_view line : kovra::texts::instructionScreen) std::cout << line << '\n';
    std::cout << kovra::texts::monthPrompt << '\n';
}
