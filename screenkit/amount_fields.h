#pragma once
#include <optional>
#include <string>

// Edit fields that hold amounts and day counts, and read-only date fields.
class QLineEdit;
class QWidget;

namespace filmeria {

class Dialogs;

enum class AmountKind {
    RowMoney,   // four places, an empty field stays empty
    Days,       // day count
    TotalMoney, // two places, an empty field becomes "0,00"
};

// Every typed character goes through the amount key filter (refusals in an
// "Operazione annullata" box owned by `screen`); leaving the field normalises its text, and
// refuses in a box a value the rule writes longer than the field holds.
void makeAmountField(QLineEdit* field, AmountKind kind, Dialogs& dialogs, QWidget* screen);

// Applies the leaving rule of a kind to a field now. A text the rule writes longer than the
// field holds is left as it is and returned as the rule writes it.
std::optional<std::string> normaliseAmountField(QLineEdit* field, AmountKind kind);

// Applies the leaving rule to every amount and day field of `screen`, the one being edited
// first: a command that takes no focus (a calculation, Salva) sees the texts as leaving would
// make them. A value too long for its field is refused in a box and its field returned, for
// the screen to put the focus there; nullptr when every field is settled.
QLineEdit* settleAmountFields(const QWidget* screen);

// Filled only by the date picker; Backspace empties it, other keys do nothing.
void makeDateField(QLineEdit* field);

} // namespace filmeria
