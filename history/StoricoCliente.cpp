/*
 * Shows one card's slips from every year file, each slip line followed by a line per film, with a
 * year combo that narrows both the list and the totals. setCustomer must come before the window is
 * shown, because load, run by the frame on each showing, reads the history of the card stored
 * then. load fills the combo and calls showYear, which builds the lines and their slips from
 * history_. Later changes of year call showYear again without rereading the files, and table
 * applies the same year filter for the spreadsheet.
 */
#include "history/StoricoCliente.h"

#include "platform/qt_text.h"
#include "platform/services.h"
#include "screenkit/controls.h"
#include "screenkit/screen_style.h"

#include <QComboBox>
#include <QLabel>

namespace filmeria {

TfrmStoricoCliente::TfrmStoricoCliente(Services& services)
    : HistoryList(services, "frmStoricoCliente", QStringLiteral(" Storico cliente")) {
    lblTitolo->setGeometry(12, 12, 640, 20);
    makeLabel(this, QStringLiteral("Anno:"), {676, 14, 50, 18}, style::verdana(8));
    cboAnno = new QComboBox(this);
    cboAnno->setObjectName("cboAnno");
    cboAnno->setGeometry(728, 10, 160, 24);
    // A change of year only rebuilds the list from the history already read.
    connect(cboAnno, &QComboBox::currentIndexChanged, this, [this] { showYear(); });
    printTitle_ = QStringLiteral("Storico cliente");
}

void TfrmStoricoCliente::setCustomer(const QString& card, const QString& name) {
    card_ = card.trimmed();
    name_ = name.trimmed();
}

void TfrmStoricoCliente::load() {
    lblTitolo->setText(QStringLiteral("Storico cliente: %1 - tessera %2").arg(name_, card_));
    history_ = customerHistory(services_.folder.toStdString(), toCp1252(card_));
    {
        // Silences the combo while it is refilled, so clear and addItem do not run showYear on a
        // half-built list; showYear runs once below.
        const QSignalBlocker quiet(cboAnno);
        cboAnno->clear();
        // Entry 0 stands for every year.
        cboAnno->addItem(QStringLiteral("Tutti gli anni"));
        for (const std::string& year : history_.years())
            cboAnno->addItem(fromCp1252(year));
    }
    showYear();
    for (const UnreadableYearFile& file : history_.unreadable)
        tellUnreadable(fromCp1252(file.file), file.reason);
}

std::string TfrmStoricoCliente::yearChosen() const {
    // An empty combo (index -1) or "Tutti gli anni" (index 0) gives the empty string, which
    // showYear, table and totals take as every year.
    return cboAnno->currentIndex() <= 0 ? std::string() : toCp1252(cboAnno->currentText());
}

void TfrmStoricoCliente::showYear() {
    const std::string year = yearChosen();
    LineList lines;
    std::vector<std::optional<ChosenHistorySlip>> slips;
    for (const HistorySlip& slip : history_.slips) {
        if (!year.empty() && slip.year != year)
            continue;
        // The slip's line chooses row 1; each film line below chooses its own row, so lines and
        // slips stay one for one.
        const ChosenHistorySlip chosen{fromCp1252(slip.year), slip.position, 1};
        lines.push_back(customerHistorySlipLine(slip));
        slips.emplace_back(chosen);
        for (const HistoryFilm& film : slip.films) {
            lines.push_back(customerHistoryFilmLine(film));
            slips.push_back(ChosenHistorySlip{chosen.year, chosen.position, film.row});
        }
    }
    showLines(std::move(lines), std::move(slips), fromCp1252(historyTotalsLine(history_.totals(year))));
}

TextTable TfrmStoricoCliente::table() const {
    const std::string year = yearChosen();
    TextTable t(0, 13);
    for (const char* heading : {"Anno", "Scheda", "Data", "Totale", "Saldato", "Codice", "Titolo", "Prestito",
                                "Riconsegna", "Giorni", "Importo", "Cliente", "Tessera"})
        t.append(heading);
    for (const HistorySlip& slip : history_.slips) {
        if (!year.empty() && slip.year != year)
            continue;
        // A slip without films still gives one spreadsheet row: one default film fills its slip
        // columns and leaves the film columns empty.
        const std::vector<HistoryFilm> none(1);
        for (const HistoryFilm& film : slip.films.empty() ? none : slip.films)
            for (const std::string_view text :
                 {std::string_view(slip.year), std::string_view(slip.number), std::string_view(slip.date),
                  std::string_view(slip.total), std::string_view(slip.paid ? "si" : "no"),
                  std::string_view(film.code), std::string_view(film.title), std::string_view(film.rented),
                  std::string_view(film.returned), std::string_view(film.days), std::string_view(film.amount),
                  std::string_view(slip.customer), std::string_view(slip.card)})
                t.append(text);
    }
    return t;
}

} // namespace filmeria
