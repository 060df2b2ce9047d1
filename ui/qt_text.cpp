/*
 * Converts between the program's byte strings and the toolkit's strings, with separate routes for
 * texts and for file paths.
 */
#include "ui/qt_text.h"

#include <QFile>

#include "support/display_text.h"

QString ToQString(std::string_view text) {
    // The size is passed along because a string_view need not end in a null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString DisplayMessage(const std::string& text) {
    QString shown = ToQString(DisplayUtf8(text));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString PathToQString(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string PathFromQString(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
