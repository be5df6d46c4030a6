/*
 * Drives the film card, its search and picker dialogs and the poster zoom through their named
 * child widgets, checking what they show, what they write to the store and which messages they
 * raise. The FilmScreens fixture seeds the store in the test folder through FilmStore and reads
 * rows back by id. It builds the search dialog before the card, because the card is constructed
 * with it, and reuses both for the rest of the test. Commands are mostly labels triggered by a
 * mouse release. The fakes record messages, opened addresses, office documents, file dialogs and
 * print jobs, and supply answers and file choices queued in advance. Two plain tests check the web
 * address rules and the zoom's scaling without any screen fixture.
 */
#include "other_counter.h"
#include "screen_fixture.h"

#include "films/Films.h"
#include "films/ImportaFilm.h"
#include "films/RicercaFilm.h"
#include "films/Zoom.h"
#include "films/film_store.h"
#include "films/web_address.h"
#include "screenkit/HelpForm.h"
#include "tools/poster_jpeg.h"

#include "screenkit/result_list.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace filmeria::testing {
namespace {

TEST(WebAddress, FieldRuleAndSearchAddress) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"abc", "http://abc"},
                 {"HTTP://abc", "http://HTTP://abc"},
                 {" http://abc", "http://http://abc"},
                 {"https://x.it ", "https://x.it "},
                 {"ftp://x", "ftp://x"},
                 {"   ", "http://"},
                 {"", "http://"}};
    for (const auto& c : cases)
        EXPECT_EQ(normalisedWebAddress(c.typed), c.shown) << "'" << c.typed << "'";
    // The search address trims the title and percent-encodes spaces, &, # and +, so each stays
    // inside the one q parameter; the byte outside ASCII is escaped as well.
    EXPECT_EQ(webSearchAddress(" Tom & Jerry #1 + Citt\xE0 "),
              "http://www.google.com/search?q=Tom%20%26%20Jerry%20%231%20%2B%20Citt%C3%A0");
}

// Builds each screen lazily, once per test, and opens the store file directly, so a check can
// compare what a screen shows with what reached the disk.
class FilmScreens : public ScreenTest {
protected:
    // Inserts a film and returns the id the store assigns. With poster set, a generated JPEG is
    // then written into the picture column by a separate update on that id.
    std::int64_t addFilm(const std::string& title, const std::string& country = "Italia",
                         bool poster = false) {
        FilmStore store(folderOf(dir).toStdString());
        FilmRow row;
        row[FilmField::varTitolo] = title;
        row[FilmField::varNazione] = country;
        // The code is derived from the title, so "Amarcord" gets "CAmarcord"; the picker and
        // out-note tests depend on this.
        row[FilmField::varCodice] = "C" + title;
        row[FilmField::varPrezzo] = "1,99";
        const std::int64_t id = store.insert(row);
        if (poster)
            store.database().StoreBlob("UPDATE film SET picture = ? WHERE ID = ?",
                                       demo::posterJpeg(7, 60, 80, 80, false), {id});
        return id;
    }
    // Reopens the store with a by-id query and reads its first row. When no film has that id the
    // read throws, which the failed-save test uses to prove nothing was inserted.
    FilmRow stored(std::int64_t id) {
        FilmStoreSlots store;
        store.reopenWith(folderOf(dir).toStdString(), FilmByIdQuery(id));
        store.result->First();
        return ReadFilmRow(*store.result);
    }
    // Made on first call and kept, so the card and any test inspecting the search list work with
    // one shared instance.
    TfrmRicercaFilm& search() {
        if (!search_)
            search_ = &make<TfrmRicercaFilm>(fakes.services);
        return *search_;
    }
    // Built on first use with a help form and the shared search dialog, then shown and activated
    // again whenever it is hidden. A test can therefore close the card with Escape and call card()
    // to bring the same screen back.
    TfrmFilms& card() {
        if (!card_)
            card_ = &make<TfrmFilms>(fakes.services, make<TfrmHelpForm>(fakes.services), search());
        auto& screen = *card_;
        if (!screen.isVisible())
            showActive(&screen);
        return screen;
    }
    // Every lookup goes through card(), so reading a field also reshows a hidden card; tests that
    // must see the card closed use shown() instead.
    QLineEdit* field(const char* name) { return child<QLineEdit>(card(), name); }
    // The card made by card(), as it is, shown or not.
    TfrmFilms& shown() { return *card_; }
    // The position label holds the film's number as text and stays empty for a card not yet
    // stored, which is how tests tell a new card from a loaded one.
    QString box() { return child<QLabel>(card(), "lblPosizione")->text(); }
    // Card commands are labels acting on mouse release rather than buttons, so they are fired by a
    // release on the named label.
    void release(const char* name) { releaseOn(child<QLabel>(card(), name)); }
    // Writes a generated JPEG into the test folder and returns its path, ready to be queued as the
    // file dialog's next choice.
    QString writePoster(const QString& name) {
        std::ofstream(path(name).toStdString(), std::ios::binary) << demo::posterJpeg(3, 50, 70, 80, false);
        return path(name);
    }

private:
    TfrmRicercaFilm* search_ = nullptr;
    TfrmFilms* card_ = nullptr;
};

