#pragma once

#include <QSize>
#include <unordered_map>
#include <vector>

#include "resources/dialog_layouts.h"
#include "ui/dialog_units.h"

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

/// Makes the controls of a dialog template on a dialog: each at its template rectangle,
/// converted from dialog units with the dialog's font.
class CDialogBuilder {
public:
    /// Gives `dialog` the template's caption; the controls come with Build and Place.
    CDialogBuilder(QDialog& dialog, const DialogTemplate& layout);

    /// Makes `control` (a button, an edit, a label or the icon) at its place; a grid is the
    /// dialog's own to make, so for it nothing is made and the result is null.
    QWidget* Build(const DialogControl& control);
    /// Puts a control that the dialog made at the template rectangle of `control`.
    void Place(QWidget* widget, const DialogControl& control);
    /// Makes the tab order the order in which focusable controls were built or placed.
    void ApplyTabOrder() const;

    /// The template's client size in pixels.
    QSize ClientSize() const;
    const CDialogUnits& Units() const { return units_; }
    /// The control with `id`; null when there is none.
    QWidget* Control(int id) const;
    QPushButton* Button(int id) const;
    QLineEdit* Edit(int id) const;
    /// The control built or placed `index`-th, which is its place in the template when the
    /// controls are made in template order; null past the last.
    QWidget* ControlAt(std::size_t index) const;

private:
    QWidget* Make(const DialogControl& control);

    QDialog& dialog_;
    const DialogTemplate& layout_;
    CDialogUnits units_;
    std::unordered_map<int, QWidget*> controls_;
    std::vector<QWidget*> placed_;
    std::vector<QWidget*> tabOrder_;
};
