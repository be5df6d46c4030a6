#pragma once
// The slip's ten film rows on their two panels (grpRicevuta: rows 1 to 5, grpRicevuta02: rows 6
// to 10). A row is a code, a title, the rental and return dates with their pickers, the price a
// day, the days, the amount, Calcola and the film picker's picture.
#include "rentals/rental_file.h"

#include <QString>
#include <array>
#include <functional>
#include <string>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace filmeria {

class PictureButtons;
struct Services;

struct SlipRow {
    QFrame* shpFilm;
    QLabel* lblNum;
    QLineEdit* txtCodice;
    QLineEdit* txtTitolo;
    QLineEdit* txtPrestito;
    QPushButton* cmdPrestito;
    QLineEdit* txtRiconsegna;
    QPushButton* cmdRiconsegna;
    QLineEdit* txtPrezzoDie;
    QLineEdit* txtTotGiorni;
    QLineEdit* txtPrezzoTot;
    QPushButton* cmdCalcola;
    QLabel* imgImporta;
};

// What a row's own commands ask of the slip screen.
struct SlipRowActions {
    std::function<void(const QString& tag)> pickDate; // "Prestito01" ... "Riconsegna10"
    std::function<void(int row)> calculate;
    std::function<void(int row)> pickFilm;
};

class SlipRows {
public:
    // Builds both panels in `slip`; `screen` tells the amount fields' messages and watches the
    // date fields (F4 opens their picker).
    SlipRows(QWidget* slip, QWidget* screen, Services& services, PictureButtons& buttons,
             SlipRowActions actions);

    QGroupBox* panel(int number) const { return number == 1 ? grpRicevuta : grpRicevuta02; }
    // Row 1 to 10.
    const SlipRow& row(int k) const { return rows_[static_cast<std::size_t>(k - 1)]; }
    const std::array<SlipRow, kSlipRows>& all() const { return rows_; }
    // The row holding the focus, 0 for none.
    int withFocus() const;
    // The panel (1 or 2) holding `control`, 0 for neither.
    int panelHolding(const QWidget* control) const;
    // A row's date field by its picker's tag; nullptr for another tag.
    QLineEdit* dateField(const QString& tag) const;
    // A picked or scanned film on row `k`, rented on `date`.
    void fill(int k, const QString& code, const QString& title, const QString& price,
              const QString& date) const;
    // Each row's amount as the year file holds it.
    std::array<std::string, kSlipRows> amounts() const;

private:
    SlipRow buildRow(QWidget* panel, int k, int top);

    QWidget* screen_;
    Services& services_;
    PictureButtons& buttons_;
    SlipRowActions actions_;
    QGroupBox* grpRicevuta;
    QGroupBox* grpRicevuta02;
    std::array<SlipRow, kSlipRows> rows_;
};

} // namespace filmeria