// The card opens blank, with its defaults set and the title focused. The forward arrow from a
// blank card loads the first film. At the last film the arrow leaves the card untouched, typed
// text included.
TEST_F(FilmScreens, OpensOnAnEmptyCardAndBothArrowsShowTheFirstFilm) {
    addFilm("Amarcord");
    addFilm("Il sorpasso");
    card();
    EXPECT_TRUE(box().isEmpty());
    EXPECT_EQ(child<QComboBox>(card(), "txtDisponibile")->currentText(), QString::fromUtf8("Sì"));
    EXPECT_EQ(field("txtWeb")->text(), QStringLiteral("http://"));
    EXPECT_TRUE(field("txtTitolo")->hasFocus());
    release("imgAvanti");
    EXPECT_EQ(field("txtTitolo")->text(), QStringLiteral("Amarcord"));
    release("imgAvanti");
    EXPECT_EQ(box(), QStringLiteral("2"));
    field("txtTitolo")->setText(QStringLiteral("typing"));
    release("imgAvanti"); // after the last film: the card stays as it is
    EXPECT_EQ(field("txtTitolo")->text(), QStringLiteral("typing"));
    // A new card followed by the back arrow lands on film 1, just as the forward arrow did from
    // the blank card.
    release("imgNuovo");
    release("imgIndietro");
    EXPECT_EQ(box(), QStringLiteral("1"));
    // Neither the edited title at the last film nor the new card after it raised a message.
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

// Salva checks the required fields in order and reports the first one missing. The title is
// cleaned before that check, so it is written back even when nothing is stored.
TEST_F(FilmScreens, SaveValidatesAndANewFilmInAnEmptyArchiveGetsNumberOne) {
    card();
    // Each double quote and the semicolon become spaces, giving two spaces before grande and three
    // after it.
    field("txtTitolo")->setText(QStringLiteral("Il \"grande\"; freddo"));
    release("imgSalva");
    EXPECT_EQ(fakes.dialogs.texts(),
              QStringList{QString::fromUtf8("Per poter salvare la scheda corrente è necessario "
                                            "indicare il codice identificativo del film.")});
    EXPECT_TRUE(field("txtCodice")->hasFocus());
    EXPECT_EQ(field("txtTitolo")->text(), QStringLiteral("Il  grande   freddo")); // cleaned and written back
    field("txtCodice")->setText(QStringLiteral("F1"));
    release("lblSalva");
    EXPECT_EQ(box(), QStringLiteral("1"));
    EXPECT_EQ(fakes.dialogs.lastText(), QString::fromUtf8("La scheda n. 1 è stata inserita in archivio."));
    EXPECT_EQ(stored(1)[FilmField::varTitolo], "Il  grande   freddo");
    EXPECT_EQ(stored(1)[FilmField::varWeb], "http://");

    // Once the card is stored, the same checks speak of updating rather than saving.
    field("txtTitolo")->clear();
    release("imgSalva");
    EXPECT_EQ(fakes.dialogs.lastText(),
              QString::fromUtf8("Per poter aggiornare la scheda corrente è necessario "
                                "indicare il titolo del film."));
    field("txtTitolo")->setText(QStringLiteral("Nuovo titolo"));
    // The plot is trimmed of its leading and trailing newlines and spaces, and its line breaks are
    // stored as CR LF, as the row read back shows.
    child<QPlainTextEdit>(card(), "txtTrama")->setPlainText(QStringLiteral("\n riga uno\nriga due\n"));
    release("imgSalva");
    EXPECT_EQ(fakes.dialogs.lastText(),
              QStringLiteral("Le modifiche apportate alla scheda n. 1 sono state inserite in archivio."));
    EXPECT_EQ(stored(1)[FilmField::varTitolo], "Nuovo titolo");
    EXPECT_EQ(stored(1)[FilmField::varTrama], "riga uno\r\nriga due");
}

// A poster chosen with cmdFoto is only pending. Moving to another film drops it and clears the
// path field, so a later Salva leaves the picture column empty.
TEST_F(FilmScreens, AChosenPosterIsStoredBySaveAndDiscardedByMovingOn) {
    addFilm("Amarcord");
    addFilm("Il sorpasso");
    card();
    release("imgPrimo");
    fakes.dialogs.nextFile = writePoster(QStringLiteral("poster.jpg"));
    child<QPushButton>(card(), "cmdFoto")->click();
    // The fake records caption and filter joined by a bar; the JPEG filters come first and other
    // picture formats last.
    EXPECT_EQ(
        fakes.dialogs.fileDialogs.value(0),
        QStringLiteral("Selezionare un'immagine in formato JPEG e premere Apri: | File JPEG (*.jpg *.jpeg);;"
                       "JPG (*.jpg);;JPEG (*.jpeg);;Altre immagini (*.png *.webp *.bmp *.gif)"));
    release("imgAvanti"); // moving on forgets the choice
    EXPECT_TRUE(field("txtFoto")->text().isEmpty());
    release("imgPrimo");
    release("imgSalva");
    EXPECT_FALSE(stored(1).picture.has_value());

    // nextFile still holds the poster written above, so this click chooses it again. Salva then
    // stores the file's exact bytes and clears the path field.
    child<QPushButton>(card(), "cmdFoto")->click();
    release("imgSalva");
    std::ifstream in(fakes.dialogs.nextFile.toStdString(), std::ios::binary);
    EXPECT_EQ(stored(1).picture, std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_TRUE(field("txtFoto")->text().isEmpty());
    release("imgSalva"); // saving again without a choice keeps the stored poster
    EXPECT_TRUE(stored(1).picture.has_value());
}

// A picture in another format, or a PNG named .jpg, is converted to JPEG when saved, and a later
// visit shows it without any message.
TEST_F(FilmScreens, APictureInAnotherFormatIsStoredAsJpegAndShownOnEveryVisit) {
    addFilm("Amarcord");
    card();
    release("imgPrimo");
    QImage picture(40, 60, QImage::Format_ARGB32);
    picture.fill(QColor(200, 30, 30, 128)); // half transparent: laid on white
    // A PNG, a WebP, and a PNG that calls itself JPEG.
    const std::pair<QString, const char*> files[] = {{QStringLiteral("poster.png"), "PNG"},
                                                     {QStringLiteral("poster.webp"), "WEBP"},
                                                     {QStringLiteral("finto.jpg"), "PNG"}};
    for (const auto& [name, format] : files) {
        // ASSERT ends this test if the format cannot be written, since every check after it would
        // fail for that reason alone.
        ASSERT_TRUE(picture.save(path(name), format, 100)) << name.toStdString();
        fakes.dialogs.nextFile = path(name);
        child<QPushButton>(card(), "cmdFoto")->click();
        release("imgSalva");
        const std::optional<std::string> poster = stored(1).picture;
        ASSERT_TRUE(poster.has_value());
        EXPECT_TRUE(decodesAsJpeg(*poster)) << name.toStdString();
        // Messages from the save are cleared, so the check below covers only the visit.
        fakes.dialogs.shown.clear();
        // Moving away and back reloads the card, so the picture checked comes from a visit rather
        // than from the save.
        release("imgUltimo");
        release("imgPrimo"); // a later visit shows it, with no message
        EXPECT_TRUE(fakes.dialogs.shown.empty()) << fakes.dialogs.lastText().toStdString();
        const QImage shown = child<QLabel>(card(), "imgFoto")->pixmap().toImage();
        // The shown picture keeps the source's 40 by 60 size after conversion.
        ASSERT_EQ(shown.size(), QSize(40, 60));
        const QColor middle = shown.pixelColor(20, 30);
        // Alpha 128 is about half: red 200 over white gives about 200*0.5 + 255*0.5 = 227, and
        // green 30 gives about 15 + 127 = 142. Over black, green would be near 15.
        EXPECT_GT(middle.red(), 200);
        EXPECT_NEAR(middle.green(), 142, 12); // red over white, not over black
    }
}

// A file that is not a picture is refused when chosen: the poster shown and stored stay.
TEST_F(FilmScreens, AFileThatIsNotAPictureIsRefusedAndThePosterStays) {
    addFilm("Amarcord");
    card();
    release("imgPrimo");
    fakes.dialogs.nextFile = writePoster(QStringLiteral("poster.jpg"));
    child<QPushButton>(card(), "cmdFoto")->click();
    release("imgSalva");
    const std::optional<std::string> before = stored(1).picture;
    ASSERT_TRUE(before.has_value());
    const QImage shownBefore = child<QLabel>(card(), "imgFoto")->pixmap().toImage();

    // Text bytes under a .jpg name are refused as soon as they are chosen. The message quotes the
    // chosen path, the path field stays empty, and the label keeps the poster it showed before.
    std::ofstream(path(QStringLiteral("testo.jpg")).toStdString()) << "not a picture!";
    fakes.dialogs.nextFile = path(QStringLiteral("testo.jpg"));
    child<QPushButton>(card(), "cmdFoto")->click();
    EXPECT_TRUE(fakes.dialogs.lastText().startsWith(
        QString::fromUtf8("Attenzione: il file scelto non è un'immagine che il programma sappia leggere")));
    EXPECT_NE(fakes.dialogs.lastText().indexOf(path(QStringLiteral("testo.jpg"))), -1);
    EXPECT_TRUE(field("txtFoto")->text().isEmpty());
    EXPECT_EQ(child<QLabel>(card(), "imgFoto")->pixmap().toImage(), shownBefore);
    // A Salva after the refusal stores nothing new, so the picture column still holds the earlier
    // poster.
    release("imgSalva");
    EXPECT_EQ(stored(1).picture, before);
}

// Every failed save message starts with this line and a blank line, followed by the reason.
const QString kNotSaved = QString::fromUtf8("Attenzione: la scheda non è stata salvata in archivio.\r\n\r\n");

// A save that fails on its poster keeps every typed field and the chosen path, stores no film and
// leaves the card unnumbered. The same card can then be saved once the poster is readable.
TEST_F(FilmScreens, AFailedSaveKeepsTheCardAsTypedAndSaysWhy) {
    const std::int64_t kept = addFilm("Amarcord");
    card();
    release("imgNuovo");
    field("txtTitolo")->setText(QStringLiteral("La dolce vita"));
    field("txtCodice")->setText(QStringLiteral("F9"));
    field("txtPrezzo")->setText(QStringLiteral("2,50"));
    fakes.dialogs.nextFile = writePoster(QStringLiteral("vuota.jpg"));
    child<QPushButton>(card(), "cmdFoto")->click();
    std::ofstream(path(QStringLiteral("vuota.jpg")).toStdString()); // emptied before Salva
    release("imgSalva");
    EXPECT_EQ(
        fakes.dialogs.lastText(),
        kNotSaved +
            QString::fromUtf8("Non è stato possibile leggere l'immagine della locandina: la locandina '") +
            path(QStringLiteral("vuota.jpg")) + QString::fromUtf8("' è un file vuoto."));
    EXPECT_EQ(field("txtTitolo")->text(), QStringLiteral("La dolce vita"));
    EXPECT_EQ(field("txtCodice")->text(), QStringLiteral("F9"));
    EXPECT_EQ(field("txtPrezzo")->text(), QStringLiteral("2,50"));
    EXPECT_EQ(field("txtFoto")->text(), path(QStringLiteral("vuota.jpg")));
    EXPECT_TRUE(box().isEmpty());
    EXPECT_THROW(stored(kept + 1), std::exception); // no film left behind

    // A good poster now: the same card saves.
    fakes.dialogs.nextFile = writePoster(QStringLiteral("buona.jpg"));
    child<QPushButton>(card(), "cmdFoto")->click();
    release("imgSalva");
    // The retry is numbered kept + 1, the number the failed attempt would have taken.
    EXPECT_EQ(box(), QString::number(kept + 1));
    EXPECT_EQ(stored(kept + 1)[FilmField::varTitolo], "La dolce vita");

    // A change whose poster vanished before Salva: the change is not stored, the card keeps it.
    fakes.dialogs.nextFile = writePoster(QStringLiteral("sparita.jpg"));
    child<QPushButton>(card(), "cmdFoto")->click();
    // Removing the chosen file after the choice makes the poster unreadable only when Salva reads
    // it.
    QFile::remove(path(QStringLiteral("sparita.jpg")));
    field("txtTitolo")->setText(QStringLiteral("La dolce vita (restaurato)"));
    release("imgSalva");
    EXPECT_TRUE(fakes.dialogs.lastText().startsWith(kNotSaved));
    EXPECT_EQ(field("txtTitolo")->text(), QStringLiteral("La dolce vita (restaurato)"));
    EXPECT_EQ(box(), QString::number(kept + 1));
    // The stored title is still the one from the earlier save, while the card keeps the new one.
    EXPECT_EQ(stored(kept + 1)[FilmField::varTitolo], "La dolce vita");
}

// OtherCounter locks the store file from outside for a set time. A lock that ends within the
// card's busy wait is outlasted and the insert succeeds. A lock held past the wait ends in the
// busy message, with the card kept.
TEST_F(FilmScreens, AStoreBusyWithAnotherCounterIsWaitedForThenNamed) {
    addFilm("Amarcord");
    card();
    release("imgNuovo");
    field("txtTitolo")->setText(QStringLiteral("Il postino"));
    field("txtCodice")->setText(QStringLiteral("F2"));
    {
        // Released within the wait: the save goes through.
        OtherCounter other(path(QStringLiteral("Film.db")).toStdString(), std::chrono::milliseconds(800));
        ASSERT_TRUE(other.locked());
        release("imgSalva");
    }
    // Film 1 is the seeded one, so the new card becomes number 2.
    EXPECT_EQ(fakes.dialogs.lastText(), QString::fromUtf8("La scheda n. 2 è stata inserita in archivio."));
    EXPECT_EQ(stored(2)[FilmField::varTitolo], "Il postino");

    release("imgNuovo");
    field("txtTitolo")->setText(QStringLiteral("Nuovo cinema Paradiso"));
    field("txtCodice")->setText(QStringLiteral("F3"));
    {
        // Held past the wait: the store is named busy, the card kept.
        OtherCounter other(path(QStringLiteral("Film.db")).toStdString(),
                           std::chrono::milliseconds(kBusyWaitMilliseconds + 1500));
        // The checks run inside the block, while the lock is still held.
        ASSERT_TRUE(other.locked());
        release("imgSalva");
        EXPECT_EQ(fakes.dialogs.lastText(),
                  kNotSaved +
                      QString::fromUtf8("L'archivio dei film è in uso da un'altra postazione: riprovare tra "
                                        "qualche istante."));
        EXPECT_EQ(field("txtTitolo")->text(), QStringLiteral("Nuovo cinema Paradiso"));
        EXPECT_TRUE(box().isEmpty());
    }
}

// Elimina on an unsaved card is refused with a message. The zoom shows the placeholder at 245 by
// 328 when no poster is loaded, and a stored poster at its own size.
TEST_F(FilmScreens, DeleteAndTheZoom) {
    addFilm("Amarcord", "Italia", true);
    card();
    release("imgElimina");
    EXPECT_EQ(fakes.dialogs.texts(),
              QStringList{QString::fromUtf8("L'operazione di cancellazione non è applicabile in "
                                            "quanto la scheda corrente non è ancora stata "
                                            "inserita in archivio.")});
    QSize zoomed;
    // Runs while the zoom dialog is open: it records the picture size and closes the dialog with a
    // click.
    fakes.dialogs.onModal = [&](QDialog& d) {
        zoomed = d.findChild<QLabel*>("imgZoom")->pixmap().size();
        releaseOn(&d); // a click anywhere closes it
        EXPECT_FALSE(d.isVisible());
    };
    release("imgZoom"); // the placeholder is zoomed like a poster
    EXPECT_EQ(zoomed, QSize(245, 328));
    release("imgPrimo");
    release("imgZoom");
    EXPECT_EQ(zoomed, QSize(60, 80)); // at its own size
    // The confirmation appears with its caption; afterwards the card is blank and the store holds
    // no film.
    release("imgElimina");
    EXPECT_EQ(fakes.dialogs.shown.back().caption, QStringLiteral("Conferma cancellazione scheda"));
    EXPECT_TRUE(box().isEmpty());
    FilmStoreSlots store;
    store.reopenWith(folderOf(dir).toStdString(), AllFilmsQuery());
    EXPECT_EQ(store.result->RowCount(), 0u);
}

// A film deleted at another counter while its card was being changed: said in the clerk's
// words, and what was typed kept as a new film when asked.
TEST_F(FilmScreens, AFilmDeletedAtAnotherCounterIsSaidSoAndCanBeSavedAsNew) {
    addFilm("Amarcord");
    card();
    release("imgPrimo");
    field("txtTitolo")->setText(QStringLiteral("Amarcord (restaurato)"));
    {
        // A separate FilmStore deletes film 1 while the card still shows it; the scope ends this
        // store before Salva runs.
        FilmStore other(folderOf(dir).toStdString());
        other.remove(1);
    }
    // The first pass answers no, keeping the card and saving nothing. The second answers yes, so
    // the question is followed by the insert message, which is why the question is read one entry
    // earlier.
    for (const bool asNew : {false, true}) {
        fakes.dialogs.answers = {asNew};
        release("imgSalva");
        const ShownMessage& question = fakes.dialogs.shown.at(fakes.dialogs.shown.size() - (asNew ? 2 : 1));
        EXPECT_EQ(question.caption, QStringLiteral("Scheda eliminata"));
        EXPECT_EQ(question.text,
                  QString::fromUtf8(
                      "La scheda n. 1 è stata eliminata da un'altra postazione: le modifiche non sono "
                      "state salvate.\r\n\r\nSalvare i dati mostrati come nuova scheda?"));
        EXPECT_EQ(field("txtTitolo")->text(), QStringLiteral("Amarcord (restaurato)"));
    }
    // The new number is read from the card, since it is whatever the store assigns after the
    // deletion.
    EXPECT_EQ(fakes.dialogs.lastText(),
              QString::fromUtf8("La scheda n. %1 è stata inserita in archivio.").arg(box()));
    EXPECT_EQ(stored(box().toLongLong())[FilmField::varTitolo], "Amarcord (restaurato)");
    // No message may carry the store's raw not-found wording; the clerk sees only the sentence
    // above.
    for (const QString& text : fakes.dialogs.texts())
        EXPECT_EQ(text.indexOf(QStringLiteral("Not found")), -1) << text.toStdString();
}

// A store restored while the card is open is another file: Elimina and Ottimizza act on it,
// not on the file it replaced.
TEST_F(FilmScreens, EliminaAndOttimizzaActOnAStoreRestoredMeanwhile) {
    // Copying Film.db and renaming the copy over it puts a new file at the same path while the
    // card is open. Elimina and Ottimizza must then act on the file now at that path, as the fresh
    // row count shows.
    addFilm("Amarcord");
    addFilm("Il sorpasso");
    card();
    release("imgPrimo");
    const std::string store = folderOf(dir).toStdString() + "Film.db";
    std::filesystem::copy_file(store, store + ".ripristino");
    std::filesystem::rename(store + ".ripristino", store); // as a restore swaps it in
    fakes.dialogs.answers = {true};
    release("imgElimina");
    // The last message must be the confirmation itself, not an error from the replaced file.
    EXPECT_EQ(fakes.dialogs.shown.back().kind, ShownMessage::Confirmation)
        << fakes.dialogs.lastText().toStdString();
    FilmStoreSlots now;
    now.reopenWith(folderOf(dir).toStdString(), AllFilmsQuery());
    EXPECT_EQ(now.result->RowCount(), 1u);
    std::filesystem::copy_file(store, store + ".ripristino");
    std::filesystem::rename(store + ".ripristino", store);
    fakes.dialogs.answers = {true};
    // The vacuum runs as one job that cannot be stopped, and its last progress report reaches its
    // total.
    release("imgVacuum");
    EXPECT_EQ(fakes.dialogs.lastText(),
              QString::fromUtf8("Ottimizzazione dell'archivio completata con successo."));
    ASSERT_EQ(fakes.dialogs.jobs.size(), 1u);
    EXPECT_EQ(fakes.dialogs.jobs[0].what,
              QString::fromUtf8("Ottimizzazione dell'archivio dei film in corso..."));
    EXPECT_FALSE(fakes.dialogs.jobs[0].stoppable);
    EXPECT_EQ(fakes.dialogs.jobs[0].lastDone, fakes.dialogs.jobs[0].lastTotal);
}

// A picture three screens tall and a quarter screen wide is scaled by a third to fit the screen
// height. Its width becomes a twelfth of the screen width, within one pixel of rounding, and it is
// centred. A picture smaller than the screen keeps its size.
TEST(FilmZoom, APosterLargerThanTheScreenIsScaledToItInItsProportions) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    TfrmZoom zoom;
    auto* picture = zoom.findChild<QLabel*>("imgZoom");
    zoom.setPicture(QPixmap(screen.width() / 4, screen.height() * 3));
    EXPECT_EQ(picture->height(), screen.height());
    EXPECT_NEAR(picture->width(), screen.width() / 12, 1);
    EXPECT_EQ(picture->pos(), centredPicturePosition(screen, picture->size()));
    zoom.setPicture(QPixmap(120, 160)); // smaller ones keep their own size
    EXPECT_EQ(picture->size(), QSize(120, 160));
}

TEST_F(FilmScreens, WebFieldAndWebSearch) {
    card();
    auto* web = field("txtWeb");
    auto* go = child<QPushButton>(card(), "cmdWeb");
    web->setFocus();
    web->clear();
    EXPECT_FALSE(go->isEnabled());
    QTest::keyClicks(web, "abc");
    EXPECT_TRUE(go->isEnabled());
    field("txtCodice")->setFocus();
    EXPECT_EQ(web->text(), QStringLiteral("http://abc"));
    go->click();
    // Without a title the search is refused; the label beside the image runs it once a title is
    // set.
    release("imgRiepilogo");
    EXPECT_EQ(fakes.dialogs.lastText(),
              QString::fromUtf8(
                  "Per poter effettuare una ricerca sul Web è necessario indicare il titolo del film."));
    field("txtTitolo")->setText(QStringLiteral("Tom & Jerry"));
    release("lblRiepilogo");
    EXPECT_EQ(fakes.shell.opened,
              (QStringList{"http://abc", "http://www.google.com/search?q=Tom%20%26%20Jerry"}));
}

// Enter in the key field runs the search, and a single click on the criterion combo's line edit
// opens its popup.
TEST_F(FilmScreens, EnterInTheKeySearchesAndOneClickOnTheCriterionOpensItsList) {
    addFilm("Notte di luna");
    addFilm("Amarcord");
    auto& search = this->search();
    showActive(&search);
    auto* key = child<QLineEdit>(search, "txtCriterio");
    key->setText(QStringLiteral("luna"));
    pressEnter(key);
    EXPECT_EQ(child<ResultList>(search, "lstRecords")->count(), 1);
    EXPECT_EQ(child<QLabel>(search, "LabelCount")->text(), QStringLiteral("Totale schede : 1"));

    auto* criterion = child<QComboBox>(search, "cboCriterio");
    // The click lands on the edit part rather than the arrow, and must still open the list.
    QTest::mouseClick(criterion->lineEdit(), Qt::LeftButton);
    EXPECT_TRUE(criterion->view()->isVisible());
    criterion->hidePopup();
}

// The list is ordered with Amarcord first and matches the key without regard to case. Of the two
// films with equal titles, choosing the second row brings film 1 onto the card.
TEST_F(FilmScreens, SearchListsFindsAndShowsTheLowerOfEqualFilmsOnTheCard) {
    addFilm("Notte di luna");
    addFilm("Amarcord", "Italia", true);
    addFilm("Notte di luna");
    auto& search = this->search();
    search.show();
    auto* list = child<ResultList>(search, "lstRecords");
    child<QLineEdit>(search, "txtCriterio")->setText(QStringLiteral(" "));
    child<QPushButton>(search, "btnPopola")->click(); // the trimmed empty key lists every film
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(child<QLabel>(search, "LabelCount")->text(), QStringLiteral("Totale schede : 3"));
    // Each line joins the title, the country and a further field, which is empty for these films.
    EXPECT_EQ(list->lineText(0), QStringLiteral("Amarcord - Italia  - "));
    search.hide();

    card();
    // The search opens as a modal from the card. This runs while it is open, and the double click
    // closes it and carries the chosen film back.
    fakes.dialogs.onModal = [&](QDialog&) {
        child<QLineEdit>(search, "txtCriterio")->setText(QStringLiteral("LUNA"));
        child<QPushButton>(search, "btnPopola")->click();
        ASSERT_EQ(list->count(), 2);
        list->setCurrentRow(1);
        emit list->doubleClicked(list->model()->index(1, 0));
        EXPECT_FALSE(search.isVisible());
    };
    release("imgTrova");
    EXPECT_EQ(fakes.dialogs.modals, QStringList{"frmRicercaFilm"});
    EXPECT_EQ(box(), QStringLiteral("1"));
    EXPECT_EQ(field("txtTitolo")->text(), QStringLiteral("Notte di luna"));

    // On reopening, the list starts empty while the key is kept.
    search.show();
    EXPECT_EQ(list->count(), 0); // the list starts empty, the key stays
    EXPECT_EQ(child<QLineEdit>(search, "txtCriterio")->text(), QStringLiteral("LUNA"));
    child<QLineEdit>(search, "txtCriterio")->setText(QStringLiteral("nessuno"));
    child<QPushButton>(search, "btnPopola")->click();
    EXPECT_EQ(child<QLabel>(search, "LabelCount")->text(), QStringLiteral("Totale schede : 0"));
    // Trova with an empty list is refused with a message.
    child<QPushButton>(search, "btnTrova")->click();
    EXPECT_EQ(fakes.dialogs.lastText(),
              QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    child<QLineEdit>(search, "txtCriterio")->setText(QStringLiteral("a\"b"));
    child<QPushButton>(search, "btnPopola")->click(); // a quote in the key is no error
    // The only message is the Trova refusal, so the key with a double quote raised no error.
    EXPECT_EQ(fakes.dialogs.shown.size(), 1u);
}

// The card and the search list ask a supplied callback, by film code, where a film is out. Each
// film visited is asked about once, and a new card asks nothing.
TEST_F(FilmScreens, TheCardAndTheSearchListSayWhereAFilmIsOut) {
    addFilm("Amarcord");
    addFilm("Il sorpasso");
    const QString note = QString::fromUtf8("In noleggio dal 12/03/2026 \u2014 Bar Sport, tessera A15");
    QStringList asked;
    // Returns the note only for Amarcord's code, so the other film gets an empty line.
    const FilmOutNote whereabouts = [&](const QString& code) {
        asked << code;
        return code == QStringLiteral("CAmarcord") ? note : QString();
    };
    card().setFilmOutNote(whereabouts);
    search().setFilmOutNote(whereabouts);
    auto* line = child<QLabel>(card(), "lblNoleggio");
    release("imgAvanti");
    EXPECT_EQ(line->text(), note);
    release("imgAvanti");
    EXPECT_TRUE(line->text().isEmpty());
    release("imgNuovo");
    EXPECT_TRUE(line->text().isEmpty());
    EXPECT_EQ(asked, (QStringList{"CAmarcord", "CIl sorpasso"}));

    QString first;
    QString second;
    // The search dialog's own note line follows its current row as the row changes.
    fakes.dialogs.onModal = [&](QDialog& d) {
        child<QLineEdit>(d, "txtCriterio")->setText(QStringLiteral(" "));
        child<QPushButton>(d, "btnPopola")->click();
        auto* list = child<ResultList>(d, "lstRecords");
        list->setCurrentRow(0);
        first = child<QLabel>(d, "lblNoleggio")->text();
        list->setCurrentRow(1);
        second = child<QLabel>(d, "lblNoleggio")->text();
    };
    release("imgTrova");
    EXPECT_EQ(first, note);
    EXPECT_TRUE(second.isEmpty());

    // A film whose poster cannot be shown: the error is told, and the line is still the film's.
    const std::int64_t broken = addFilm("La strada");
    FilmStore(folderOf(dir).toStdString())
        .database()
        .StoreBlob("UPDATE film SET picture = ? WHERE ID = ?", std::string("\xFF\xD8 not a picture"),
                   {broken});
    // Visiting Amarcord first sets the note, so an empty line after the broken poster proves the
    // line was updated despite the error.
    release("imgPrimo");
    EXPECT_EQ(line->text(), note);
    release("imgUltimo");
    EXPECT_EQ(field("txtTitolo")->text(), QStringLiteral("La strada"));
    EXPECT_FALSE(fakes.dialogs.shown.empty());
    EXPECT_TRUE(line->text().isEmpty());
}

// Every command of the card by its key, the focus in a field: what each opens or says.
TEST_F(FilmScreens, EveryCommandOfTheCardHasAKey) {
    addFilm("Amarcord", "Italia", true);
    addFilm("Il sorpasso");
    card();
    // Each key is sent with the focus in the duration field, so the shortcuts must work from
    // inside an edit field.
    const auto press = [this](QKeyCombination key) {
        field("txtDurata")->setFocus();
        QTest::keyClick(field("txtDurata"), key.key(), key.keyboardModifiers());
    };
    // From the blank card, Ctrl+PageDown goes to film 1 and Ctrl+Shift+PageDown to the last film;
    // Ctrl+PageUp goes back to film 1.
    press(Qt::CTRL | Qt::Key_PageDown);
    EXPECT_EQ(box(), QStringLiteral("1"));
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown);
    EXPECT_EQ(box(), QStringLiteral("2"));
    press(Qt::CTRL | Qt::Key_PageUp);
    EXPECT_EQ(box(), QStringLiteral("1"));
    // Ctrl+G opens the web search for the title. With the web field set, Ctrl+Shift+G opens that
    // address, making two openings in all.
    press(Qt::CTRL | Qt::Key_G);
    field("txtWeb")->setText(QStringLiteral("http://www.amarcord.it"));
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_G);
    EXPECT_EQ(fakes.shell.opened.size(), 2u);
    EXPECT_EQ(fakes.shell.opened.back(), QStringLiteral("http://www.amarcord.it"));
    // Ctrl+W exports the card, recorded by the office fake.
    press(Qt::CTRL | Qt::Key_W);
    EXPECT_EQ(fakes.office.cards.size(), 1u);
    // Both confirmations are answered no, so neither the vacuum nor the delete runs.
    fakes.dialogs.answers = {false, false};
    press(Qt::CTRL | Qt::Key_O);
    press(Qt::CTRL | Qt::Key_Delete);
    ASSERT_EQ(fakes.dialogs.shown.size(), 2u) << fakes.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(fakes.dialogs.shown[0].caption, QStringLiteral("Conferma ottimizzazione archivio"));
    EXPECT_EQ(fakes.dialogs.shown[1].caption, QStringLiteral("Conferma cancellazione scheda"));
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_I); // the poster in its own size
    press(Qt::CTRL | Qt::Key_F);
    press(Qt::Key_F1);
    EXPECT_EQ(fakes.dialogs.modals, (QStringList{"frmZoom", "frmRicercaFilm", "frmHelpForm"}));
    press(Qt::CTRL | Qt::Key_I);
    EXPECT_EQ(fakes.dialogs.fileDialogs.size(), 1u);
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_TRUE(box().isEmpty());
    press(Qt::CTRL | Qt::Key_S);
    EXPECT_TRUE(fakes.dialogs.lastText().endsWith(QStringLiteral("il titolo del film.")));
}

