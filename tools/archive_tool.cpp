// filmeria-archivi: the archive companion of Filmeria Pro, for scripts and support: exports,
// checks, backups, restores and reprints of the store's archives. It speaks Italian, as the
// program does; its table of commands below makes its help, the manual in short (see also
// filmeria-archivi(1), which a test compares with it).
#include "core/posix_file.h"
#include "core/shipped_files.h"
#include "tools/archive_report.h"
#include "tools/automatic_copy.h"
#include "tools/backup.h"
#include "tools/companion_usage.h"
#include "tools/stream_progress.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Arguments = std::vector<std::string>; // the command's name first, then its arguments

// One command of the companion: its name and arguments as the help shows them, its help, and
// the handler, which returns the exit status, or nullopt for arguments it does not take. A row
// without a handler is another form of the command above it, shown in the help only.
struct Command {
    const char* name;
    const char* arguments;
    const char* help;
    std::function<std::optional<int>(const Arguments& args, char** argv)> run;
};

constexpr const char* kPrintingTool = "filmeria-archivi-stampa";

// Printing and office files need the toolkit's graphics and the printing system, which take
// longer to load than a check takes to run: those commands are a program of their own beside
// this one, which it becomes (same arguments, same output and exit status).
int runPrintingCommands(char** argv) {
    const std::vector<std::string> candidates = filmeria::shippedFileCandidates(kPrintingTool);
    if (candidates.empty())
        return filmeria::companionUsageError("impossibile trovare il programma di stampa");
    for (const std::string& candidate : candidates) {
        if (::access(candidate.c_str(), X_OK) == 0) {
            ::execv(candidate.c_str(), argv);
            std::cerr << "filmeria-archivi: impossibile avviare " << candidate << ": "
                      << filmeria::systemErrorText(errno) << "\n";
            return 2;
        }
    }
    std::cerr << "filmeria-archivi: manca il programma di stampa " << kPrintingTool
              << " (si reinstalli Filmeria Pro)\n";
    return 2;
}

// How the long commands show their progress this run (see runCommand).
filmeria::ProgressShown progressShown = filmeria::ProgressShown::Not;

