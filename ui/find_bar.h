#pragma once

#include <QWidget>

class QLineEdit;

/// The bar below the grid that finds rows: a label and the edit for the text to find. It only
/// hands on what the user types; which row matches is the dialog logic's.
class CFindBar : public QWidget {
    Q_OBJECT

public:
    explicit CFindBar(QWidget* parent = nullptr);

    QLineEdit* Edit() const { return edit_; }
    /// Marks a text that no row holds by the colour of the edit.
    void ShowFound(bool found);

signals:
    /// The user changed the text to `text`.
    void TextChanged(const QString& text);
    /// Enter: the next row that holds `text`.
    void NextRequested(const QString& text);

private:
    QLineEdit* edit_;
};
