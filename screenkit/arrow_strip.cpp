/*
 * Builds a record-navigation strip on `parent` and returns its empty position label for the caller
 * to fill. The strip has one picture arrow for each rectangle in `places.arrows`. Each arrow is
 * registered with `buttons` twice, once for a click and once for a keyboard shortcut, and both
 * call `go` with that arrow's step.
 */
#include "screenkit/arrow_strip.h"

#include "screenkit/controls.h"
#include "screenkit/picture_buttons.h"
#include "screenkit/screen_style.h"

#include <QKeySequence>
#include <QLabel>

namespace filmeria {

QLabel* addArrowStrip(PictureButtons& buttons, QWidget* parent, const ArrowStripPlaces& places,
                      const std::function<void(NavigationStep)>& go) {
    // The i-th rectangle of `places.arrows` takes the i-th entry of this table, in the order
    // First, Previous, Next, Last. Adding Shift to Ctrl+PageUp or Ctrl+PageDown jumps to the end
    // instead of moving one card.
    const struct {
        const char* name;
        const char* picture;
        const char* hint;
        NavigationStep step;
        QKeyCombination key;
    } arrows[] = {
        {"imgPrimo", ":/pictures/arrow_primo.png", " Prima scheda ", NavigationStep::First,
         Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp},
        {"imgIndietro", ":/pictures/arrow_indietro.png", " Scheda precedente ", NavigationStep::Previous,
         Qt::CTRL | Qt::Key_PageUp},
        {"imgAvanti", ":/pictures/arrow_avanti.png", " Scheda successiva ", NavigationStep::Next,
         Qt::CTRL | Qt::Key_PageDown},
        {"imgUltimo", ":/pictures/arrow_ultimo.png", " Ultima scheda ", NavigationStep::Last,
         Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown},
    };
    for (std::size_t i = 0; i < places.arrows.size(); ++i) {
        const auto& a = arrows[i];
        QLabel* arrow = makePicture(parent, QLatin1String(a.name), QLatin1String(a.picture), places.arrows[i],
                                    QLatin1String(a.hint));
        // The step is captured by value because `arrows` is a local table that is gone by the time
        // a click or key runs the action.
        buttons.add(arrow, nullptr, {}, [go, step = a.step] { go(step); });
        buttons.addKey(arrow, QKeySequence(a.key), [go, step = a.step] { go(step); });
    }
    // The box is returned with no text; the caller writes the position into it.
    auto* box = new QLabel(parent);
    box->setObjectName("lblPosizione");
    box->setFont(style::verdana(places.boxPoints, true));
    box->setAlignment(Qt::AlignCenter);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    style::setBackground(box, places.boxBackground);
    box->setGeometry(places.positionBox);
    return box;
}

} // namespace filmeria