const std::vector<Command>& commands() {
    static const std::vector<Command> table{
        {"export", "FILE",
         "scrive l'archivio (Clienti.pro, un file anno .nol o Film.db)\n"
         "come CSV in UTF-8 sull'uscita standard\n",
         [](const Arguments& args, char** argv) -> std::optional<int> {
             if (args.size() == 2)
                 return filmeria::exportArchive(args[1], std::cout, std::cerr);
             return runPrintingCommands(argv);
         }},
        {"export",
         "FILE --xlsx OUT.xlsx",
         "scrive la vista completa della schermata di esportazione come\nfoglio di calcolo\n",
         {}},
        {"export", "FILE --docx OUT.docx", "... come tabella per videoscrittura (clienti e noleggi)\n", {}},
        {"check", "FILE",
         "conta i record e segnala i danni: lunghezze oltre la capacità,\n"
         "frammenti, campi Saldato, importi non scritti dal programma,\n"
         "locandine illeggibili\n",
         [](const Arguments& args, char**) -> std::optional<int> {
             if (args.size() != 2)
                 return std::nullopt;
             filmeria::StreamProgress progress(std::cerr, "verifica", progressShown);
             return filmeria::checkArchive(args[1], std::cout, std::cerr, &progress);
         }},
        {"backup", "CARTELLA FILE.zip",
         "copia di sicurezza di archivi e impostazioni, con un indice\ndi dimensioni e SHA-256\n",
         [](const Arguments& args, char**) -> std::optional<int> {
             if (args.size() != 3)
                 return std::nullopt;
             filmeria::StreamProgress progress(std::cerr, "scrittura", progressShown);
             return filmeria::backupDataFolder(args[1], args[2], std::cerr, std::cerr, &progress);
         }},
        {"copia-automatica", "CARTELLA [--il gg/mm/aaaa]",
         "la copia automatica che il programma fa alla chiusura, una\n"
         "volta al giorno: nella cartella scelta nel Tessera.ini, o in\n"
         "\"Copie di sicurezza Filmeria Pro\" nella cartella personale,\n"
         "tenendo le ultime copie; annota l'esito nel Tessera.ini (con\n"
         "--il, come fatta quel giorno: il giorno del programma)\n",
         [](const Arguments& args, char**) -> std::optional<int> {
             if (args.size() == 2)
                 return filmeria::runAutomaticCopy(args[1], {}, std::cout, std::cerr);
             if (args.size() == 4 && args[2] == "--il")
                 return filmeria::runAutomaticCopy(args[1], args[3], std::cout, std::cerr);
             return std::nullopt;
         }},
        {"contenuto", "FILE.zip",
         "che cosa contiene una copia di sicurezza, prima di ripristinarla:\n"
         "data, film, clienti, schede per anno, intestazione\n",
         [](const Arguments& args, char**) -> std::optional<int> {
             if (args.size() != 2)
                 return std::nullopt;
             return filmeria::describeBackup(args[1], std::cout, std::cerr);
         }},
        {"restore", "FILE.zip CARTELLA [--sovrascrivi]",
         "verifica l'intera copia, poi ripristina; senza --sovrascrivi\n"
         "non tocca gli archivi esistenti, con --sovrascrivi li conserva\n"
         "in una sottocartella datata\n",
         [](const Arguments& args, char**) -> std::optional<int> {
             if (args.size() != 3 && !(args.size() == 4 && args[3] == "--sovrascrivi"))
                 return std::nullopt;
             filmeria::StreamProgress progress(std::cerr, "ripristino", progressShown);
             return filmeria::restoreDataFolder(args[1], args[2], args.size() == 4, std::cerr, std::cerr,
                                                &progress);
         }},
        {"stampa", "FILEANNO POSIZIONE [--pdf OUT.pdf]",
         "ristampa la scheda alla POSIZIONE del file anno (es. 2009.nol)\n"
         "con l'intestazione del Tessera.ini accanto, sulla stampante\n"
         "predefinita o in un file PDF\n",
         [](const Arguments&, char** argv) -> std::optional<int> { return runPrintingCommands(argv); }},
        {"in-noleggio", "CARTELLA [--al gg/mm/aaaa]",
         "elenca i film in noleggio (con la data di noleggio e senza\n"
         "quella di riconsegna) di tutti i file anno della cartella,\n"
         "con i giorni trascorsi, separati da \";\"\n",
         [](const Arguments& args, char**) -> std::optional<int> {
             if (args.size() == 2)
                 return filmeria::reportFilmsOut(args[1], {}, std::cout, std::cerr);
             if (args.size() == 4 && args[2] == "--al")
                 return filmeria::reportFilmsOut(args[1], args[3], std::cout, std::cerr);
             return std::nullopt;
         }},
        {"storico", "CARTELLA --tessera N | --film CODICE",
         "tutte le schede di una tessera, o tutti i noleggi di un\n"
         "film, in tutti i file anno della cartella, dai più recenti,\n"
         "separati da \";\"\n",
         [](const Arguments& args, char**) -> std::optional<int> {
             if (args.size() != 4 || (args[2] != "--tessera" && args[2] != "--film"))
                 return std::nullopt;
             return filmeria::reportHistory(args[1], args[2], args[3], std::cout, std::cerr);
         }},
        {"giorno", "CARTELLA gg/mm/aaaa",
         "riepilogo del giorno: schede emesse (saldate, da saldare),\n"
         "film noleggiati e rientrati, schede saldate, separati da \";\"\n",
         [](const Arguments& args, char**) -> std::optional<int> {
             if (args.size() != 3)
                 return std::nullopt;
             return filmeria::reportDay(args[1], args[2], std::cout, std::cerr);
         }},
        {"statistiche", "CARTELLA ANNO",
         "incassi del file anno mese per mese (schede, film, incasso,\n"
         "saldato, da saldare), separati da \";\"\n",
         [](const Arguments& args, char**) -> std::optional<int> {
             if (args.size() != 3)
                 return std::nullopt;
             return filmeria::reportStatistics(args[1], args[2], std::cout, std::cerr);
         }},
    };
    return table;
}

