#pragma once
// TfrmNoleggi: the rental slip screen, with its year panel and the slip of up to ten films.
#include "core/record_navigation.h"
#include "customers/customer_file.h"
#include "rentals/rental_file.h"
#include "returns/film_whereabouts.h"
#include "screenkit/screen_ref.h"
#include "screenkit/work_screen.h"

#include <QDate>

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace filmeria {

struct ChosenFilm;
struct ChosenFilmOut;

class CustomerGlances;
class PictureButtons;
class SlipRows;
class TfrmCercaNoleggio;
class TfrmHelpForm;
class TfrmImportaFilm;
struct Services;

inline constexpr const char* kSlipGone = "La scheda del film non è più in archivio.";

class TfrmNoleggi final : public WorkScreen {
public:
    // The film picker and the rental search are start-up screens; the other dialogs of the
    // slip screen are created afresh for every use.
    TfrmNoleggi(Services& services, TfrmHelpForm& help, ScreenRef<TfrmImportaFilm> filmPicker,
                ScreenRef<TfrmCercaNoleggio> slipSearch);

    // The screen always opens on its choice of year, whatever it showed last time.
    void prepareYearChoice();
    ~TfrmNoleggi() override;

    // Shows the slip at `position` of the year file of `year`, on the panel of film row `row`
    // (the returns desk). False when the year file has no slip there any more (the screen
    // then shows a new slip).
    bool openSlipAt(const QString& year, std::size_t position, int row);
    // The returns desk (F8): the slip of the film chosen there opens here, the film returned
    // when it came back.
    void openReturnsDesk();
    // The statistics of the screen's year (F9).
    void openStatistics();
    // Opens the slip of a film the returns desk chose, at its row; a returned film gets its
    // return date and its row and total calculated, and the focus goes to Saldato.
    void openChosenFilm(const ChosenFilmOut& chosen);
    // The film of `row` returned on `day` (today when not valid): its return date set, the row
    // and the slip's total calculated, the focus on "Saldato" for the clerk to tick before saving.
    void returnFilmAt(int row, const QDate& day = {});
    // The customer's history across the years (F7, or a click on the customer line); a slip
    // chosen there opens here.
    void openCustomerHistory();
    // The day's takings (F10).
    void openDaySummary();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool mayClose() override;

private:
    void buildYearPanel();
    void addCounterKeys();
    void buildHeader(QWidget* slip);
    void buildRows();
    void buildCommandColumn(QWidget* slip);

    void openYear();
    void showPanel(int panel);
    void newSlip();
    void clearSlip();
    bool requiredFieldsPresent(const char* const messages[4]);
    void save();
    // Another counter changed or deleted the slip: the screen shows what the year file holds at
    // its position now.
    void reloadAt(std::size_t position);
    void navigate(NavigationStep step);
    // The year file of the year in txtAnno.
    RentalArchive archive() const;
    void deleteSlip();
    void search();
    void print();
    void pickDate(const QString& tag);
    // The pickers: true when the slip took a film or a customer.
    bool pickFilm(int row);
    // Fills a film row from a picked or scanned film, after asking about one not available;
    // false when the clerk declined.
    bool offerFilm(int row, const ChosenFilm& film);
    bool pickCustomer(const QString& card = {});
    void takeCustomer(const CustomerRecord& customer);
    // The customer line under the slip, for the card on it (hidden without a card).
    void showGlance();
    // Before the first film of a new slip, for a customer with films late or money owed: false
    // when the clerk does not go on.
    bool customerCleared();
    void placeGlance();
    // Sums up the year files in the background, so the first card scanned gets its line at once.
    void warmGlances();
    // Enter after a code or a card number: the film or customer it names, a message when there
    // is none, the picker when several share it.
    void scanFilm(int row);
    void scanCard();
    void printSlip();
    void editLetterhead();
    void exportArchive();
    QString yearText() const;                             // Trim(txtAnno)
    QLineEdit* dateFieldForTag(const QString& tag) const; // "Prestito01", "Riconsegna10", "Data"
    // Fills every slip control from a record and puts its position in the position box.
    void loadSlip(const RentalRecord& record, std::size_t position);
    // False when the row cannot be calculated (the clerk was told why).
    bool calculateRow(int row);
    // False when the total cannot be calculated or does not fit (the clerk was told why).
    bool calculateTotal();
    // The rows' sum as Calcola totale writes it; nullopt, the clerk told why, when it cannot be.
    std::optional<QString> rowsTotal();
    // Every amount and day field as leaving it makes it; false, the focus on the field refused,
    // when one holds a value too long for it.
    bool amountsSettled();
    // Focuses a slip control, showing its panel of rows first.
    void focusField(QWidget* field);
    // A slip dated in another year than the year file open is saved there only when asked.
    bool yearOfDateAccepted();
    RentalRecord recordFromScreen() const;
    // The slip on screen is taken as shown: what it differs from later is not saved.
    void slipShown();
    // A slip is on screen and differs from what was last shown, loaded or saved.
    bool slipUnsaved() const;
    // True when nothing is unsaved or the clerk chooses to go on without saving.
    bool mayLeaveSlip(const char* question);
    // Every text control of the slip with the index of the record field it holds.
    std::vector<std::pair<std::size_t, QLineEdit*>> slipFields() const;
    std::string folder() const;
    void archiveMessage();

    Services& services_;
    TfrmHelpForm& help_;
    ScreenRef<TfrmImportaFilm> filmPicker_;
    ScreenRef<TfrmCercaNoleggio> slipSearch_;
    PictureButtons* buttons_;

    QGroupBox* grpAnno;
    QLabel* lblSelezione;
    QGroupBox* grpSelezione;
    QLineEdit* txtAnno;
    QPushButton* cmdApri;
    QLabel* imgGuida;
    QLabel* imgEsci;

    QWidget* panScheda; // the slip: header, film rows, footer and command column
    QLabel* lblNumScheda;
    QLineEdit* txtNumScheda;
    QLabel* lblCliente;
    QLineEdit* txtCliente;
    QLabel* lblTessera;
    QLineEdit* txtTessera;
    QLabel* imgImportaCliente;
    QLabel* lblData;
    QLineEdit* txtData;
    QPushButton* cmdData;
    QGroupBox* grpRicevuta;
    QGroupBox* grpRicevuta02;
    std::unique_ptr<SlipRows> rows_; // the ten film rows on grpRicevuta and grpRicevuta02
    QPushButton* cmdAvanti;
    QPushButton* cmdIndietro;
    QPushButton* cmdTotale;
    QLineEdit* txtTotale;
    QCheckBox* chkSaldato;

    QFrame* shpControlli;
    QLabel* lblPosizione;
    QLabel* lblFile;
    // The number Nuovo proposed for the slip on screen; empty for a slip read from the archive.
    std::string proposedNumber_;
    // The year file the slip on screen was read from, saved to or numbered for; "" for none.
    QString slipYearFile_;
    // The slip as read from the year file (or as last saved): a rewrite or deletion acts on it
    // only where it still is.
    std::optional<RentalRecord> loaded_;
    RentalRecord shown_;          // the slip as last shown, loaded or saved, as the year file would hold it
    FilmWhereabouts whereabouts_; // whether a film put on the slip is out on another one

    QPushButton* cmdSintesi; // the customer line, under the slip; a click opens the history
    std::unique_ptr<CustomerGlances> glances_;
    std::future<void> warming_;  // the year files summed up in the background when a year opens
    bool customerAsked_ = false; // the question about late films or money owed was answered yes
};

} // namespace filmeria
