#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QFont;
class QWidget;

/// The tooltips of a dialog's controls: each shown for a fixed time and wrapped at a fixed
/// width, which the toolkit's own tooltips do not allow to be set per tip.
class CToolTips : public QObject {
    Q_OBJECT

public:
    /// Tips that stay `showMilliseconds` and wrap at `maxWidth` pixels.
    CToolTips(int maxWidth, int showMilliseconds, QObject* parent = nullptr);

    /// How long a tip stays shown, in milliseconds.
    int ShowMilliseconds() const { return showMilliseconds_; }

    /// Gives `control` the tip `text`, also as its tooltip property and as what a screen reader
    /// says of it.
    void AddTool(QWidget* control, const QString& text);
    /// The tip of `control` as it is shown: `text` broken into lines no wider than the width.
    QString ShownText(const QWidget* control) const;

    /// `text` in lines of at most `width` pixels in `font`, broken at blanks where it can be;
    /// the blanks stay at the end of their line, so removing the line feeds gives `text` back.
    static QString WrapToWidth(const QString& text, const QFont& font, int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int maxWidth_;
    int showMilliseconds_;
    QHash<const QObject*, QString> texts_;
};
