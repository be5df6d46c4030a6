#pragma once
// The film card's poster: the picture in its frame, the placeholder when the film has none, a
// picture file chosen for the next Salva, and the poster at its own size.
#include "films/film_store.h"

#include <QPixmap>
#include <QString>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace filmeria {

class PictureButtons;
struct Services;

class PosterPanel {
public:
    // Builds the group `grpFoto` in `container`; `window` is the card its messages belong to.
    PosterPanel(QWidget* container, QWidget* window, Services& services, PictureButtons& buttons);

    QGroupBox* group() const { return grpFoto; }
    // The poster shown; `bytes` are its file's own bytes (none for the placeholder).
    void show(const QPixmap& picture, std::string bytes = {});
    // An empty frame gets the placeholder.
    void showPlaceholderIfEmpty();
    const QPixmap& picture() const { return poster_; }
    const std::string& bytes() const { return posterBytes_; }
    // The "Nessuna locandina" picture, kept in imgTemp once decoded.
    QPixmap placeholder();

    // Asks for a picture file and shows it; a file that is no picture is refused with a message.
    void choose();
    // The file chosen since the film was shown or saved (empty when none).
    QString chosenFile() const;
    // What Salva stores as the poster: the chosen file, or the JPEG made of it.
    PosterSource chosen() const;
    void forgetChosen();
    // The poster at its own size, in a window of its own.
    void zoom();

private:
    QWidget* window_;
    Services& services_;
    QPixmap poster_;          // the picture shown, at its own size
    std::string posterBytes_; // its JPEG bytes as stored or chosen; empty for the placeholder
    std::string madeJpeg_;    // the JPEG made of a chosen picture in another format, for Salva

    QGroupBox* grpFoto;
    QLabel* imgFoto;
    QLabel* imgTemp;
    QLabel* imgZoom;
    QPushButton* cmdFoto;
    QLineEdit* txtFoto;
};

} // namespace filmeria
