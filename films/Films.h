#pragma once
// TfrmFilms: the film card, one film of Film.db at a time with its poster.
#include "films/film_out_note.h"
#include "films/film_store.h"
#include "screenkit/card_screen.h"
#include "screenkit/screen_ref.h"

#include <exception>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace filmeria {

class PictureButtons;
class PosterPanel;
class TfrmHelpForm;
class TfrmRicercaFilm;
struct Services;

class TfrmFilms final : public CardScreen {
public:
    TfrmFilms(Services& services, TfrmHelpForm& help, ScreenRef<TfrmRicercaFilm> filmSearch);

    // Fills the card from the current row of a result holding whole film rows.
    void ShowFilmOnCard(const TSQLiteTable& result);
    // Shows the film with this number, read (poster included) on the card's own connection.
    void showFilmById(std::int64_t id);
    void ClearCard();
    // Where the shown film is, asked each time a film is shown.
    void setFilmOutNote(FilmOutNote note) { filmOutNote_ = std::move(note); }
    void setFilmHistory(FilmHistoryOpener opener) { filmHistory_ = std::move(opener); }
    void setNeverRented(std::function<void()> opener) { neverRented_ = std::move(opener); }
    // An empty poster area gets the placeholder picture.
    void showPlaceholderIfEmpty();
    ~TfrmFilms() override;
    void showWhereabouts();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool mayClose() override;

private:
    void buildFields();
    void buildCommands();
    std::vector<std::pair<FilmField, QWidget*>> filmFields() const;
    QString fieldText(FilmField field) const;
    void setFieldText(FilmField field, const QString& text);
    FilmRow rowFromCard() const;
    // The card as it would be stored, to tell a change from what was last shown or saved.
    FilmRow comparableCard() const;
    void filmShown();
    bool filmUnsaved() const;
    std::string folder() const;
    void exportCard();
    void openFirst();

    void navigate(const FilmQuery& query);
    void save();
    // The two required fields, with the message of the save ("salvare" or "aggiornare").
    bool titleAndCodePresent(const char* action);
    void saveNew();
    void saveChanges();
    void tellNotSaved(const std::exception& failure);
    void deleteFilm();
    void search();
    void searchWeb();
    void openWebSite();
    void normaliseWebAddress();
    void compact();

    TfrmHelpForm& help_;
    ScreenRef<TfrmRicercaFilm> filmSearch_;
    FilmOutNote filmOutNote_;
    FilmHistoryOpener filmHistory_;
    std::function<void()> neverRented_;
    QPushButton* cmdStorico;
    void openFilmHistory();
    QLabel* lblNoleggio;
    FilmStoreSlots slots_;
    std::unique_ptr<PosterPanel> poster_; // grpFoto: the poster and its commands
    FilmRow shown_;                       // the card as last shown or saved (comparableCard)
    // The film as read from the store (texts as stored, no poster): a save or deletion acts on
    // it only while the store still holds it so.
    std::optional<FilmRow> loaded_;
    QString shownPoster_; // the poster file chosen then

    QGroupBox* grpProdotto;
    QGroupBox* grpPrezzo;
    QGroupBox* grpControlli;
    QLineEdit* txtTitolo;
    QLineEdit* txtNazione;
    QLineEdit* txtAnno;
    QComboBox* txtGenere;
    QLineEdit* txtDurata;
    QLineEdit* txtRegista;
    QLineEdit* txtDistributore;
    QLineEdit* txtCast;
    QLineEdit* txtOriginale;
    QLineEdit* txtSottotitoli;
    QLineEdit* txtLingue;
    QLineEdit* txtPrezzo;
    QComboBox* txtSupporto;
    QComboBox* txtDisponibile;
    QPlainTextEdit* txtTrama;
    QLineEdit* txtCodice;
    QLineEdit* txtWeb;
    QPushButton* cmdWeb;
    QLabel* imgVacuum;
    QLabel* lblPosizione;
};

} // namespace filmeria