// The help, made from the table: each form with its arguments, its help beside it from the 33rd
// column (below it when the form is longer).
std::string usageText() {
    constexpr std::size_t kHelpColumn = 32;
    std::string text = "Uso: filmeria-archivi COMANDO ARGOMENTI\n"
                       "Esporta, verifica, copia, ripristina e ristampa gli archivi di Filmeria Pro.\n"
                       "\n"
                       "Comandi:\n";
    const auto entry = [&](const std::string& form, std::string_view help) {
        std::string line = "  " + form;
        if (line.size() + 1 > kHelpColumn)
            line += "\n" + std::string(kHelpColumn, ' ');
        else
            line.append(kHelpColumn - line.size(), ' ');
        for (std::size_t start = 0; start < help.size();) {
            const std::size_t end = help.find('\n', start);
            text += (start == 0 ? line : std::string(kHelpColumn, ' ')) +
                    std::string(help.substr(start, end - start)) + "\n";
            start = end + 1;
        }
    };
    for (const Command& command : commands())
        entry(std::string(command.name) + " " + command.arguments, command.help);
    entry("--avanzamento", "con check, backup e restore: l'avanzamento come righe\n"
                           "\"fase: N%\" sull'uscita degli errori (su un terminale è\n"
                           "mostrato comunque, altrimenti mai)\n");
    entry("--help", "mostra questo testo\n");
    entry("--version", "mostra la versione\n");
    return text +
           "\n"
           "Codici di uscita: 0 riuscito; 1 problemi trovati (check), file non salvati perché illeggibili\n"
           "(backup), copia rifiutata (restore), posizione inesistente (stampa) o file anno non letti\n"
           "(in-noleggio, storico, giorno); 2 file illeggibile,\n"
           "scrittura o stampa non riuscita, uso errato.\n";
}

// "uso: filmeria-archivi export FILE [--xlsx OUT.xlsx | --docx OUT.docx]": every form of the
// command, its arguments beyond the first form's shown as options.
std::string usageOf(const std::string& name) {
    std::string first;
    std::vector<std::string> others;
    for (const Command& command : commands()) {
        if (command.name != name)
            continue;
        if (first.empty())
            first = command.arguments;
        else
            others.emplace_back(std::string(command.arguments).substr(first.size() + 1));
    }
    std::string usage = "uso: filmeria-archivi " + name + " " + first;
    for (std::size_t i = 0; i < others.size(); ++i)
        usage += (i == 0 ? " [" : " | ") + others[i] + (i + 1 == others.size() ? "]" : "");
    return usage;
}

} // namespace

// What the command wrote must have reached its destination: a full disk, a file-size limit or a
// closed pipe is a failure with its reason, never success with part of the output.
int outputWritten(int code) {
    errno = 0;
    std::cout.flush();
    const bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!failed)
        return code;
    // The stream keeps no reason of its own: the system is asked again by writing one byte more
    // to an output that failed already.
    if (errno == 0 && ::write(STDOUT_FILENO, "\n", 1) == 1)
        errno = EIO;
    const int error = errno != 0 ? errno : EIO;
    std::cerr << "filmeria-archivi: impossibile scrivere l'uscita: " << filmeria::systemErrorText(error)
              << "\n";
    return 2;
}

int runCommand(int argc, char** argv) {
    Arguments args(argv + std::min(argc, 1), argv + argc);
    progressShown = filmeria::progressShown(args, ::isatty(STDERR_FILENO) == 1);
    if (args.empty())
        return filmeria::companionUsageError("manca il comando");
    const std::string& name = args[0];
    if (name == "--help" || name == "-h") {
        std::cout << usageText();
        return 0;
    }
    if (name == "--version") {
        std::cout << "filmeria-archivi (Filmeria Pro) " << FILMERIA_VERSION << "\n";
        return 0;
    }
    for (const Command& command : commands()) {
        if (command.name != name || !command.run)
            continue;
        if (const std::optional<int> code = command.run(args, argv))
            return *code;
        return filmeria::companionUsageError(usageOf(name));
    }
    return filmeria::companionUsageError("comando sconosciuto \"" + name + "\"");
}

int main(int argc, char** argv) {
    // A write beyond the file-size limit fails with a message, as in the program.
    filmeria::ignoreFileSizeSignal();
    return outputWritten(runCommand(argc, argv));
}
