#pragma once
// The companion's answer to arguments it cannot take, the same from both of its programs.
#include <iostream>
#include <string>

namespace filmeria {

inline int companionUsageError(const std::string& why) {
    std::cerr << "filmeria-archivi: " << why << "\n"
              << "Usare \"filmeria-archivi --help\" per l'elenco dei comandi.\n";
    return 2;
}

} // namespace filmeria
