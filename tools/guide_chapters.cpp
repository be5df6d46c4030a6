// The text of the manual: what a new clerk reads, chapter by chapter.
#include "tools/guide.h"

namespace filmeria {

// Returns a reference to one shared, read-only table instead of building a new vector on each
// call. The function-local static is built on the first call; since C++11 that first
// initialisation is thread-safe, and the object lives until the program exits. Every caller
// therefore sees the same chapters in the same order, and references or iterators into the vector
// stay valid for the whole run. The text is fixed at compile time, so changing the manual means
// editing these literals and rebuilding.
const std::vector<GuideChapter>& guideChapters() {
    // Each chapter is a braced aggregate in a fixed member order. First comes the title, then a
    // list of paragraphs, then a list of (key, caption) pairs such as "main" or "rientri". After
    // those come the how-to procedures, each a title with its ordered steps. The keyboard chapter
    // also fills a fifth list of (keys, description) rows and leaves the pair and procedure lists
    // as empty braces. The other chapters stop after the procedures, or leave them as {} as the
    // introduction does, so the trailing member takes its default. Adding a member in the middle
    // of the type would silently shift every entry here. The keyboard table holds the same key
    // more than once, such as Ctrl+P, Ctrl+T, Ctrl+R and Invio, each scoped to a different window
    // by its description, so it must stay a list and not become a map keyed by shortcut.
    static const std::vector<GuideChapter> chapters = {
        {QStringLiteral("Introduzione"),
         {QString::fromUtf8(
              "Filmeria Pro gestisce una videoteca o una grande raccolta privata di film da una sola "
              "postazione: l'archivio dei film con le locandine, l'archivio dei clienti e le schede "
              "di noleggio di ogni anno. Calcola i giorni e gli importi dei noleggi, controlla "
              "codici fiscali e partite IVA, stampa schede, tessere ed elenchi, esporta gli archivi "
              "in fogli di calcolo e documenti di testo."),
          QString::fromUtf8(
              "Dalla finestra principale si raggiungono i tre ambienti di lavoro (Archivio film, "
              "Archivio clienti, Gestione noleggi), i film in noleggio, le statistiche e le esportazioni. I "
              "pulsanti a "
              "destra aprono "
              "questa guida, le informazioni sul programma, la presentazione, la posta all'autore "
              "e chiudono il programma."),
          QString::fromUtf8("In ogni schermata il tasto Invio porta al campo successivo; sui pulsanti Invio "
                            "equivale a un clic. Passando con il mouse su un comando, la barra in basso ne "
                            "spiega l'uso.")},
         {{QStringLiteral("main"), QStringLiteral("La finestra principale")}},
         {}},
        {QStringLiteral("Accesso al programma"),
         {QString::fromUtf8("All'avvio il programma chiede la password di accesso. La password iniziale è "
                            "FILMERIA; maiuscole, minuscole e spazi ai lati non contano.")},
         {{QStringLiteral("login"), QStringLiteral("La finestra di accesso")},
          {QStringLiteral("cambiaPassword"), QStringLiteral("Il cambio della password")}},
         {{QStringLiteral("Entrare nel programma"),
           {QStringLiteral("Scrivere la password nella casella."),
            QStringLiteral("Premere Invio oppure OK.")}},
          {QStringLiteral("Cambiare la password"),
           {QStringLiteral("Nella finestra di accesso fare clic su \"Cambia password\"."),
            QStringLiteral("Scrivere la password attuale, poi la nuova due volte; Invio passa da un campo "
                           "all'altro."),
            QString::fromUtf8("Premere OK: la nuova password vale dal prossimo accesso.")}}}},
        {QStringLiteral("Archivio clienti"),
         {QString::fromUtf8(
             "La scheda cliente raccoglie i dati anagrafici, il codice fiscale, la partita IVA, il "
             "numero di tessera e le note. Le frecce in basso scorrono le schede; la casella tra "
             "le frecce mostra la posizione della scheda in archivio.")},
         {{QStringLiteral("clienti"), QStringLiteral("La scheda cliente")},
          {QStringLiteral("codFisc"), QStringLiteral("Il controllo del codice fiscale")},
          {QStringLiteral("avanzate"), QStringLiteral("La ricerca dei clienti")},
          {QStringLiteral("tessera"), QStringLiteral("La stampa della tessera")}},
         {{QStringLiteral("Registrare un nuovo cliente"),
           {QString::fromUtf8(
                "Fare clic su Nuovo: la scheda si svuota e la data di iscrizione è quella di oggi."),
            QString::fromUtf8("Compilare i campi; Invio porta al campo successivo."),
            QString::fromUtf8(
                "Per controllare il codice fiscale fare clic su OK accanto al campo; la finestra "
                "di controllo del codice fiscale verifica anche un codice scritto a parte."),
            QStringLiteral("Fare clic su Salva.")}},
          {QStringLiteral("Cercare un cliente"),
           {QString::fromUtf8("Fare clic su Cerca e scrivere una o più parole nei campi di ricerca."),
            QString::fromUtf8("Premere Trova: l'elenco mostra i clienti trovati."),
            QStringLiteral("Un doppio clic su una riga apre la scheda del cliente.")}},
          {QStringLiteral("Vedere i noleggi di un cliente"),
           {QString::fromUtf8(
               "Dalla scheda del cliente fare clic su \"Visualizza noleggi anno corrente\": si "
               "apre l'elenco delle sue schede di noleggio dell'anno.")}},
          {QStringLiteral("Stampare la tessera"),
           {QStringLiteral("Dalla scheda del cliente fare clic su \"Stampa tessera\"."),
            QString::fromUtf8(
                "Controllare i dati e l'intestazione del negozio, poi fare clic su Stampa.")}}}},
        {QStringLiteral("Archivio film"),
         {QString::fromUtf8(
             "La scheda film contiene titolo, nazione, anno, genere, durata, regia, cast, prezzo "
             "giornaliero, supporto, disponibilità, trama, codice e la locandina.")},
         {{QStringLiteral("films"), QStringLiteral("La scheda film")},
          {QStringLiteral("ricercaFilm"), QStringLiteral("La ricerca dei film")}},
         {{QStringLiteral("Registrare un nuovo film"),
           {QStringLiteral("Fare clic su Nuovo e compilare i campi."),
            QString::fromUtf8("Per la locandina fare clic sull'immagine e scegliere il file."),
            QStringLiteral("Fare clic su Salva.")}},
          {QStringLiteral("Cercare un film"),
           {QString::fromUtf8("Fare clic su Cerca, scegliere il criterio e scrivere la chiave di ricerca."),
            QString::fromUtf8("Premere Invio o \"Cerca in archivio\"; un doppio clic apre la scheda.")}},
          {QStringLiteral("Ottimizzare l'archivio"),
           {QString::fromUtf8("Dopo molte cancellazioni fare clic sull'icona \"Ottimizza archivio\": il "
                              "programma recupera lo spazio inutilizzato. Conviene fare prima una copia di "
                              "sicurezza.")}}}},
        {QStringLiteral("Gestione noleggi"),
         {QString::fromUtf8(
             "Ogni anno ha il suo archivio di schede di noleggio. Una scheda riporta il cliente, "
             "la data e fino a dieci film, ciascuno con le date di noleggio e di riconsegna, il "
             "prezzo giornaliero e l'importo.")},
         {{QStringLiteral("noleggi"), QStringLiteral("La scheda di noleggio")},
          {QStringLiteral("importaFilm"), QStringLiteral("La scelta di un film per la scheda")},
          {QStringLiteral("cercaNoleggio"), QStringLiteral("La ricerca delle schede")},
          {QStringLiteral("stampaNoleggio"), QStringLiteral("La stampa della scheda")}},
         {{QStringLiteral("Compilare una nuova scheda"),
           {QString::fromUtf8(
                "Scrivere l'anno e premere Apri; poi fare clic su Nuovo: il numero della scheda è "
                "proposto dal programma."),
            QString::fromUtf8(
                "Per il cliente fare clic sull'icona accanto al nome e sceglierlo con un doppio "
                "clic, oppure leggere la tessera con il lettore di codici a barre."),
            QString::fromUtf8("Per ogni film fare clic sull'icona della riga e sceglierlo, oppure leggere il "
                              "codice del film con il lettore: la riga si compila da sola e il cursore "
                              "passa al codice della riga dopo, pronto per il film successivo."),
            QString::fromUtf8(
                "Scegliere la data di riconsegna con il pulsante del calendario e fare clic sulla "
                "calcolatrice della riga: giorni e importo si calcolano da soli."),
            QString::fromUtf8("Fare clic su \"Calcola totale\", spuntare Saldato se il cliente ha pagato e "
                              "fare clic su Salva.")}},
          {QStringLiteral("Ritrovare una scheda"),
           {QString::fromUtf8("Fare clic su Cerca e compilare uno o più criteri (numero, data, cliente, "
                              "tessera, film)."),
            QString::fromUtf8("Premere Trova; un doppio clic su una riga riporta la scheda sullo schermo.")}},
          {QStringLiteral("Stampare la scheda"),
           {QString::fromUtf8("Con la scheda sullo schermo fare clic su Stampa, poi su Stampa nella finestra "
                              "che si apre. Senza stampante la scheda diventa un file PDF nella cartella "
                              "Stampe."),
            QString::fromUtf8("L'intestazione del negozio si imposta una volta con il comando Azienda.")}}}},
        {QStringLiteral("Film in noleggio e rientri"),
         {QString::fromUtf8(
              "La schermata \"Film in noleggio\" mostra i film che i clienti hanno ancora a casa: ogni "
              "riga di scheda con la data di noleggio e senza la data di riconsegna, in tutte le schede "
              "di tutti gli anni. Per ogni film dice da quanti giorni è fuori, chi lo ha, la tessera e "
              "i telefoni del cliente presi dall'archivio clienti. I film fuori da più giorni vengono "
              "per primi."),
          QString::fromUtf8(
              "Un film è in ritardo quando è fuori da più giorni di quanti ne indica la casella \"In "
              "ritardo dopo giorni\" (3 se non si cambia): la riga porta la scritta RITARDO e il conto "
              "in basso dice quanti film sono fuori e quanti in ritardo. Il numero scelto resta per le "
              "volte successive."),
          QString::fromUtf8(
              "Si apre dalla finestra principale con il pulsante \"Film in noleggio\" (Alt+R) oppure "
              "dalla scheda di noleggio con F8. La scheda del film, la ricerca dei film e la scelta "
              "di un film per la scheda dicono anch'esse quando un film è in noleggio e presso chi; "
              "prima di mettere in una scheda un film che risulta fuori, il programma lo chiede."),
          QString::fromUtf8("\"Stampa\" stampa l'elenco, \"Esporta\" lo scrive in un foglio di calcolo "
                            "nella cartella Esportazioni.")},
         {{QStringLiteral("rientri"), QStringLiteral("I film in noleggio")}},
         {{QStringLiteral("Registrare un film riconsegnato"),
           {QString::fromUtf8("Aprire \"Film in noleggio\" (Alt+R dalla finestra principale, F8 dalla "
                              "scheda di noleggio): il cursore è già nel campo Rientro."),
            QString::fromUtf8("Leggere il codice del film con il lettore, oppure scriverlo e premere Invio."),
            QString::fromUtf8(
                "Si apre la scheda del film con la data di riconsegna di oggi, i giorni, l'importo e "
                "il totale già calcolati, e il cursore su Saldato."),
            QString::fromUtf8("Se il cliente paga premere la barra spaziatrice (o Ctrl+D), poi Ctrl+S per "
                              "salvare.")}},
          {QStringLiteral("Registrare un film lasciato nella cassetta a negozio chiuso"),
           {QString::fromUtf8("Nella casella della data accanto a Rientro scegliere il giorno in cui il "
                              "film è stato riconsegnato (F4 apre il calendario); di solito è oggi."),
            QString::fromUtf8("Leggere il codice del film e premere Invio: la scheda si apre con quella "
                              "data di riconsegna, e i giorni e l'importo contati fino a quel giorno."),
            QString::fromUtf8("Un giorno che deve ancora venire non è accettato.")}},
          {QStringLiteral("Trovare chi ha un film"),
           {QString::fromUtf8(
                "Scrivere nel campo Cerca una parte del codice o del titolo del film, del nome del "
                "cliente o della tessera: l'elenco mostra solo le righe che la contengono."),
            QString::fromUtf8("Un doppio clic (o Invio) su una riga apre la sua scheda di noleggio.")}}}},
        {QStringLiteral("Statistiche"),
         {QString::fromUtf8(
              "La schermata \"Statistiche\" riassume un anno di noleggi: per ogni mese le schede, i film "
              "noleggiati, l'incasso, quanto è saldato e quanto resta da saldare; i dieci film più "
              "noleggiati, i dieci clienti con più schede e il loro incasso, i film noleggiati in ogni "
              "giorno della settimana. L'incasso di ogni mese è affiancato a quello dell'anno prima."),
          QString::fromUtf8(
              "Si apre dalla finestra principale con il pulsante \"Statistiche\" (Alt+S), sull'anno in "
              "corso, oppure dalla scheda di noleggio con F9, sull'anno della scheda. Si sceglie "
              "l'anno nella casella Anno e si preme \"Aggiorna\"."),
          QString::fromUtf8(
              "Ogni grafico ha la sua pagina; \"Tabelle\" (Ctrl+T) mostra al posto dei grafici le "
              "tabelle con le stesse cifre, \"Grafici\" li riporta. Una scheda con una data che non è "
              "dell'anno o con un totale non valido non entra in nessun mese: è contata nella riga "
              "\"Altro\" ed elencata nella pagina \"Altro\", perché si possa correggerla."),
          QString::fromUtf8(
              "\"Stampa\" stampa i grafici e le tabelle su fogli A4 (senza stampante, un file PDF "
              "nella cartella Stampe); \"Esporta\" scrive una cartella di lavoro con un foglio per "
              "tabella, gli importi come numeri e il grafico degli incassi, nella cartella "
              "Esportazioni.")},
         {{QStringLiteral("statistiche"), QStringLiteral("Le statistiche dell'anno")}},
         {{QStringLiteral("Confrontare due anni"),
           {QString::fromUtf8("Aprire \"Statistiche\" e scrivere l'anno nella casella Anno."),
            QString::fromUtf8("Premere \"Aggiorna\": nel primo grafico le colonne scure sono l'anno "
                              "scelto, quelle chiare l'anno prima.")}},
          {QStringLiteral("Sapere quanto resta da incassare"),
           {QString::fromUtf8("Nella pagina \"Saldato e da saldare\" la parte arancione di ogni colonna è "
                              "quanto resta da saldare in quel mese; il totale dell'anno è scritto in "
                              "alto.")}}}},
        {QStringLiteral("Il cliente al banco"),
         {QString::fromUtf8(
              "Quando nella scheda di noleggio si legge la tessera del cliente (o lo si sceglie con "
              "Importa dati cliente), sotto la scheda compare una riga che lo riassume: i film che ha "
              "in noleggio e quanti sono in ritardo, le schede non saldate con quanto deve, la data "
              "dell'ultima visita. La riga legge tutti i file anno dell'archivio noleggi."),
          QString::fromUtf8(
              "Se il cliente ha film in ritardo o schede da saldare, prima del primo film di una "
              "scheda nuova il programma lo dice una volta (\"Il cliente ha 1 film in ritardo e "
              "12,50 € da saldare. Proseguire?\"): rispondendo No il film non entra nella scheda."),
          QString::fromUtf8("Un clic sulla riga, o F7, apre lo storico del cliente.")},
         {{QStringLiteral("sintesi"), QStringLiteral("La riga del cliente sotto la scheda")}},
         {{QStringLiteral("Vedere chi è il cliente prima di noleggiare"),
           {QString::fromUtf8("Aprire la scheda di noleggio e fare clic su Nuovo (Ctrl+N)."),
            QString::fromUtf8("Leggere la tessera nel campo Tessera e premere Invio: compare la riga del "
                              "cliente."),
            QString::fromUtf8("Se il programma chiede di proseguire, ricordare al cliente i film in "
                              "ritardo o il saldo, poi rispondere Sì per continuare.")}}}},
        {QStringLiteral("Storico clienti e film"),
         {QString::fromUtf8(
              "\"Storico cliente\" elenca tutte le schede di una tessera in tutti gli anni, dalle più "
              "recenti, con i film, i giorni, gli importi e se la scheda è saldata; sotto l'elenco le "
              "schede, i film, l'incasso e quanto resta da saldare. La casella Anno mostra un solo "
              "anno. Si apre dalla scheda cliente (Storico cliente, Ctrl+H) e dalla scheda di noleggio "
              "(F7). Un doppio clic o Invio su una riga apre la sua scheda di noleggio."),
          QString::fromUtf8(
              "\"Storico film\" elenca tutti i noleggi di un codice di film: cliente, date, giorni, "
              "importo; sotto, i noleggi, l'incasso e l'ultimo cliente che lo ha avuto. Si apre dalla "
              "scheda film (Storico accanto al codice, Ctrl+H) e dalla ricerca film (Storico film)."),
          QString::fromUtf8(
              "\"Film mai noleggiati\" (Ctrl+Maiusc+H nella scheda film) elenca i film dell'archivio "
              "che nessuna scheda di noleggio nomina: il magazzino che non rende."),
          QString::fromUtf8(
              "Ogni elenco si stampa (Stampa) e si esporta in un foglio di calcolo (Esporta). Gli "
              "stessi elenchi escono dal programma di servizio: filmeria-archivi storico CARTELLA "
              "--tessera N, oppure --film CODICE.")},
         {{QStringLiteral("storicoCliente"), QStringLiteral("Lo storico di un cliente")},
          {QStringLiteral("storicoFilm"), QStringLiteral("Lo storico di un film")},
          {QStringLiteral("maiNoleggiati"), QStringLiteral("I film mai noleggiati")}},
         {{QStringLiteral("Ritrovare una vecchia scheda di un cliente"),
           {QString::fromUtf8("Nella scheda cliente fare clic su \"Storico cliente\" (Ctrl+H)."),
            QString::fromUtf8("Scegliere l'anno nella casella Anno, se serve."),
            QString::fromUtf8("Fare doppio clic sulla scheda: si apre nella scheda di noleggio.")}}}},
        {QStringLiteral("Solleciti"),
         {QString::fromUtf8(
              "Da \"Film in noleggio\" il pulsante Solleciti (F6) mostra chi chiamare oggi: i clienti "
              "con film in ritardo, ciascuno con i suoi telefoni e l'e-mail dell'archivio clienti, i "
              "film e i giorni di ritardo, chi ha il ritardo maggiore per primo."),
          QString::fromUtf8(
              "\"Stampa elenco\" stampa l'elenco delle telefonate. \"Lettera\" stampa una lettera di "
              "sollecito su un foglio A4 con l'intestazione del negozio per il cliente della riga "
              "scelta, \"Tutte le lettere\" una per ogni cliente. \"E-mail\" (o Invio) apre un "
              "messaggio al cliente già scritto nel programma di posta del computer.")},
         {{QStringLiteral("solleciti"), QStringLiteral("I clienti da sollecitare")}},
         {{QStringLiteral("Sollecitare i film in ritardo"),
           {QString::fromUtf8("Aprire \"Film in noleggio\" (Alt+R o F8) e premere Solleciti (F6)."),
            QString::fromUtf8("Telefonare seguendo l'elenco stampato, oppure scegliere un cliente e "
                              "premere Lettera o E-mail.")}}}},
        {QStringLiteral("Riepilogo del giorno"),
         {QString::fromUtf8(
              "Il riepilogo del giorno dice alla cassa che cosa ha portato una giornata: le schede "
              "emesse e i loro totali (saldati e da saldare), i film noleggiati, i film rientrati con "
              "i loro importi e le schede saldate. Si apre con F10 dalla scheda di noleggio o con "
              "\"Riepilogo del giorno\" dalle statistiche; il giorno è oggi, se ne sceglie un altro "
              "nella casella Giorno (F4 apre il calendario)."),
          QString::fromUtf8(
              "Stampa (Ctrl+P) lo stampa su una pagina A4 con l'intestazione del negozio. Le stesse "
              "cifre escono dal programma di servizio: filmeria-archivi giorno CARTELLA gg/mm/aaaa.")},
         {{QStringLiteral("riepilogo"), QStringLiteral("Il riepilogo del giorno")}},
         {{QStringLiteral("Chiudere la cassa"),
           {QString::fromUtf8("Dalla scheda di noleggio premere F10."),
            QString::fromUtf8("Confrontare le schede saldate con il contante in cassa; premere Stampa "
                              "per tenere il foglio.")}}}},
        {QStringLiteral("Copie di sicurezza"),
         {QString::fromUtf8(
              "Ogni giorno, quando si chiude il programma, una copia di tutti gli archivi e delle "
              "impostazioni va nella cartella \"Copie di sicurezza Filmeria Pro\" della cartella "
              "personale (o in quella scelta, per esempio una chiavetta USB o un disco di rete); le "
              "ultime sette restano, le più vecchie si tolgono. La chiusura non aspetta la copia e una "
              "copia che non riesce non lascia file a metà: all'avvio successivo la finestra principale "
              "lo dice, come dice se l'ultima copia ha più di tre giorni."),
          QString::fromUtf8(
              "Il pulsante \"Copia di sicurezza\" della finestra principale (Alt+B) fa una copia subito, "
              "nella cartella scelta (l'ultima usata, quella delle copie automatiche o una chiavetta "
              "inserita), con la barra di avanzamento; Annulla la ferma senza lasciare nulla. Nella stessa "
              "finestra si attiva o disattiva la copia automatica, se ne sceglie la cartella e il numero "
              "di copie da tenere."),
          QString::fromUtf8(
              "\"Ripristina una copia...\" mostra che cosa contiene la copia scelta (la data, i film, i "
              "clienti, le schede di ogni anno, l'intestazione) prima di cambiare qualcosa; il ripristino "
              "conserva gli archivi sostituiti in una sottocartella datata e dice dove. \"Verifica "
              "archivi\" controlla ogni archivio record per record e dice quale file e quale record "
              "vanno controllati."),
          QString::fromUtf8(
              "I lavori lunghi (ripristino, verifica, ottimizzazione dell'archivio dei film, stampa di "
              "un elenco, esportazioni, statistiche di un anno) mostrano dopo mezzo secondo una finestra "
              "con la barra di avanzamento e il tempo che manca. Dove fermarsi non lascia nulla a metà "
              "(verifica, esportazioni, stampa di un elenco in un file PDF) la finestra ha il pulsante "
              "Annulla; la stampa su una stampante, l'ottimizzazione e il ripristino vanno fino in "
              "fondo.")},
         {{QStringLiteral("copia"), QStringLiteral("La copia di sicurezza")}},
         {{QStringLiteral("Portare una copia su una chiavetta USB"),
           {QString::fromUtf8("Inserire la chiavetta e premere Alt+B nella finestra principale."),
            QString::fromUtf8(
                "Scegliere la chiavetta nell'elenco delle cartelle e premere \"Copia adesso\"."),
            QString::fromUtf8("Attendere il messaggio che dice dove è stata scritta la copia.")}}}},
        {QStringLiteral("I tasti del banco"),
         {QString::fromUtf8("Al banco si lavora anche senza mouse. Il tasto Tab passa da un campo o da un "
                            "pulsante all'altro, Invio porta al campo successivo o preme il pulsante "
                            "scelto; negli elenchi di scelta Invio prende la riga evidenziata.")},
         {},
         {},
         {{QStringLiteral("Alt+F, Alt+C, Alt+N"),
           QString::fromUtf8("Finestra principale: Archivio film, Archivio clienti, Gestione noleggi")},
          {QStringLiteral("Alt+R, Alt+S, Alt+E, Alt+G"),
           QString::fromUtf8("Finestra principale: Film in noleggio, Statistiche, Esporta in Excel, Guida")},
          {QStringLiteral("Alt+B"), QString::fromUtf8("Finestra principale: Copia di sicurezza")},
          {QString::fromUtf8("Frecce, Tab, Invio"),
           QString::fromUtf8("Finestra principale: passare da un pulsante all'altro e aprirlo")},
          {QStringLiteral("Ctrl+N, Ctrl+S, Ctrl+F"),
           QStringLiteral("Scheda film, scheda cliente e scheda di noleggio: Nuovo, Salva, Cerca")},
          {QStringLiteral("Ctrl+Canc"),
           QStringLiteral("Scheda film, scheda cliente e scheda di noleggio: Elimina")},
          {QString::fromUtf8("Ctrl+Pag↑, Ctrl+Pag↓"),
           QStringLiteral("Scheda film, scheda cliente e scheda di noleggio: scheda precedente, successiva")},
          {QString::fromUtf8("Ctrl+Maiusc+Pag↑, Ctrl+Maiusc+Pag↓"),
           QStringLiteral("Scheda film, scheda cliente e scheda di noleggio: prima, ultima scheda")},
          {QStringLiteral("F1"), QStringLiteral("Scheda film, scheda cliente e scheda di noleggio: Guida")},
          {QStringLiteral("Esc"),
           QString::fromUtf8("Scheda film, scheda cliente e scheda di noleggio: Esci (se la scheda non è "
                             "salvata, il programma chiede prima di uscire)")},
          {QStringLiteral("Ctrl+W"), QStringLiteral("Scheda film e scheda cliente: Esporta scheda")},
          {QStringLiteral("Ctrl+L"), QStringLiteral("Scheda cliente e scheda di noleggio: Esporta archivio")},
          {QStringLiteral("Ctrl+G, Ctrl+Maiusc+G"),
           QStringLiteral("Scheda film: Cerca sul Web, Vai al sito del film")},
          {QStringLiteral("Ctrl+I, Ctrl+Maiusc+I"),
           QString::fromUtf8("Scheda film: Importa foto locandina, locandina nelle dimensioni reali")},
          {QStringLiteral("Ctrl+O"), QStringLiteral("Scheda film: Ottimizza archivio")},
          {QStringLiteral("Ctrl+Maiusc+F, Ctrl+Maiusc+I"),
           QStringLiteral("Scheda cliente: controlla codice fiscale, controlla partita IVA")},
          {QStringLiteral("Ctrl+P, Ctrl+R, Ctrl+M"),
           QStringLiteral("Scheda cliente: Stampa tessera, Visualizza noleggi anno corrente, Invia e-mail")},
          {QStringLiteral("Ctrl+P"), QStringLiteral("Scheda di noleggio: Stampa")},
          {QStringLiteral("Ctrl+T"), QStringLiteral("Scheda di noleggio: Calcola totale")},
          {QStringLiteral("Ctrl+R"),
           QString::fromUtf8("Scheda di noleggio: Calcola la riga del film su cui è il cursore")},
          {QStringLiteral("Ctrl+D"), QStringLiteral("Scheda di noleggio: Saldato (spunta o toglie)")},
          {QStringLiteral("F4"),
           QString::fromUtf8("In un campo data della scheda, nella data della ricerca schede, nella data "
                             "del rientro e nel giorno del riepilogo: il calendario")},
          {QStringLiteral("F7"), QString::fromUtf8("Scheda di noleggio: Storico del cliente della scheda")},
          {QStringLiteral("F10"),
           QString::fromUtf8("Scheda di noleggio e statistiche: Riepilogo del giorno")},
          {QStringLiteral("F6"), QString::fromUtf8("Film in noleggio: Solleciti")},
          {QStringLiteral("Ctrl+H"),
           QString::fromUtf8("Scheda cliente: Storico cliente; scheda film e ricerca film: Storico film")},
          {QStringLiteral("Ctrl+Maiusc+H"), QString::fromUtf8("Scheda film: Film mai noleggiati")},
          {QStringLiteral("Ctrl+P"), QString::fromUtf8("Riepilogo del giorno: Stampa")},
          {QStringLiteral("F8"),
           QString::fromUtf8("Scheda di noleggio: Film in noleggio e rientri (se la scheda non è salvata, il "
                             "programma chiede prima)")},
          {QStringLiteral("F9"),
           QString::fromUtf8("Scheda di noleggio: Statistiche dell'anno della scheda (se la scheda non è "
                             "salvata, il programma chiede prima)")},
          {QStringLiteral("Invio"), QStringLiteral("Statistiche: nella casella Anno, Aggiorna")},
          {QStringLiteral("Ctrl+T"), QStringLiteral("Statistiche: tabelle al posto dei grafici, e ritorno")},
          {QString::fromUtf8("Ctrl+Tab, Ctrl+Pag↓"),
           QString::fromUtf8("Statistiche: pagina successiva (Ctrl+Maiusc+Tab, Ctrl+Pag↑: precedente)")},
          {QStringLiteral("Invio"),
           QString::fromUtf8("Negli elenchi di scelta del film e del cliente: prende la riga evidenziata")}}},
        {QStringLiteral("Esportazioni"),
         {QString::fromUtf8("Gli archivi dei clienti, dei noleggi e dei film si esportano in un foglio di "
                            "calcolo o in un documento di testo, che si apre subito con il programma del "
                            "computer. I file restano nella cartella Esportazioni.")},
         {{QStringLiteral("expContatti"), QStringLiteral("L'esportazione dell'archivio film")}},
         {{QStringLiteral("Esportare in un foglio di calcolo"),
           {QString::fromUtf8(
                "L'archivio film si esporta dalla finestra principale con \"Esporta in Excel\"; "
                "clienti e noleggi con il comando Esporta delle loro schermate."),
            QString::fromUtf8("Scegliere la vista con i comandi in alto e controllare la griglia."),
            QString::fromUtf8(
                "Fare clic sul comando del foglio di calcolo (Excel) o del documento (Word).")}}}},
    };
    // The vector's order is the order in which chapters appear, from the introduction to the
    // exports. Inserting or moving an entry changes the position of every chapter after it for any
    // code that counts chapters by index.
    return chapters;
}

} // namespace filmeria
