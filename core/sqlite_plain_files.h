#pragma once
// SQLite opens the film archive and its journal with the system's open(), which waits for ever
// on a pipe planted at the name and follows a link planted at the journal's. Made SQLite's
// default once, the guard below refuses those names instead: whatever is at the archive's name
// must be a plain file, whatever is at a journal's name a plain file and not a link.
#include <string>

namespace filmeria {

// Installs the guard; every later connection of the process opens through it. Idempotent.
void guardSqliteFiles();

// The refusal the guard made last in this thread ("'/…/Film.db-journal' non è un file ma una
// pipe: …"), then forgotten; empty when it refused nothing since the last call.
std::string takeSqliteFileRefusal();

} // namespace filmeria
