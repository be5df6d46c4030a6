// The slip screen at the counter: a key for every command, the scanner's codes and card
// numbers looked up, the pickers, and the returns desk and statistics opened from the slip.
#include "rentals/Noleggi.h"

#include "core/text_rules.h"
#include "customers/ImportaCliente.h"
#include "customers/customer_search.h"
#include "films/ImportaFilm.h"
#include "films/film_search_screen.h"
#include "films/film_store.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "rentals/amounts.h"
#include "rentals/slip_controls.h"
#include "rentals/slip_rows.h"
#include "returns/Rientri.h"
#include "screenkit/HelpForm.h"
#include "screenkit/action_guard.h"
#include "screenkit/enter_keys.h"
#include "screenkit/program_formats.h"
#include "statistics/Statistiche.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <functional>
#include <memory>

namespace filmeria {
namespace {

const char* const kReturnsUnsaved = "La scheda noleggio corrente contiene modifiche non salvate.\r\n\r\n"
                                    "Aprire Film in noleggio e rientri senza salvarle?";

const char* const kStatisticsUnsaved =
    "La scheda noleggio corrente contiene modifiche non salvate, che le statistiche non comprendono."
    "\r\n\r\nAprire le statistiche senza salvarle?";

} // namespace

void TfrmNoleggi::addCounterKeys() {
    // The counter by keyboard: each command of the slip by a key, told in its hint. F4 in a date
    // field opens its picker (eventFilter); F8 opens the returns desk and F9 the statistics of
    // the year, from any panel.
    const auto key = [this](const QKeySequence& keys, bool slipOnly, std::function<void()> action) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, slipOnly, action = std::move(action)] {
            if (!slipOnly || panScheda->isVisible())
                runGuarded(services_.dialogs, this, action);
        });
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_N), true, [this] { newSlip(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_S), true, [this] { save(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_F), true, [this] { search(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_P), true, [this] { print(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_T), true, [this] { calculateTotal(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_R), true, [this] {
        if (const int row = rows_->withFocus(); row > 0)
            calculateRow(row);
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_D), true, [this] {
        chkSaldato->setFocus(Qt::ShortcutFocusReason);
        chkSaldato->toggle();
    });
    key(QKeySequence(Qt::Key_F8), false, [this] { openReturnsDesk(); });
    key(QKeySequence(Qt::Key_F9), false, [this] { openStatistics(); });
    key(QKeySequence(Qt::Key_F7), true, [this] { openCustomerHistory(); });
    key(QKeySequence(Qt::Key_F10), false, [this] { openDaySummary(); });
    key(QKeySequence(Qt::Key_F1), false, [this] { help_.showTopic(HelpTopicId::Noleggi); });
    const std::pair<const char*, const char*> hints[] = {
        {"imgNuovo", " Nuovo (Ctrl+N) "},           {"imgSalva", " Salva (Ctrl+S) "},
        {"imgTrova", " Cerca (Ctrl+F) "},           {"imgStampa", " Stampa (Ctrl+P) "},
        {"cmdTotale", " Calcola totale (Ctrl+T) "}, {"chkSaldato", " Saldato (Ctrl+D) "},
    };
    for (const auto& [name, hint] : hints)
        if (auto* widget = findChild<QWidget*>(QLatin1String(name)))
            widget->setToolTip(QString::fromUtf8(hint));
    for (const SlipRow& r : rows_->all())
        r.cmdCalcola->setToolTip(QStringLiteral(" Calcola la riga (Ctrl+R nella riga) "));
}

void TfrmNoleggi::openReturnsDesk() {
    if (!mayLeaveSlip(kReturnsUnsaved))
        return;
    TfrmRientri desk(services_);
    if (services_.dialogs.exec(desk) != QDialog::Accepted || !desk.chosen())
        return;
    openChosenFilm(*desk.chosen());
}

void TfrmNoleggi::openStatistics() {
    if (!mayLeaveSlip(kStatisticsUnsaved))
        return;
    TfrmStatistiche statistics(services_);
    bool isYear = false;
    const int year = yearText().toInt(&isYear);
    statistics.setYear(isYear ? year : 0);
    services_.dialogs.exec(statistics);
}

void TfrmNoleggi::openChosenFilm(const ChosenFilmOut& chosen) {
    if (!openSlipAt(chosen.year, chosen.position, chosen.row)) {
        services_.dialogs.information(this, QString::fromUtf8(kSlipGone));
        return;
    }
    if (chosen.returned)
        returnFilmAt(chosen.row, chosen.returnedOn);
}

void TfrmNoleggi::returnFilmAt(int row, const QDate& day) {
    if (!amountsSettled())
        return;
    const SlipRow& r = rows_->row(row);
    const std::string shownTotal = toCp1252(txtTotale->text());
    const bool totalWasRowsSum = TotalIsRowsSum(shownTotal, rows_->amounts());
    // The film is back whatever its row's amount: the date stays even when the row cannot be
    // calculated (the clerk was told why, and the rest of the slip is left as it was).
    r.txtRiconsegna->setText((day.isValid() ? day : services_.clock.today()).toString(kDateFormat));
    if (!calculateRow(row))
        return;
    const auto total = rowsTotal();
    if (!total)
        return;
    if (totalWasRowsSum ||
        services_.dialogs.confirm(
            this, QStringLiteral("Totale della scheda"),
            QStringLiteral(
                "Il totale della scheda (%1) era diverso dalla somma delle righe, forse corretto a "
                "mano.\r\n\r\nSostituirlo con la somma delle righe dopo il rientro (%2)?")
                .arg(fromCp1252(trimmed(shownTotal)), *total)))
        txtTotale->setText(*total);
    if (chkSaldato->isChecked() && AmountAbove(toCp1252(txtTotale->text()), shownTotal)) {
        // What the film's days add is owed: the slip is paid again only when the clerk says so.
        chkSaldato->setChecked(false);
        services_.dialogs.information(
            this, QStringLiteral("La scheda era saldata: con il film rientrato il totale è passato da %1 a "
                                 "%2 e la scheda risulta ora da saldare.\r\n\r\nSpuntare Saldato quando il "
                                 "cliente paga.")
                      .arg(fromCp1252(trimmed(shownTotal)), txtTotale->text().trimmed()));
    }
    chkSaldato->setFocus();
}

bool TfrmNoleggi::pickFilm(int row) {
    TfrmImportaFilm& picker = *filmPicker_;
    picker.setMemory(QStringLiteral("film") + slip::two(row));
    if (services_.dialogs.exec(picker) != QDialog::Accepted)
        return false;
    const auto& film = picker.chosenFilm();
    return film && offerFilm(row, *film);
}

void TfrmNoleggi::scanFilm(int row) {
    const SlipRow& r = rows_->row(row);
    const QString code = r.txtCodice->text().trimmed();
    std::vector<ChosenFilm> films;
    {
        FilmStore store(folder());
        const std::unique_ptr<TSQLiteTable> result = store.withCode(toCp1252(code));
        for (bool more = result->First(); more && !result->AtEnd(); result->Next())
            films.push_back(chosenFilmOf(*result));
    }
    bool filled = false;
    if (films.size() == 1) {
        filled = offerFilm(row, films.front());
    } else if (films.empty()) {
        services_.dialogs.information(this,
                                      QStringLiteral("Nessun film in archivio con il codice indicato."));
    } else {
        filmPicker_->searchCodeOnShow(code);
        filled = pickFilm(row);
    }
    if (filled) {
        // Ready for the next film's code: the next row, on the other panel after the fifth.
        if (row == kSlipRows)
            focusByKeyboard(txtTotale);
        else if (row == 5)
            showPanel(2);
        else
            focusByKeyboard(rows_->row(row + 1).txtCodice);
    } else {
        // Ready for the next scan.
        r.txtCodice->setFocus();
        r.txtCodice->selectAll();
    }
}

void TfrmNoleggi::scanCard() {
    const QString card = txtTessera->text().trimmed();
    std::vector<ChosenCustomer> customers;
    try {
        customers = customersWithCard(customerArchive(folder()), toCp1252(card));
    } catch (const ArchiveError&) {
        archiveMessage();
        return;
    }
    bool taken = false;
    if (customers.size() == 1) {
        takeCustomer(customers.front().record);
        taken = true;
    } else if (customers.empty()) {
        services_.dialogs.information(
            this, QStringLiteral("Nessun cliente in archivio con il numero di tessera indicato."));
    } else {
        taken = pickCustomer(card);
    }
    if (taken) {
        focusByKeyboard(rows_->row(1).txtCodice);
    } else {
        txtTessera->setFocus();
        txtTessera->selectAll();
    }
}

bool TfrmNoleggi::offerFilm(int row, const ChosenFilm& film) {
    if (!customerCleared())
        return false;
    // A film the archive marks as not available is put on the slip only when the clerk says so.
    if (film.availability.trimmed().compare(QStringLiteral("no"), Qt::CaseInsensitive) == 0 &&
        !services_.dialogs.confirm(
            this, QStringLiteral("Film non disponibile"),
            QStringLiteral("Il film risulta non disponibile. Inserirlo comunque nella scheda?")))
        return false;
    // So is a film the slips say is out, unless it is this very row of this slip.
    try {
        const QDate today = services_.clock.today();
        const std::optional<FilmOut> out =
            whereabouts_.filmOut(folder(), toCp1252(film.code), {today.year(), today.month(), today.day()});
        const bool thisRow = out && fromCp1252(out->year) == yearText() &&
                             QString::number(out->position) == lblPosizione->text().trimmed() &&
                             out->row == row;
        if (out && !thisRow) {
            QString note = fromCp1252(filmOutNote(*out)); // "In noleggio dal ..."
            note[0] = note[0].toLower();
            if (!services_.dialogs.confirm(this, QStringLiteral("Film in noleggio"),
                                           QStringLiteral("Il film risulta ") + note +
                                               QStringLiteral(". Inserirlo comunque nella scheda?")))
                return false;
        }
    } catch (const ArchiveError&) {
        // Slips that cannot be read tell nothing against the film; saving will say what is wrong.
    }
    rows_->fill(row, film.code, film.title, film.price, services_.clock.today().toString(kDateFormat));
    return true;
}

bool TfrmNoleggi::pickCustomer(const QString& card) {
    TfrmImportaCliente picker(services_);
    if (!card.isEmpty())
        picker.searchCardOnShow(card);
    if (services_.dialogs.exec(picker) != QDialog::Accepted || !picker.chosenCustomer())
        return false;
    takeCustomer(picker.chosenCustomer()->record);
    return true;
}

void TfrmNoleggi::takeCustomer(const CustomerRecord& customer) {
    txtCliente->setText(fromCp1252(customer[CustomerField::Nome]));
    txtTessera->setText(fromCp1252(customer[CustomerField::Tessera]));
    showGlance();
}

} // namespace filmeria