// Escape closes the card as Esci does; a card with changes not saved asks first.
TEST_F(FilmScreens, LeavingAChangedCardAsksFirst) {
    addFilm("Amarcord");
    card();
    QTest::keyClick(field("txtTitolo"), Qt::Key_Escape); // an empty card
    EXPECT_FALSE(shown().isVisible());
    card();
    release("imgAvanti");
    QTest::keyClick(field("txtWeb"), Qt::Key_Escape); // as shown
    EXPECT_FALSE(shown().isVisible());
    EXPECT_TRUE(fakes.dialogs.shown.empty());

    card();
    release("imgAvanti");
    field("txtAnno")->setText(QStringLiteral("1973"));
    // The first answer, no, keeps the changed card open. The second, yes, is left for the Esci
    // below.
    fakes.dialogs.answers = {false, true};
    QTest::keyClick(field("txtAnno"), Qt::Key_Escape);
    EXPECT_TRUE(shown().isVisible());
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].caption, QStringLiteral("Scheda non salvata"));
    EXPECT_EQ(fakes.dialogs.shown[0].text,
              QStringLiteral(
                  "La scheda film corrente contiene modifiche non salvate.\r\n\r\nUscire senza salvarle?"));
    // Esci closes the card just as Escape does.
    release("lblEsci");
    EXPECT_FALSE(shown().isVisible());

    // Saved, it goes without a question.
    card();
    release("imgAvanti");
    field("txtAnno")->setText(QStringLiteral("1973"));
    // After Salva the card counts as unchanged, so Escape closes it without a question.
    release("imgSalva");
    fakes.dialogs.shown.clear();
    QTest::keyClick(field("txtAnno"), Qt::Key_Escape);
    EXPECT_FALSE(shown().isVisible());
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

