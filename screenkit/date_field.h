#pragma once
// A date field with its calendar: dd/mm/yyyy, the calendar opened by F4 as in the slip's date
// fields, or by a click on its arrow.
class QDateEdit;
class QRect;
class QString;
class QWidget;

namespace filmeria {

QDateEdit* makeDateField(QWidget* parent, const QString& name, const QRect& geometry);

} // namespace filmeria
