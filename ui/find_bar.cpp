/*
 * Shows a labelled edit for the text to find, signals each edit and each press of Enter with the
 * current text, and tints the edit when its owner reports through ShowFound that nothing matched.
 */
#include "ui/find_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "resources/window_texts.h"
#include "ui/qt_text.h"

CFindBar::CFindBar(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)) {
    auto* label = new QLabel(ToQString(kFindLabel), this);
    label->setBuddy(edit_);
    edit_->setClearButtonEnabled(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->addWidget(label);
    layout->addWidget(edit_, 1);
    // textEdited leaves out setText, so a text set by code starts no search.
    connect(edit_, &QLineEdit::textEdited, this, &CFindBar::TextChanged);
    connect(edit_, &QLineEdit::returnPressed, this, [this] { emit NextRequested(edit_->text()); });
}

void CFindBar::ShowFound(bool found) {
    QPalette palette = edit_->palette();
    // The normal colour comes from the bar's own palette, which the tint never touches; an empty
    // text is never tinted.
    palette.setColor(QPalette::Base, found || edit_->text().isEmpty()
                                         ? QWidget::palette().color(QPalette::Base)
                                         : QColor(255, 220, 220));
    edit_->setPalette(palette);
}