// The picker stays without a choice until a double click, then closes as accepted with the film's
// id, title, price and code. The memory string set before showing is kept, and a new showing
// clears the choice.
TEST_F(FilmScreens, PickerChoosesTheFilmsNumberCodeTitleAndPrice) {
    addFilm("Notte di luna");
    const std::int64_t id = addFilm("Amarcord");
    auto& picker = make<TfrmImportaFilm>(fakes.services);
    picker.setMemory(QStringLiteral("film07"));
    picker.show();
    child<QComboBox>(picker, "cboCriterio")->setCurrentIndex(15); // "Codice identificativo"
    // camar matches CAmarcord only, so the code search ignores case and matches part of the code.
    child<QLineEdit>(picker, "txtCriterio")->setText(QStringLiteral("camar"));
    child<QPushButton>(picker, "btnPopola")->click();
    auto* list = child<ResultList>(picker, "lstRecords");
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    EXPECT_FALSE(picker.chosenFilm().has_value());
    emit list->doubleClicked(list->model()->index(0, 0));
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    ASSERT_TRUE(picker.chosenFilm().has_value());
    EXPECT_EQ(picker.chosenFilm()->id, id);
    EXPECT_EQ(picker.chosenFilm()->title, QStringLiteral("Amarcord"));
    EXPECT_EQ(picker.chosenFilm()->price, QStringLiteral("1,99"));
    EXPECT_EQ(picker.chosenFilm()->code, QStringLiteral("CAmarcord"));
    EXPECT_EQ(picker.memory(), QStringLiteral("film07"));

    picker.show(); // a new showing forgets the last choice
    EXPECT_FALSE(picker.chosenFilm().has_value());
}

