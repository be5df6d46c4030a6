/*
 * Builds the film card's poster group and keeps its state: the picture shown with its own bytes,
 * the JPEG made of a chosen picture in another format, and the chosen path held in a hidden line
 * edit. choose() imports a file under a busy cursor and shows it. chosen() then gives Salva the
 * path and the made JPEG, and forgetChosen() clears both. The placeholder is decoded once into the
 * hidden imgTemp, and zoom() shows the unscaled poster.
 */
#include "films/poster_panel.h"

#include "core/posix_file.h"
#include "films/Zoom.h"
#include "films/poster_import.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "screenkit/action_guard.h"
#include "screenkit/busy_cursor.h"
#include "screenkit/font_on_show.h"
#include "screenkit/lazy_picture.h"
#include "screenkit/picture_buttons.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace filmeria {
namespace {

const QString kPosterDialogTitle = QStringLiteral("Selezionare un'immagine in formato JPEG e premere Apri:");
const QString kPosterFilters = QStringLiteral(
    "File JPEG (*.jpg *.jpeg);;JPG (*.jpg);;JPEG (*.jpeg);;Altre immagini (*.png *.webp *.bmp *.gif)");

} // namespace

PosterPanel::PosterPanel(QWidget* container, QWidget* window, Services& services, PictureButtons& buttons)
    : window_(window)
    , services_(services) {
    grpFoto = new QGroupBox(container);
    grpFoto->setObjectName("grpFoto");
    grpFoto->setGeometry(376, 4, 261, 396);
    imgFoto = new QLabel(grpFoto);
    imgFoto->setObjectName("imgFoto");
    imgFoto->setGeometry(8, 10, 245, 328);
    imgFoto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgFoto->setFrameStyle(QFrame::Box);
    imgTemp = new QLabel(grpFoto);
    imgTemp->setObjectName("imgTemp");
    imgTemp->hide(); // holds the placeholder, decoded when first needed
    imgZoom = new QLabel(grpFoto);
    imgZoom->setObjectName("imgZoom");
    setPictureOnShow(imgZoom, QStringLiteral(":/pictures/icon_zoom.png"));
    imgZoom->setToolTip(QStringLiteral(" Visualizza locandina nelle sue dimensioni reali "));
    imgZoom->setGeometry(228, 313, 22, 22);
    cmdFoto = new QPushButton(QStringLiteral("Importa foto locandina"), grpFoto);
    cmdFoto->setObjectName("cmdFoto");
    cmdFoto->setFocusPolicy(Qt::NoFocus);
    cmdFoto->setGeometry(8, 348, 245, 36);
    txtFoto = new QLineEdit(grpFoto);
    txtFoto->setObjectName("txtFoto");
    txtFoto->setReadOnly(true);
    txtFoto->setMaxLength(255);
    // txtFoto is never shown: it only holds the chosen file's path, which chosenFile() and
    // chosen() read back.
    txtFoto->hide();
    onClick(cmdFoto, services_.dialogs, [this] { choose(); });
    buttons.add(imgZoom, nullptr, {}, [this] { zoom(); });
    // The poster's commands take no focus: the keyboard reaches them by their keys.
    buttons.addKey(cmdFoto, Qt::CTRL | Qt::Key_I, [this] { choose(); });
    buttons.addKey(imgZoom, Qt::CTRL | Qt::SHIFT | Qt::Key_I, [this] { zoom(); });
}

// Picture and bytes are kept as given, so picture() and zoom() see the poster at its own size;
// only the frame gets a scaled copy.
void PosterPanel::show(const QPixmap& picture, std::string bytes) {
    poster_ = picture;
    posterBytes_ = std::move(bytes);
    // A null picture empties the frame and leaves poster_ null, which is the case
    // showPlaceholderIfEmpty looks for.
    if (picture.isNull()) {
        imgFoto->clear();
        return;
    }
    // A larger picture is shrunk to fit keeping its proportions; a smaller one keeps its size.
    const QSize area = imgFoto->size();
    // In the 245 by 328 frame, a 490 by 328 picture is shown at 245 by 164, and a 200 by 300 one
    // is shown unchanged.
    imgFoto->setPixmap(picture.width() > area.width() || picture.height() > area.height()
                           ? picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           : picture);
}

void PosterPanel::showPlaceholderIfEmpty() {
    if (poster_.isNull())
        show(placeholder());
}

QPixmap PosterPanel::placeholder() {
    // imgTemp's pixmap is the cache: only a call that finds it null decodes the resource.
    if (imgTemp->pixmap().isNull())
        imgTemp->setPixmap(decodePicture(QStringLiteral(":/pictures/poster_placeholder.png")));
    return imgTemp->pixmap();
}

void PosterPanel::choose() {
    const QString path = services_.dialogs.openFile(window_, kPosterDialogTitle, kPosterFilters);
    if (path.isEmpty())
        return;
    std::optional<ImportedPoster> imported;
    {
        // The busy cursor lasts only for the import, so it is gone before any message box opens.
        BusyCursor busy;
        imported = importPosterFile(path);
    }
    // A file that is not a picture is refused: the poster shown, and the one stored, stay.
    if (!imported) {
        services_.dialogs.information(
            window_,
            QString::fromUtf8("Attenzione: il file scelto non è un'immagine che il programma sappia leggere "
                              "(JPEG, PNG, BMP, GIF o WebP), oppure è danneggiato:\r\n\r\n%1\r\n\r\n"
                              "La locandina non è stata cambiata.")
                .arg(path));
        return;
    }
    txtFoto->setText(path);
    // Cleared first, so a JPEG made for an earlier choice never goes with a new file that needed
    // no conversion.
    madeJpeg_.clear();
    if (!imported->jpegBytes.empty()) {
        madeJpeg_ = imported->jpegBytes;
        show(QPixmap::fromImage(imported->picture), madeJpeg_);
        return;
    }
    std::optional<std::string> bytes;
    try {
        bytes = readWholeFile(toCp1252(path));
    } catch (const ArchiveError&) {
        // The picture was read a moment ago: its bytes are kept for the card export when readable.
    }
    show(QPixmap::fromImage(imported->picture), bytes.value_or(std::string()));
}

QString PosterPanel::chosenFile() const {
    return txtFoto->text();
}

PosterSource PosterPanel::chosen() const {
    return {toCp1252(txtFoto->text()), madeJpeg_};
}

void PosterPanel::forgetChosen() {
    txtFoto->clear();
    madeJpeg_.clear();
}

void PosterPanel::zoom() {
    if (poster_.isNull())
        return;
    // Any std::exception from building or running the zoom window is shown as a refusal message.
    try {
        TfrmZoom window;
        window.setPicture(poster_);
        services_.dialogs.exec(window);
    } catch (const std::exception&) {
        services_.dialogs.refusal(window_,
                                  QStringLiteral("Attenzione: impossibile individuare la foto corrente."));
    }
}

} // namespace filmeria
