/*
 * Fills the dialog from the About template, control by control, then fixes its size to the
 * template's client area and lets OK close it as accepted. The builder is needed only during
 * construction.
 */
#include "ui/about_box.h"

#include <QPushButton>

#include "resources/dialog_layouts.h"
#include "ui/app_icon.h"
#include "ui/dialog_builder.h"
#include "ui/fixed_box.h"

CAboutBox::CAboutBox(QWidget* parent) : QDialog(parent) {
    const DialogTemplate& layout = AboutBoxTemplate();
    setWindowIcon(AppIcon());
    CDialogBuilder builder(*this, layout);
    for (const DialogControl& control : layout.controls) {
        builder.Build(control);
    }
    // A modal frame: the About box cannot be sized.
    MakeFixedBox(*this);
    setFixedSize(builder.ClientSize());
    if (QPushButton* ok = builder.Button(kIdOk)) {
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
}