// Printing an empty list is refused with a message. With a populated list the print is confirmed,
// and the page comes out in portrait with the heading and each list line as text.
TEST_F(FilmScreens, StampaPrintsTheFilmListInPortraitAndAnEmptyListIsRefused) {
    addFilm("Amarcord");
    auto& search = this->search();
    search.show();
    child<QPushButton>(search, "btnStampa")->click();
    EXPECT_EQ(fakes.dialogs.lastText(),
              QStringLiteral("Operazione di stampa non applicabile: la lista non contiene nessuna voce."));
    child<QLineEdit>(search, "txtCriterio")->setText(QStringLiteral("amar"));
    child<QPushButton>(search, "btnPopola")->click();
    child<QPushButton>(search, "btnStampa")->click();
    EXPECT_EQ(fakes.dialogs.shown.back().text,
              QStringLiteral("Si vuole stampare l'elenco corrente delle schede?"));
    ASSERT_EQ(fakes.printing.jobs.size(), 1u);
    const RecordingCanvas& canvas = fakes.printing.jobs[0].canvas;
    // The canvas records each drawing call as a string; the orientation is the fourth call, and
    // each text call carries its coordinates.
    EXPECT_EQ(canvas.calls[3], "portrait");
    EXPECT_EQ(canvas.starting("text")[1], "text 150,334 Archivio film");
    EXPECT_EQ(canvas.starting("text")[3], "text 150,635 Amarcord - Italia  - ");
}

// Export needs a title and puts the focus back on it. With a stored poster it sends the poster's
// own bytes tagged jpeg, writes the same bytes to Scheda.bmp and lists 17 label rows. A film
// without a poster sends the placeholder instead.
TEST_F(FilmScreens, CardExportWritesSchedaBmpAndEmbedsThePosterBytes) {
    card();
    release("lblEsporta");
    EXPECT_EQ(fakes.dialogs.lastText(),
              QString::fromUtf8("Per poter esportare la scheda corrente in Microsoft Word "
                                "è necessario indicare il titolo del film."));
    EXPECT_TRUE(field("txtTitolo")->hasFocus());

    const std::int64_t id = addFilm("Amarcord", "Italia", true);
    release("imgUltimo");
    ASSERT_EQ(box(), QString::number(id));
    child<QPlainTextEdit>(card(), "txtTrama")->setPlainText(QStringLiteral("riga uno\nriga due"));
    release("imgEsporta");
    ASSERT_EQ(fakes.office.cards.size(), 1u);
    EXPECT_EQ(fakes.office.cards[0].first, QStringLiteral("Scheda film - Amarcord"));
    const CardDocument& doc = fakes.office.cards[0].second;
    EXPECT_EQ(doc.title, "SCHEDA FILM");
    EXPECT_EQ(doc.picture, *stored(id).picture); // the poster's own bytes
    EXPECT_EQ(doc.pictureExtension, "jpeg");
    std::ifstream bmp(path("Scheda.bmp").toStdString(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bmp), {}), doc.picture);
    // Rows come in a fixed order: the support type is the thirteenth, and the plot the fifteenth
    // with its \n line breaks kept.
    ASSERT_EQ(doc.rows.size(), 17u);
    EXPECT_EQ(doc.rows[12].first, "Tipo supporto:");
    EXPECT_EQ(doc.rows[14], (std::pair<std::string, std::string>{"Trama:", "riga uno\nriga due"}));

    addFilm("Senza locandina");
    release("imgUltimo");
    release("imgEsporta");
    EXPECT_EQ(fakes.office.cards[1].second.pictureExtension, "png"); // the placeholder
    // The placeholder is a PNG, whose signature holds the letters PNG at offsets 1 to 3.
    EXPECT_EQ(fakes.office.cards[1].second.picture.substr(1, 3), "PNG");
}

} // namespace
} // namespace filmeria::testing
